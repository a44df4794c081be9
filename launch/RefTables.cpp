/*
 * Copies the cells of one table line into typed fields, looking each up by its column name, so the
 * strings here must match the table's headings.
 */
#include "launch/RefTables.h"

void RefShop::LoadByLine(const RefCellMap& _value, int _line) {
    // Must come first: the getters take just a column name and read the row that is handed to the
    // base here.
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    CostType = GetString("CostType");
    RewardType = GetString("RewardType");
    Cost = GetInt("Cost");
    CostParam = GetString("CostParam");
    Value = GetInt("Value");
    ValueParam = GetString("ValueParam");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
}

void RefSpin::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    RewardType = GetString("RewardType");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
}

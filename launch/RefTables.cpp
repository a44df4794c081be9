#include "launch/RefTables.h"

void RefUpgrade::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    FactoryID = GetInt("FactoryID");
    UpgradeType = GetString("UpgradeType");
    Name = GetString("Name");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
    BaseCost = GetInt("BaseCost");
    Profit = GetFloat("Profit");
    ProfitType = GetString("ProfitType");
    Max = GetInt("Max");
    GrindRate = GetFloat("GrindRate");
}

void RefAchievement::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    FactoryID = GetInt("FactoryID");
    Desc = GetString("Desc");
    FloorID = GetInt("FloorID");
    Condition = GetInt("Condition");
    Difficulty = GetFloat("Difficulty");
    Profit = GetFloat("Profit");
}

void RefShop::LoadByLine(const RefCellMap& _value, int _line) {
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

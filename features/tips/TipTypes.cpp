/*
 * Fills the rows of the three tip tables, reading each column by its field's name and turning the
 * enum columns from text into values through the header's name lists.
 */
#include "features/tips/TipTypes.h"

void RefTipGift::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    // The leading :: is needed because the field of the same name hides the enum inside the class.
    TipGiftType = GetEnum<::TipGiftType>("TipGiftType", kTipGiftTypeNames);
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
}

void RefTipGuide::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    TipGuideType = GetEnum<::TipGuideType>("TipGuideType", kTipGuideTypeNames);
    IconStr = GetString("IconStr");
    TitleIconStr = GetString("TitleIconStr");
    Desc = GetString("Desc");
    Time = GetFloat("Time");
}

void RefTipNew::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Title = GetString("Title");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
}

/*
 * Reads one achievement row and works out its production goal, logging a row whose goal comes out
 * below one product while still keeping it.
 */
#include "features/achievements/RefAchievement.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"

void RefAchievement::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    FactoryID = GetInt("FactoryID");
    Desc = GetString("Desc");
    FloorID = GetInt("FloorID");
    Condition = GetInt("Condition");
    Difficulty = GetFloat("Difficulty");
    Profit = GetFloat("Profit");
    if (Goal() < 1)
        platform::Log::Error(fmt::format("RefAchievement line {0} (Index {1}): the goal {2} x {3} is below one product; "
                                         "it is claimable at once",
                                         _line, Index, Condition, Difficulty));
}

int RefAchievement::Goal() const {
    // Condition 25 with Difficulty 1.5 gives 37.5, cut to 37; Condition 1 with Difficulty 0.5
    // gives 0. A NaN product fails the comparison below and also ends as 0.
    const float goal = std::trunc(Difficulty * static_cast<float>(Condition));
    // A float beyond the int range would not convert: such goals are out of reach anyway.
    if (!(goal < 2147483520.0f)) return goal > 0.0f ? 2147483520 : 0;
    return static_cast<int>(goal);
}

/*
 * Keeps the tutorial's stored level and the guide row that belongs to it. Level changes pass
 * through SetLevel, which stores the level and broadcasts it; the manager hears its own event and
 * looks up the new row. Other code comes in through gGuide, which answers level 0 and ignores
 * triggers until Init has enabled the manager.
 */
#include "features/guide/GuideMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "features/FeatureEvents.h"
#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "framework/RefNumber.h"
#include "framework/TutorialGuide.h"
#include "platform/Log.h"

namespace {
// Gives an empty name for a type that is not in the list.
std::string_view NameOf(GuideType type) {
    for (const RefEnumMember& m : kGuideTypeNames)
        if (m.value == static_cast<int>(type)) return m.name;
    return {};
}

// The rest of the game asks the tutorial through this seam.
class GuideOfGuideMgr : public TutorialGuide {
public:
    int mGuideLevel() const override { return GuideMgr::IsEnabled ? GuideMgr::Instance()->mGuideLevel() : 0; }
    void TriggerGuide(int conditionLevel, bool force) override {
        if (GuideMgr::IsEnabled) GuideMgr::Instance()->TriggerGuide(conditionLevel, force);
    }
};
GuideOfGuideMgr gGuide;
}  // namespace

void RefGuide::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    ActType = GetString("ActType");
    Desc = GetString("Desc");
}

// The first row in table order wins when several share an action.
const RefGuide* RefGuide::GetByActType(const std::string& actType) {
    for (const auto& entry : cacheMap)
        if (RefNumber::EqualsIgnoreCase(entry.row->ActType, actType)) return entry.row.get();
    return nullptr;
}

GuideMgr::GuideMgr() = default;
GuideMgr::~GuideMgr() = default;

void GuideMgr::Init() {
    mKeyGuideLevel = std::make_unique<IntCfgKey>("Global_GuideLevel", 1);
    const int stored = mKeyGuideLevel->Val();
    if (stored < 1 || stored > kGuideFinished) {
        // A finished tutorial stays finished; anything below the first step starts it.
        const int fixed = stored > kGuideFinished ? kGuideFinished : 1;
        platform::Log::Warning(fmt::format("Global_GuideLevel {0} is outside 1..{1}: the tutorial continues at {2}",
                                           stored, kGuideFinished, fixed));
        mKeyGuideLevel->SetVal(fixed);
    }
    if (RefGuide::cacheMap.Empty()) platform::Log::Warning("GuideMgr: the guide table has no rows; steps have no texts");
    // Needs the repaired level, so it follows the range check.
    LoadCurGuide();
    mSubs += EventManager::Subscribe<LGEventGuideLVChange>([this](const LGEventGuideLVChange&) { LoadCurGuide(); });
    IsEnabled = true;
    // Installed last, when the level and its row are ready for callers.
    Seam<TutorialGuide>::Install(&gGuide);
}

int GuideMgr::mGuideLevel() const { return mKeyGuideLevel ? mKeyGuideLevel->Val() : 0; }

// A level without a row leaves mCurGuide null, and IsGuideByType then answers false.
void GuideMgr::LoadCurGuide() { mCurGuide = RefGuide::cacheMap.Find(mGuideLevel()); }

void GuideMgr::SetLevel(int level) {
    // Stored before the broadcast, because LoadCurGuide reads the level back from the key rather
    // than from the event.
    mKeyGuideLevel->SetVal(level);
    platform::Log::Info(fmt::format("GuideMgr level {0}", level));
    EventManager::Broadcast(LGEventGuideLVChange(level));
}

void GuideMgr::TriggerGuide(int conditionLevel, bool force) {
    // At level 4 a report of step 4 moves on to 5 and a late report of step 2 is dropped; forced,
    // that same report would set level 3.
    if (!force && conditionLevel != mGuideLevel()) return;
    SetLevel(conditionLevel + 1);
}

void GuideMgr::StepGuide() { SetLevel(mGuideLevel() + 1); }

void GuideMgr::ForceSetGuideLevel(int level) { SetLevel(level); }

bool GuideMgr::IsGuideByType(GuideType actType) const {
    return mCurGuide && RefNumber::EqualsIgnoreCase(mCurGuide->ActType, NameOf(actType));
}

bool GuideMgr::IsGuideGreaterThan(GuideType actType) const {
    const RefGuide* row = RefGuide::GetByActType(std::string(NameOf(actType)));
    // Strictly below: for an action whose row has Index 3, level 3 gives false and level 4 true.
    return row && row->Index < mGuideLevel();
}

// The shipped upgrade and achievement tables make sense for the game they ship with: every
// world has its upgrades and goals, every text is translated, every icon drawn, every kind
// of bonus that something reads is on offer where it has an effect, and every price exists.
#include <algorithm>
#include <cmath>
#include <set>

#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "features/FeatureIcons.h"
#include "platform/Localization.h"
#include "tests/game/FeatureFixture.h"

namespace {

// Each test boots the game with no tables of its own, so the managers are built from the shipped
// rows, and then checks those rows against the managers' lists and against each other. The boot is
// asserted first because everything after it dereferences what the start-up built. Row checks are
// mostly EXPECTs that print the row's index or text, so one run reports many bad rows. Only the
// price test changes the game, moving through the worlds and setting levels; the others just read.
class FeatureTablesTest : public FeatureTest {};

TEST_F(FeatureTablesTest, EveryWorldHasUpgradesAndGoalsForEachFloorAndAnyFloor) {
    // Capturing starts before the boot, so errors logged while the tables load are counted too.
    platform::LogCapture log;
    ASSERT_TRUE(BootFeatures());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& f : RefFactory::cacheMap) {
        const int fac = f.key;
        SCOPED_TRACE(::testing::Message() << "world " << fac);
        EXPECT_FALSE(Upgrades().GetTypeList(UpgradeType::Common, fac).empty());
        std::set<int> floorsWithGoals;
        int anyFloor = 0;
        for (AchievementData* a : Achievements().GetDataList(fac)) {
            const int floorID = a->mRefAchievement->FloorID;
            EXPECT_GE(a->mCondition(), 1);
            // Floor 0 means any floor. It has no row to look up, so it is counted apart and skips
            // the checks below.
            if (floorID == 0) {
                ++anyFloor;
                continue;
            }
            const RefFloor* floor = RefFloor::cacheMap.Find(floorID);
            // Fatal, since the next line dereferences the floor; it ends the whole test, not just
            // this world.
            ASSERT_NE(floor, nullptr) << "goal " << a->mAchievementID() << " names floor " << floorID;
            EXPECT_EQ(floor->Factory, fac) << "goal " << a->mAchievementID() << " counts another world's floor";
            floorsWithGoals.insert(floorID);
        }
        EXPECT_GE(anyFloor, 1);
        // The reverse check: each floor of this world needs a goal naming it, and any-floor goals
        // do not count, as they never enter the set.
        for (const auto& fl : RefFloor::cacheMap) {
            if (fl.row->Factory != fac) continue;
            EXPECT_TRUE(floorsWithGoals.count(fl.key)) << "floor " << fl.key;
        }
    }
}

TEST_F(FeatureTablesTest, EveryBonusThatIsReadIsOnOfferWhereItWorks) {
    ASSERT_TRUE(BootFeatures());
    std::set<ProfitType> offered;
    float discount = 0.0f;
    for (const auto& [type, list] : Upgrades().upgradeDic) {
        for (const auto& u : list) {
            const RefUpgrade& r = *u->mRefUpgrade;
            offered.insert(r.ProfitType);
            // The buff limits and the gifts read only the upgrades of every factory.
            if (r.ProfitType == ProfitType::BoostTime || r.ProfitType == ProfitType::AutoCollectTime ||
                r.ProfitType == ProfitType::FreeCash) {
                EXPECT_EQ(r.FactoryID, 0) << r.Index;
            }
            // Adds up every such upgrade at its top level, across all worlds: a Profit of 0.05
            // with Max 10 adds 0.5, and a second one like it would reach the limit.
            if (r.ProfitType == ProfitType::ResearchCost) discount += r.Profit * static_cast<float>(r.Max);
            EXPECT_GT(r.Max, 0) << r.Index;
        }
    }
    // This list is kept by hand; a kind left out of it can vanish from the table unnoticed.
    for (ProfitType t : {ProfitType::ConveyorSpeed, ProfitType::ProductPrice, ProfitType::Revenue,
                         ProfitType::GoldProduct, ProfitType::AutoCollectTime, ProfitType::BoostTime,
                         ProfitType::ResearchCost, ProfitType::FreeCash})
        EXPECT_TRUE(offered.count(t)) << ProfitTypeName(t);
    EXPECT_LT(discount, 1.0f) << "a full discount would make Common upgrades free";
}

TEST_F(FeatureTablesTest, EveryLevelHasARisingFinitePriceInEveryWorld) {
    ASSERT_TRUE(BootFeatures());
    FactoryDataMgr& model = *FactoryDataMgr::Instance();
    // Ascending order matters, because the loop below only steps forward.
    for (int fac = model.MinFactoryID; fac <= model.MaxFactoryID; ++fac) {
        while (model.mCurFacID() < fac) model.NextFactor(true);
        for (UpgradeType type : {UpgradeType::Common, UpgradeType::Epic}) {
            for (UpgradeInfo* u : Upgrades().GetTypeList(type, fac)) {
                double last = 0.0;
                // Max itself has no price: with Max 3, levels 0, 1 and 2 are priced. Starting from
                // 0.0 also makes the first price positive.
                for (int level = 0; level < u->mRefUpgrade->Max; ++level) {
                    u->mLevel->SetVal(level);
                    const double price = u->UpCost();
                    EXPECT_TRUE(std::isfinite(price) && price > last) << u->mRefUpgrade->Index << " level " << level;
                    last = price;
                }
                // Otherwise a maxed ResearchCost upgrade could discount the prices checked next.
                u->mLevel->SetVal(0);
            }
        }
    }
}

TEST_F(FeatureTablesTest, EveryTextIsTranslatedAndEveryIconDrawn) {
    ASSERT_TRUE(BootFeatures());
    const platform::Localization& loc = platform::Loc();
    const std::vector<std::string>& icons = FeatureIcons::UpgradeIconNames();
    // One language with the term missing or empty is enough to fail it.
    auto translated = [&](const std::string& term) {
        for (const std::string& language : loc.Languages()) {
            std::string text;
            if (!loc.TryGet(term, language, text) || text.empty()) return false;
        }
        return true;
    };
    for (const auto& e : RefUpgrade::cacheMap) {
        EXPECT_TRUE(translated(e.row->Name)) << e.row->Name;
        EXPECT_TRUE(translated(e.row->Desc)) << e.row->Desc;
        EXPECT_NE(std::find(icons.begin(), icons.end(), e.row->IconStr), icons.end()) << e.row->IconStr;
    }
    for (const auto& e : RefAchievement::cacheMap) EXPECT_TRUE(translated(e.row->Desc)) << e.row->Desc;
}

}  // namespace

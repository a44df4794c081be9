// The shipped world templates: every factory and floor named by the tables builds without
// a logged problem and carries what the factory view, the battle and the camera rely on.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/RefFactory.h"
#include "economy/RefFloor.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/FactoryViewFixture.h"
#include "world/Boss.h"
#include "world/FxEarnProxy.h"
#include "world/FloatUp.h"
#include "world/Product.h"

namespace {

// Builds the shipped factory, floor, product, boss and number templates off the scene and checks
// the nodes, components and measures in them. SetUp boots the view first, because the loops take
// template names from the reference tables. Build loads one template and gathers what it logged;
// Silhouette turns a model into text, so that a set can count how many models really differ. The
// last test works on the live factory view instead and asks its walkable surface for paths. The
// table loops count ids from 1 to the table size, so the ids must have no gaps.
class WorldTemplatesTest : public FactoryViewTest {
protected:
    void SetUp() override {
        FactoryViewTest::SetUp();
        ASSERT_TRUE(BootView());
    }
    // Builds a template detached from the scene; every log line it caused is returned.
    std::unique_ptr<platform::Node> Build(const std::string& path, std::vector<std::string>& problems) {
        // The capture opens before loading, so problems from both loading and building are caught.
        // Lines at Warning or above are appended to `problems`, which is not cleared, so one
        // vector can serve several builds. The caller owns the returned tree; a template that does
        // not load gives null.
        platform::LogCapture log;
        auto t = platform::Resources::LoadTemplate(path);
        std::unique_ptr<platform::Node> root = t ? t->Build() : nullptr;
        for (const auto& line : log.Lines())
            if (line.level >= platform::LogLevel::Warning) problems.push_back(line.text);
        return root;
    }
    // What is left of a model with the colour turned off: each mesh's shape, size and place,
    // in one sorted text; the subtree `skip` is left out.
    static std::string Silhouette(const platform::Node& root, const platform::Node* skip = nullptr) {
        // The multiset sorts the texts, so the order of nodes in a template does not matter, and
        // it keeps equal entries, so a model with four identical legs differs from one with three.
        std::vector<platform::MeshRenderer*> meshes;
        root.GetComponentsInChildren(meshes, true);
        std::multiset<std::string> parts;
        for (const platform::MeshRenderer* m : meshes) {
            bool skipped = false;
            // Climbs from the mesh to the top of the tree and marks the mesh if `skip` is its own
            // node or one of the ancestors. With a null `skip` the loop does not run and nothing
            // is left out.
            for (const platform::Node* n = m->node(); n && skip; n = n->Parent()) skipped = skipped || n == skip;
            if (skipped) continue;
            // Places are relative to the root, so where the model stands has no influence.
            // Rounding sets what counts as different: sizes to 0.01 and places to 0.1, so a part
            // moved from 0.01 to 0.04 still gives the same text.
            const glm::vec3 at = m->node()->Position() - root.Position();
            parts.insert(fmt::format("{}:{:.2f},{:.2f},{:.2f}@{:.1f},{:.1f},{:.1f}", platform::ShapeName(m->Shape()),
                                     m->Size().x, m->Size().y, m->Size().z, at.x, at.y, at.z));
        }
        std::string out;
        for (const std::string& p : parts) out += p + ";";
        return out;
    }
};

TEST_F(WorldTemplatesTest, EveryFactoryHasTenSlotsBattleNodesChestAndGround) {
    ASSERT_GT(RefFactory::cacheMap.Count(), 0u);
    for (int id = 1; id <= static_cast<int>(RefFactory::cacheMap.Count()); ++id) {
        const RefFactory* ref = RefFactory::GetRef(id);
        ASSERT_NE(ref, nullptr);
        SCOPED_TRACE(ref->PrefabName);
        std::vector<std::string> problems;
        auto root = Build("Stackworks/Factory/" + ref->PrefabName, problems);
        ASSERT_NE(root, nullptr);
        // The message reads problems.front() only when the check fails, and then the list is not
        // empty.
        EXPECT_TRUE(problems.empty()) << problems.front();
        Factory* f = root->GetComponent<Factory>();
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->mFloors, nullptr);
        for (int n = 1; n <= 10; ++n) {
            platform::Node* slot = f->mFloors->FindChild(fmt::format("Floor ({0})", n));
            ASSERT_NE(slot, nullptr) << n;
            // Slots stand 3 units apart: slot 1 at height 0, slot 4 at 9.
            EXPECT_FLOAT_EQ(slot->LocalPosition().y, 3.0f * static_cast<float>(n - 1));
        }
        for (platform::Node* n : {f->mAllHeroes, f->mFactoryUnlockArtView, f->mUpgradeFacPos, f->mHeroBattlePoints,
                                  f->mBossBorn, f->mBossUltLine, f->mTreasure})
            EXPECT_NE(n, nullptr);
        ASSERT_GE(f->mHeroBattlePoints->ChildCount(), 4u);
        // The line divides the field along z: heroes start below it, the boss is born beyond it,
        // and battle points may lie on it or beyond.
        const float line = f->mBossUltLine->Position().z;
        for (const auto& p : f->mHeroBattlePoints->Children()) EXPECT_GE(p->Position().z, line);
        EXPECT_LT(f->mAllHeroes->Position().z, line);
        EXPECT_GT(f->mBossBorn->Position().z, line);
        EXPECT_EQ(f->mTreasure->Layer(), 8);
        EXPECT_NE(f->mTreasure->GetComponent<platform::BoxCollider>(), nullptr);
        std::vector<platform::BoxCollider*> colliders;
        root->GetComponentsInChildren(colliders, true);
        // Layer 7 is the one the floor roots carry, so the factory itself must put no collider
        // there.
        for (auto* c : colliders) EXPECT_NE(c->Layer(), 7) << c->node()->Path();
        EXPECT_NE(root->GetComponentInChildren<platform::NavSurface>(true), nullptr);
    }
}

TEST_F(WorldTemplatesTest, PalettesDifferBetweenWorlds) {
    std::set<std::string> skies;
    for (int id = 1; id <= static_cast<int>(RefFactory::cacheMap.Count()); ++id) {
        std::vector<std::string> problems;
        auto root = Build("Stackworks/Factory/" + RefFactory::GetRef(id)->PrefabName, problems);
        ASSERT_NE(root, nullptr);
        const glm::vec4 c = root->GetComponent<Factory>()->mBackGroundColor;
        // Colours are compared as text with three decimals, so two worlds whose backgrounds agree
        // to that precision count as one and leave the set too small.
        skies.insert(fmt::format("{:.3f},{:.3f},{:.3f}", c.r, c.g, c.b));
    }
    EXPECT_EQ(skies.size(), RefFactory::cacheMap.Count());
}

// Each floor: a collider on layer 7 on its root, the item with the dissolve float, a work
// clip long enough for the strike, whose pose at the strike differs from the rest pose.
TEST_F(WorldTemplatesTest, EveryFloorHasAWorkingMachineAndItsProduct) {
    std::set<std::string> shapesOfWorld1;
    for (int id = 1; id <= static_cast<int>(RefFloor::cacheMap.Count()); ++id) {
        const RefFloor* ref = RefFloor::GetRef(id);
        ASSERT_NE(ref, nullptr);
        SCOPED_TRACE(ref->Prefab);
        std::vector<std::string> problems;
        auto root = Build("Stackworks/Floor/" + ref->Prefab, problems);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        Floor* floor = root->GetComponent<Floor>();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(root->Layer(), 7);
        EXPECT_NE(root->GetComponent<platform::BoxCollider>(), nullptr);
        ASSERT_NE(floor->mProductMat, nullptr);
        EXPECT_TRUE(floor->mProductMat->HasFloat(Floor::kDisappearOffset));
        // mHeroEquip hangs under a raised floor, so its local height must cancel the slot's: floor
        // 4 stands at 9, and a pad at -9 comes back to the ground.
        for (platform::Node* n : {floor->mHeroEquip, floor->mProductBorn, floor->mProductStack, floor->mProductMid})
            EXPECT_NE(n, nullptr);
        // Pick-up pads stand on the ground in front of the tower, where heroes walk.
        EXPECT_NEAR(floor->mHeroEquip->LocalPosition().y, -3.0f * static_cast<float>(ref->FloorNum - 1), 1e-4f);
        auto* anim = root->GetComponentInChildren<platform::Animation>(true);
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(anim->GetClip(), nullptr);
        // The times must nest: the strike comes before mAnimEndTime, and the clip lasts at least
        // that long, or part of the work would have no motion.
        EXPECT_GE(anim->ClipLength(), floor->mAnimEndTime);
        EXPECT_LT(floor->mHitTime, floor->mAnimEndTime);

        platform::Node* machine = root->FindChild("Machine");
        ASSERT_NE(machine, nullptr);
        // Puts the machine in its pose at time t without running frames, then writes down where
        // each mesh is. Only positions are compared, to 0.01, so a part that merely turns about
        // its own centre does not count as movement.
        auto poseOf = [&](float t) {
            anim->Play();
            anim->SetTime(t);
            anim->Sample();
            anim->Stop();
            std::string pose;
            std::vector<platform::MeshRenderer*> parts;
            machine->GetComponentsInChildren(parts, true);
            for (auto* m : parts) {
                const glm::vec3 p = m->node()->Position();
                pose += fmt::format("{:.2f},{:.2f},{:.2f};", p.x, p.y, p.z);
            }
            return pose;
        };
        EXPECT_NE(poseOf(0.0f), poseOf(floor->mHitTime)) << "the machine does not move at the strike";

        std::vector<std::string> productProblems;
        auto product = Build("Stackworks/Floor/" + ref->UIPrefab, productProblems);
        ASSERT_NE(product, nullptr);
        EXPECT_TRUE(productProblems.empty()) << productProblems.front();
        auto* mesh = product->GetComponent<platform::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        // The fallback of 0 differs from the expected -2, so a mesh that lacks this float fails
        // too.
        EXPECT_FLOAT_EQ(mesh->GetFloat(Floor::kDisappearOffset, 0.0f), -2.0f);
        // Only world 1 is collected here: its ten products must differ from each other in shape,
        // width or height. Products of different worlds are compared by floor number in a later
        // test.
        if (ref->Factory == 1)
            shapesOfWorld1.insert(fmt::format("{}:{:.2f}x{:.2f}", platform::ShapeName(mesh->Shape()), mesh->Size().x,
                                              mesh->Size().y));
    }
    EXPECT_EQ(shapesOfWorld1.size(), 10u) << "each floor makes its own product shape";
}

// Five worlds a player tells apart with the colour turned off: every boss template carries a
// creature of each world, and no two worlds' creatures share their shapes.
TEST_F(WorldTemplatesTest, EachWorldHasABossOfItsOwnShape) {
    const int worlds = static_cast<int>(RefFactory::cacheMap.Count());
    for (int turn = 1; turn <= 5; ++turn) {
        const std::string path = fmt::format("Stackworks/Boss/Boss_{0}", turn);
        SCOPED_TRACE(path);
        std::vector<std::string> problems;
        auto root = Build(path, problems);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        Boss* boss = root->GetComponent<Boss>();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->mLooks, nullptr);
        std::set<std::string> shapes;
        for (int w = 1; w <= worlds; ++w) {
            // Looks are found by the names World_1, World_2 and so on, so a world added to the
            // table needs its own look in all five boss templates.
            platform::Node* look = boss->mLooks->FindChild(fmt::format("World_{0}", w));
            ASSERT_NE(look, nullptr) << "world " << w;
            shapes.insert(Silhouette(*look));
        }
        EXPECT_EQ(shapes.size(), static_cast<size_t>(worlds));
    }
}

// On every floor number, each world has its own machine and its own product; a product is a
// small model of several parts that all form together, named by a term of every language.
TEST_F(WorldTemplatesTest, EachWorldHasItsOwnMachinesAndNamedModelledProducts) {
    const platform::Localization& terms = platform::Loc();  // the booted game's terms
    ASSERT_GE(terms.Languages().size(), 6u);
    std::map<int, std::set<std::string>> machines, products;  // by floor number
    std::map<int, int> floorsOfNumber;
    std::set<std::string> names;
    for (int id = 1; id <= static_cast<int>(RefFloor::cacheMap.Count()); ++id) {
        const RefFloor* ref = RefFloor::GetRef(id);
        SCOPED_TRACE(ref->UIPrefab);
        std::vector<std::string> problems;
        auto floor = Build("Stackworks/Floor/" + ref->Prefab, problems);
        auto product = Build("Stackworks/Floor/" + ref->UIPrefab, problems);
        ASSERT_TRUE(floor && product);
        platform::Node* machine = floor->FindChild("Machine");
        ASSERT_NE(machine, nullptr);
        ++floorsOfNumber[ref->FloorNum];
        // The machine's Item subtree is left out; otherwise the same machine holding a different
        // product would pass as a different machine.
        machines[ref->FloorNum].insert(Silhouette(*machine, machine->FindChild("Item")));
        products[ref->FloorNum].insert(Silhouette(*product));

        std::vector<platform::MeshRenderer*> parts;
        product->GetComponentsInChildren(parts, true);
        EXPECT_GE(parts.size(), 3u) << "a product is a modelled object, not one shape";
        for (const platform::MeshRenderer* m : parts)
            EXPECT_FLOAT_EQ(m->GetFloat(Floor::kDisappearOffset, 0.0f), -2.0f) << m->node()->Name();

        const Product* p = product->GetComponent<Product>();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(terms.HasTerm(p->mNameTerm)) << "\"" << p->mNameTerm << "\" is not in Terms.tsv";
        for (const std::string& language : terms.Languages()) {
            std::string text;
            EXPECT_TRUE(terms.TryGet(p->mNameTerm, language, text) && !text.empty()) << language;
        }
        std::string english;
        ASSERT_TRUE(terms.TryGet(p->mNameTerm, "English", english));
        // insert().second is false when the name is already in the set, so two products with the
        // same English name are reported, whatever their floors or worlds.
        EXPECT_TRUE(names.insert(english).second) << english << " is made twice";
    }
    for (const auto& [num, count] : floorsOfNumber) {
        // There must be as many distinct models as floors with that number: if five worlds have a
        // floor 3, five silhouettes are needed, and one repeat leaves four.
        EXPECT_EQ(machines[num].size(), static_cast<size_t>(count)) << "floor " << num << ": a machine repeats";
        EXPECT_EQ(products[num].size(), static_cast<size_t>(count)) << "floor " << num << ": a product repeats";
    }
}

TEST_F(WorldTemplatesTest, NumberTemplatesCarryTheFloatingNumber) {
    for (const char* path : {"Stackworks/Particle/CoinFlyTxt", "Stackworks/Other/HealFlyTxt",
                             "Stackworks/Other/DamageFlyTxt"}) {
        SCOPED_TRACE(path);
        std::vector<std::string> problems;
        auto root = Build(path, problems);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // GetComponent is asked on the root, so both components must sit there and not on a child.
        EXPECT_NE(root->GetComponent<FxEarnProxy>(), nullptr);
        EXPECT_NE(root->GetComponent<FloatUp>(), nullptr);
    }
}

// Heroes walk on the ground: from their start, to every floor's pick-up pad, to every
// battle point, on the live factory view's walkable surface.
TEST_F(WorldTemplatesTest, HeroesCanWalkToEveryPadAndBattlePoint) {
    // All ten floors are opened first, since the pads come from the floor views of the live
    // factory.
    OpenFloors(10);
    Factory* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->mFloorViews.size(), 10u);
    auto* surface = view->node()->GetComponentInChildren<platform::NavSurface>();
    ASSERT_NE(surface, nullptr);
    const glm::vec3 start = view->mAllHeroes->Position();
    for (Floor* f : view->mFloorViews) {
        auto path = surface->FindPath(start, f->mHeroEquipPos());
        // A usable path has at least a start and an end, and the ASSERT keeps path.back() below
        // from reading an empty one. The last point must also lie within 0.3 of the pad, so a path
        // that stops short fails.
        ASSERT_GE(path.size(), 2u) << "floor " << f->FloorNum();
        EXPECT_LT(glm::length(path.back() - f->mHeroEquipPos()), 0.3f);
        for (const auto& p : view->mHeroBattlePoints->Children()) {
            // The second leg starts at the pad, not at the heroes' start, so each pad is tried
            // with each battle point: ten floors and four points make forty paths.
            auto fight = surface->FindPath(f->mHeroEquipPos(), p->Position());
            ASSERT_GE(fight.size(), 2u) << p->Name();
            EXPECT_LT(glm::length(fight.back() - p->Position()), 0.3f);
        }
    }
}

}  // namespace

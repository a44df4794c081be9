// Object pool: instances by template path, reused by name, parked inactive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/ObjectPool.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "platform/tween/NodeTweens.h"

using namespace platform;

namespace {

// Runs the object pool against one small template file in a temporary folder. SetUp makes the
// fixture's scene current, writes the template and points Resources at the folder before the pool
// is initialised; TearDown undoes this so that the process-wide pool, resource root and tweens
// don't leak into the next test. The tests take instances, recycle them and check names, parents,
// idle counts, log lines and running tweens.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetCurrent(&scene);
        root = std::filesystem::temp_directory_path() / ("sw_pool_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Fx");
        // The temporary stream closes at the end of this statement, so the JSON is fully on disk
        // before anything loads it.
        std::ofstream(root / "Fx" / "CoinFly.json") << R"({"children": [{"name": "Icon"}]})";
        Resources::SetRoot(root.string());
        ObjectPool::Instance().Init();
    }
    void TearDown() override {
        // The pool is destroyed first, while the scene member and the loaded resources still
        // exist.
        ObjectPool::DestroyInstance();
        Resources::ReleaseAll();
        Resources::SetRoot("");
        std::filesystem::remove_all(root);
        Tweens().KillAll();
    }
    ObjectPool& Pool() { return ObjectPool::Instance(); }

    Scene scene;
    std::filesystem::path root;
};

}  // namespace

TEST_F(ObjectPoolTest, RecycledInstanceIsReusedByName) {
    Node* a = Pool().GetGO("Fx/CoinFly");
    Node* b = Pool().GetGO("Fx/CoinFly");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "two gets without recycling make two instances";
    EXPECT_EQ(a->Name(), "CoinFly(Clone)");
    EXPECT_NE(a->FindChild("Icon"), nullptr);

    Pool().Recycle(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(Pool().IdleCount("CoinFly(Clone)"), 1u);
    Node* c = Pool().GetGO("Fx/CoinFly");
    EXPECT_EQ(c, a) << "the recycled object comes back";
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(c->Name(), "CoinFly(Clone)");
    EXPECT_EQ(Pool().IdleCount("CoinFly(Clone)"), 0u);
}

TEST_F(ObjectPoolTest, ParentsAndPositionsFollowTheArguments) {
    Node* slot = scene.CreateNode("Slot");
    Node* a = Pool().Get("Fx", "CoinFly", slot, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Parent(), slot);
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalEulerAngles({0, 45, 0});

    // Recycling moves the node under the pool container but leaves its local position at (1, 2,
    // 3).
    Pool().Recycle(a, true);
    EXPECT_EQ(a->Parent(), Pool().PoolTrans());
    EXPECT_EQ(Pool().PoolTrans()->Name(), "Pool");
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 1.0f) << "the local layout is kept";

    // Passing true here clears the kept layout: the position length falls from about 3.74 to 0,
    // and the 45 degree turn, whose dot product with identity would be about 0.92, goes back to 1.
    Node* again = Pool().GetGO("Fx/CoinFly", slot, true);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->Parent(), slot);
    EXPECT_FLOAT_EQ(glm::length(again->LocalPosition()), 0.0f);
    EXPECT_NEAR(glm::dot(again->LocalRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);

    // The only instance is in use under the slot, so this call has to supply another node.
    Node* parked = Pool().GetGO("Fx/CoinFly");  // no parent: under the container
    EXPECT_EQ(parked->Parent(), Pool().PoolTrans());
}

TEST_F(ObjectPoolTest, RegisteredTemplatesNeedNoFileAndRecyclingTwiceParksOnce) {
    platform::LogCapture log;
    Pool().RegPrefab(std::make_shared<Template>("Other/Marker", nlohmann::json::object()));
    Pool().RegPrefab(nullptr);
    // The lookup uses the last part of the path, without "Other/".
    EXPECT_TRUE(Pool().HasPrefab("Marker"));
    EXPECT_EQ(log.Count(LogLevel::Info), 2);

    Node* m = Pool().Get("Marker");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), "Marker(Clone)");
    Pool().Recycle(m);
    Pool().Recycle(m);
    EXPECT_EQ(Pool().IdleCount("Marker(Clone)"), 1u);
}

TEST_F(ObjectPoolTest, MissingTemplateLogsThePathAndGivesNothing) {
    platform::LogCapture log;
    EXPECT_EQ(Pool().GetGO("Fx/Nothing"), nullptr);
    bool named = false;
    for (const auto& t : log.Texts(LogLevel::Error)) named = named || t.find("Fx/Nothing") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(Pool().Recycle(nullptr), nullptr);
}

TEST_F(ObjectPoolTest, RecyclingStopsTheInstancesTweens) {
    Node* a = Pool().GetGO("Fx/CoinFly");
    // No time is advanced in this test, so the one-second tween can't end by itself; only
    // recycling can stop it.
    auto move = tween::Move(*a, {5, 0, 0}, 1.0f);
    Pool().Recycle(a);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(Tweens().IsTweening(a));
}

// Reactive values: StateVal (cached, recomputed when what it observes changes) and CachedVal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/KxEvent.h"
#include "framework/StateVal.h"
#include "framework/Subject.h"
#include "platform/Log.h"

TEST(StateVal, FirstReadComputesOnceAndCallsOnInitedOnce) {
    int computes = 0, inits = 0;
    StateVal<double> v;
    v.BindExpr([&] { ++computes; return 2.5; }).BindInted([&] { ++inits; });
    EXPECT_EQ(computes, 0);  // lazy
    EXPECT_DOUBLE_EQ(v.Val(), 2.5);
    EXPECT_DOUBLE_EQ(v.Val(), 2.5);
    EXPECT_DOUBLE_EQ(v.Val(), 2.5);
    EXPECT_EQ(computes, 1);
    EXPECT_EQ(inits, 1);
}

TEST(StateVal, WithoutExpressionComputesZero) {
    StateVal<double> v;
    EXPECT_DOUBLE_EQ(v.Val(), 0.0);
    StateVal<std::string> s;
    EXPECT_EQ(s.Val(), "");
}

// A notification recomputes at once, before the subject's Notify returns; a change event
// (a config key's OnChange0) does the same.
TEST(StateVal, ObservedSubjectOrEventRecomputesImmediately) {
    double input = 1.0;
    Subject bonus;
    KxEvent<> levelChanged;
    StateVal<double> price;
    price.BindExpr([&] { return input * 10; }).Observe(bonus).Observe(levelChanged);
    EXPECT_DOUBLE_EQ(price.Val(), 10.0);

    input = 2.0;
    EXPECT_DOUBLE_EQ(price.Val(), 10.0);  // cached: nobody announced a change
    bonus.Notify();
    EXPECT_DOUBLE_EQ(price.Val(), 20.0);
    input = 3.0;
    levelChanged.Invoke();
    EXPECT_DOUBLE_EQ(price.Val(), 30.0);
}

// Values that observe a value recompute when it does, also when its number is unchanged.
// The first read of a chain (doubled reads base, which notifies doubled) must not recurse.
TEST(StateVal, ChainedValuesRecomputeInRegistrationOrder) {
    std::vector<std::string> order;
    Subject source;
    StateVal<int> base, doubled, tripled;
    base.BindExpr([&] { order.push_back("base"); return 7; }).Observe(source);
    doubled.BindExpr([&] { order.push_back("doubled"); return base.Val() * 2; }).Observe(base);
    tripled.BindExpr([&] { order.push_back("tripled"); return base.Val() * 3; }).Observe(base);
    EXPECT_EQ(doubled.Val() + tripled.Val(), 35);
    order.clear();

    source.Notify();
    EXPECT_EQ(order, (std::vector<std::string>{"base", "doubled", "tripled"}));
    base.SetVal(1);  // a written value notifies too
    EXPECT_EQ(doubled.Val(), 2);
    EXPECT_EQ(tripled.Val(), 3);
}

// forceCompute: every read computes, and reads notify nobody.
TEST(StateVal, ForceComputeComputesOnEveryReadWithoutNotifying) {
    int computes = 0, dependentComputes = 0;
    StateVal<int> live(true);
    live.BindExpr([&] { return ++computes; });
    StateVal<int> dependent;
    dependent.BindExpr([&] { ++dependentComputes; return 0; }).Observe(live);
    dependent.Val();
    dependentComputes = 0;

    live.Val();  // first read: Init computes (and notifies), then the forced compute
    const int afterFirst = computes;
    dependentComputes = 0;
    live.Val();
    live.Val();
    EXPECT_EQ(computes, afterFirst + 2);
    EXPECT_EQ(dependentComputes, 0);
}

TEST(StateVal, DisposeLogsAndStopsObserving) {
    int computes = 0;
    Subject a, b;
    KxEvent<> changed;
    StateVal<int> v;
    v.BindExpr([&] { return ++computes; }).Observe(a).Observe(b).Observe(changed);
    v.Val();
    platform::LogCapture capture;
    v.Dispose();
    EXPECT_TRUE(capture.Has(platform::LogLevel::Info, "Dispose StateVal mObserveredSubjects:2,mObserveredEvents:1"));
    a.Notify();
    b.Notify();
    changed.Invoke();
    EXPECT_EQ(computes, 1);
    EXPECT_EQ(a.ObserverCount(), 0);
    EXPECT_EQ(changed.Count(), 0u);
}

// A value destroyed before its sources unregisters itself, so later changes are safe.
TEST(StateVal, DestroyedValueLeavesItsSourcesClean) {
    Subject source;
    KxEvent<> changed;
    {
        StateVal<int> v;
        v.BindExpr([] { return 1; }).Observe(source).Observe(changed);
        v.Val();
    }
    EXPECT_EQ(source.ObserverCount(), 0);
    EXPECT_EQ(changed.Count(), 0u);
    source.Notify();
    changed.Invoke();
}

TEST(CachedVal, ComputesOnlyOnceHoweverOftenRead) {
    int computes = 0;
    CachedVal<std::string> v([&] { ++computes; return std::string("vault"); });
    EXPECT_EQ(computes, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v.Val(), "vault");
    EXPECT_EQ(computes, 1);
    v.Dispose();
    EXPECT_EQ(v.Val(), "");  // forgotten, no expression left
    EXPECT_EQ(computes, 1);
}

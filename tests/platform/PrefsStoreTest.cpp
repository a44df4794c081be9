#include <gtest/gtest.h>

#include "platform/PrefsStore.h"

using platform::MemoryPrefsStore;

TEST(PrefsStore, GetReturnsFallbackForAbsentOrOtherType) {
    MemoryPrefsStore s;
    EXPECT_EQ(s.GetInt("a", 7), 7);
    s.SetString("a", "text");
    EXPECT_EQ(s.GetInt("a", 7), 7);
    EXPECT_EQ(s.GetString("a"), "text");
    s.SetFloat("f", 1.5f);
    EXPECT_FLOAT_EQ(s.GetFloat("f"), 1.5f);
    EXPECT_TRUE(s.HasKey("f"));
    s.DeleteKey("f");
    EXPECT_FALSE(s.HasKey("f"));
}

TEST(PrefsStore, TracksPendingChangesUntilSave) {
    MemoryPrefsStore s;
    s.SetInt("a", 1);
    s.SetInt("a", 2);
    s.SetInt("b", 3);
    EXPECT_EQ(s.PendingChanges(), 2u);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.PendingChanges(), 0u);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.PendingChanges(), 1u);
}

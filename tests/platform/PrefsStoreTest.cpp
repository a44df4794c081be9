/*
 * Checks how MemoryPrefsStore answers typed reads and how it counts changes not yet saved. Each
 * test works on a fresh store, writes or deletes through it, then compares PendingChanges and the
 * getters before and after Save. The count does not follow the number of calls: repeated writes to
 * one key count once, and a successful Save brings it back to zero.
 */
#include <gtest/gtest.h>

#include "platform/PrefsStore.h"

using platform::MemoryPrefsStore;

TEST(PrefsStore, GetReturnsFallbackForAbsentOrOtherType) {
    MemoryPrefsStore s;
    EXPECT_EQ(s.GetInt("a", 7), 7);
    s.SetString("a", "text");
    // Asking for an int where text is stored yields the fallback, and the failed read leaves the
    // text in place.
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
    // Both writes to "a" count as one change, so "a" and "b" make two.
    EXPECT_EQ(s.PendingChanges(), 2u);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.PendingChanges(), 0u);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    // DeleteAll counts as a single change, although two entries went away.
    EXPECT_EQ(s.PendingChanges(), 1u);
}

// After a save, only writes that change an entry are pending again; the entries always read
// back what was written last, whatever type it had before.
TEST(PrefsStore, OnlyChangingWritesArePendingAfterASave) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a case can act on
        // nothing but the store it is given.
        void (*write)(MemoryPrefsStore&);
        size_t pending;
        const char* text;  // what "s" reads back as a string ("" when absent or another type)
    };
    // Two counts are easy to misread. Going back to the saved text still leaves 1 pending, because
    // the key changed in between. Deleting all and writing "s" gives 2: one for the DeleteAll and
    // one for the write.
    const Case cases[] = {
        {"same text", [](MemoryPrefsStore& s) { s.SetString("s", "1.5e+40"); }, 0, "1.5e+40"},
        {"other text", [](MemoryPrefsStore& s) { s.SetString("s", "2.5e+40"); }, 1, "2.5e+40"},
        {"shorter, then longer", [](MemoryPrefsStore& s) { s.SetString("s", "0"); s.SetString("s", "12345678901234567890"); }, 1,
         "12345678901234567890"},
        {"back to the saved text", [](MemoryPrefsStore& s) { s.SetString("s", "9"); s.SetString("s", "1.5e+40"); }, 1, "1.5e+40"},
        {"same int", [](MemoryPrefsStore& s) { s.SetInt("i", 4); }, 0, "1.5e+40"},
        {"int becomes text", [](MemoryPrefsStore& s) { s.SetString("i", "4"); }, 1, "1.5e+40"},
        {"text becomes float", [](MemoryPrefsStore& s) { s.SetFloat("s", 1.5f); }, 1, ""},
        {"deleted", [](MemoryPrefsStore& s) { s.DeleteKey("s"); }, 1, ""},
        {"deleted and written again", [](MemoryPrefsStore& s) { s.DeleteKey("s"); s.SetString("s", "1.5e+40"); }, 1, "1.5e+40"},
        {"all deleted and one written", [](MemoryPrefsStore& s) { s.DeleteAll(); s.SetString("s", "x"); }, 2, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefsStore s;
        s.SetString("s", "1.5e+40");
        s.SetInt("i", 4);
        ASSERT_TRUE(s.Save());
        c.write(s);
        EXPECT_EQ(s.PendingChanges(), c.pending);
        EXPECT_EQ(s.GetString("s"), c.text);
        // The entry map must agree with HasKey, so a deleted key may not linger there.
        EXPECT_EQ(s.Entries().count("s"), s.HasKey("s") ? 1u : 0u);
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(s.PendingChanges(), 0u);
        s.SetString("s", "again");
        EXPECT_EQ(s.PendingChanges(), 1u) << "a later change is pending once more";
    }
}

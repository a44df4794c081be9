/*
 * Answers the main window's questions about its entries from one table of feature pointers, filled
 * through Set. The seam gets the table's address, so entries set after Install are seen too.
 */
#include "features/MainEntries.h"

#include <array>

namespace {
class EntryTable : public MainFeatures {
public:
    std::array<FeatureEntry*, 5> entries{};

    bool IsEntryOn(MainEntry entry) const override {
        const FeatureEntry* f = At(entry);
        return f && f->IsOn();
    }
    bool HasHint(MainEntry entry) const override {
        const FeatureEntry* f = At(entry);
        // IsOn goes first because a feature's HasHint may use a manager that exists only while the
        // feature is on.
        return f && f->IsOn() && f->HasHint();
    }
    void OpenEntry(MainEntry entry) override {
        if (FeatureEntry* f = At(entry); f && f->IsOn()) f->Open();
    }
    std::unique_ptr<MainTipView> MakeTipView(platform::Node& parent, const platform::Node& placeholder,
                                             int index) override {
        return tipViews ? tipViews(parent, placeholder, index) : nullptr;
    }
    MainEntries::TipViewMaker tipViews = nullptr;

private:
    // The enum's value is the index, so it must stay within 0 to 4.
    FeatureEntry* At(MainEntry entry) const { return entries[static_cast<size_t>(entry)]; }
};
EntryTable gTable;
}  // namespace

void MainEntries::Install() { Seam<MainFeatures>::Install(&gTable); }

void MainEntries::Set(MainEntry entry, FeatureEntry* feature) { gTable.entries[static_cast<size_t>(entry)] = feature; }

void MainEntries::SetTipViews(TipViewMaker maker) { gTable.tipViews = maker; }

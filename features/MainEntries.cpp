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
        return f && f->IsOn() && f->HasHint();
    }
    void OpenEntry(MainEntry entry) override {
        if (FeatureEntry* f = At(entry); f && f->IsOn()) f->Open();
    }

private:
    FeatureEntry* At(MainEntry entry) const { return entries[static_cast<size_t>(entry)]; }
};
EntryTable gTable;
}  // namespace

void MainEntries::Install() { Seam<MainFeatures>::Install(&gTable); }

void MainEntries::Set(MainEntry entry, FeatureEntry* feature) { gTable.entries[static_cast<size_t>(entry)] = feature; }

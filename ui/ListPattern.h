#pragma once
// The list pattern of the feature windows on the engine's virtualised list:
//   item model   ListItemVM<Model>: one per row, pointing at the row's model object;
//   adapter      ListAdapter<VM, VH>: the ScrollList, with its item models in Data();
//   item holder  ListItemVH<ArtView, Model>: one visible row, its binding in mItemView and
//                its model in mData; Refresh() writes the model into the widgets.
// A window fills or refreshes a list by replacing all item models at once:
//   mAdapter->Data().ResetItems(std::move(models));   // empty clears the list
// The list then creates or recycles holders for the visible rows only.
//
//   class MissionListItemVH : public ListItemVH<MissionItemArtView, MissionInfo> {
//       void OnCollectViews() override { ...connect mItemView's buttons... }
//       void Refresh() override { ...mData into mItemView... }
//   };
//   class MissionListAdapter : public ListAdapter<MissionListItemVM, MissionListItemVH> {};
//
// Models are not owned and must outlive the rows that show them (replace the data first).

#include <memory>
#include <optional>

#include "platform/scene/Node.h"
#include "platform/ui/ScrollList.h"

template <class Model> struct ListItemVM {
    Model* mModel = nullptr;
};

template <class ArtView, class Model> class ListItemVH : public platform::ScrollViewsHolder {
public:
    ArtView* mItemView = nullptr;
    Model* mData = nullptr;

    void SetData(Model* data) {
        mData = data;
        Refresh();
    }
    virtual void Refresh() {}

protected:
    // After the base: the binding from the row's root, then the row's own hook-ups.
    void CollectViews() override {
        mItemView = Root() ? Root()->template GetComponent<ArtView>() : nullptr;
        if constexpr (requires(ArtView& v) { v.EnsureBound(); })
            if (mItemView) mItemView->EnsureBound();
        OnCollectViews();
    }
    virtual void OnCollectViews() {}
};

template <class VM, class VH> class ListAdapter : public platform::ScrollList {
public:
    // The item models, created on first use (at the latest when the component starts).
    platform::ScrollListData<VM>& Data() {
        if (!mData) mData.emplace(*this);
        return *mData;
    }

    std::unique_ptr<platform::ScrollViewsHolder> CreateViewsHolder(int itemIndex) override {
        platform::Node* root = InstantiateItem();
        if (!root) return nullptr;
        auto holder = std::make_unique<VH>();
        holder->Init(root, itemIndex);
        return holder;
    }

    void UpdateViewsHolder(platform::ScrollViewsHolder& newOrRecycled) override {
        auto& holder = static_cast<VH&>(newOrRecycled);
        const int index = holder.ItemIndex();
        if (index < 0 || static_cast<size_t>(index) >= Data().Count()) return;
        holder.mData = Data()[static_cast<size_t>(index)].mModel;
        holder.Refresh();
    }

protected:
    void Start() override { Data(); }

private:
    std::optional<platform::ScrollListData<VM>> mData;
};

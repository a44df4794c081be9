#pragma once
// A virtualised vertical scrolling list (optionally a grid of equal columns). The list knows
// only how many items there are; an adapter (a subclass) creates row views and fills them:
//   - CreateViewsHolder(itemIndex): make a holder with a fresh root node under Content()
//     (InstantiateItem() builds the item template there) and Init it;
//   - UpdateViewsHolder(holder): fill the holder's row for holder.ItemIndex().
// Views exist only for the rows in view plus one; rows that scroll out are recycled for
// the rows that scroll in (UpdateViewsHolder again), so a list of 1,000 items keeps a
// dozen views. Spare views are deactivated, never destroyed.
//
// The list's own rect (last layout pass) is the viewport; it clips its content (a RectMask
// is added when missing). Rows are ItemSize() tall, laid out top-down from PaddingTop()
// with Spacing() between them; ItemSize 0 takes the height of the first view's rect.
// Dragging scrolls (the event system sends the drags), with inertia after the release and
// elastic or clamped bounds; motion runs on unscaled time in Update.

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollMotion.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class FieldReader;

class ScrollViewsHolder {
public:
    virtual ~ScrollViewsHolder() = default;

    // Sets the row's root node and index, then CollectViews().
    void Init(Node* root, int itemIndex);
    Node* Root() const { return mRoot; }
    int ItemIndex() const { return mItemIndex; }

protected:
    // Once, after Init: look up the row's widgets.
    virtual void CollectViews() {}

private:
    friend class ScrollList;
    Node* mRoot = nullptr;
    int mItemIndex = -1;
};

class ScrollList : public Component, public IDragHandler {
public:
    // ---- Adapter ---------------------------------------------------------------------------
    virtual std::unique_ptr<ScrollViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(ScrollViewsHolder& holder) = 0;

    // ---- Data ---------------------------------------------------------------------------
    // Replaces the items by `count` new ones: every visible row is filled again, rows past
    // the end are recycled, and the scroll position is kept inside the new bounds.
    void ResetItems(int count);
    int ItemCount() const { return mCount; }
    // Fills every visible row again without changing the items.
    void RefreshVisible();
    // Scrolls so the row of `index` is at the top (as far as the bounds allow) and stops.
    void ScrollTo(int index);

    // ---- Set-up (before the first frame, or from a template) ------------------------------
    Node* Content() const { return mContent; }
    void SetContent(Node* content) { mContent = content; }
    const std::string& ItemTemplate() const { return mItemTemplate; }
    void SetItemTemplate(std::string path) { mItemTemplate = std::move(path); }
    float ItemSize() const { return mItemSize; }
    void SetItemSize(float s) { mItemSize = s; }
    float Spacing() const { return mSpacing; }
    void SetSpacing(float s) { mSpacing = s; }
    float PaddingTop() const { return mPaddingTop; }
    float PaddingBottom() const { return mPaddingBottom; }
    void SetPadding(float top, float bottom) { mPaddingTop = top; mPaddingBottom = bottom; }
    int Columns() const { return mColumns; }
    void SetColumns(int c) { mColumns = c < 1 ? 1 : c; }
    ScrollMotion& Motion() { return mMotion; }
    const ScrollMotion& Motion() const { return mMotion; }

    // ---- State ----------------------------------------------------------------------------
    float ScrollOffset() const { return mMotion.Offset(); }
    // Holders showing rows now, in item order.
    std::vector<ScrollViewsHolder*> VisibleHolders() const;
    // Every holder created so far (visible and spare).
    size_t HolderCount() const { return mActive.size() + mSpare.size(); }

    // Lays the rows out for the current offset and viewport; the list calls it itself after
    // scrolling and each frame.
    void UpdateVisible();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // For adapters' read functions: the list's own designer fields.
    static void ReadScrollList(ScrollList& list, FieldReader& r);

protected:
    // Builds the item template under Content(); null (logged) when it cannot.
    Node* InstantiateItem();

    void Awake() override;
    void Update() override;

private:
    float ViewportHeight() const;
    float LocalY(glm::vec2 screen) const;
    void Place(ScrollViewsHolder& h);

    Node* mContent = nullptr;
    std::string mItemTemplate;
    float mItemSize = 0.0f;
    float mSpacing = 0.0f;
    float mPaddingTop = 0.0f, mPaddingBottom = 0.0f;
    int mColumns = 1;
    ScrollMotion mMotion;

    int mCount = 0;
    bool mRebindAll = false;
    bool mClampOffset = false;
    bool mCreateFailed = false;
    float mDragStartY = 0.0f;
    std::vector<std::unique_ptr<ScrollViewsHolder>> mActive;  // sorted by item index
    std::vector<std::unique_ptr<ScrollViewsHolder>> mSpare;
};

// The item models of a list adapter, kept in step with the list: replacing them tells the
// list the new count.
template <class T> class ScrollListData {
public:
    explicit ScrollListData(ScrollList& list) : mList(list) {}

    void ResetItems(std::vector<T> items) {
        mItems = std::move(items);
        mList.ResetItems(static_cast<int>(mItems.size()));
    }
    size_t Count() const { return mItems.size(); }
    const T& operator[](size_t i) const { return mItems[i]; }
    T& operator[](size_t i) { return mItems[i]; }
    const std::vector<T>& List() const { return mItems; }

private:
    ScrollList& mList;
    std::vector<T> mItems;
};

}  // namespace platform

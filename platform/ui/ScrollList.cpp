/*
 * Shows a long list through a small set of row views that move between mActive and mSpare. Each
 * frame Update advances the scroll motion, then UpdateVisible sizes and shifts the content, works
 * out which item indexes are in view, recycles holders outside that range and fills the gaps.
 * Drags are converted to the list's local units and passed to the motion, which owns the offset.
 * The fill relies on mActive staying sorted by item index, and nothing is shown until a layout
 * pass has given the list a height.
 */
#include "platform/ui/ScrollList.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Root and index are stored first, so an override of CollectViews can already use both.
void ScrollViewsHolder::Init(Node* root, int itemIndex) {
    mRoot = root;
    mItemIndex = itemIndex;
    CollectViews();
}

namespace {
RectTransform& EnsureRect(Node& n) {
    auto* rt = n.GetComponent<RectTransform>();
    return rt ? *rt : *n.AddComponent<RectTransform>();
}
}  // namespace

void ScrollList::Awake() {
    EnsureRect(*node());
    if (!mContent) mContent = node()->FindChild("Content");
    if (!mContent) mContent = node()->CreateChild("Content");
    if (!node()->GetComponent<RectMask>()) node()->AddComponent<RectMask>();
    RectTransform& c = EnsureRect(*mContent);
    // Spans the full width and hangs from the top edge, so the height is just sizeDelta.y and
    // scrolling is a negative y position.
    c.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    c.SetPivot({0.5f, 0.0f});
}

void ScrollList::Update() {
    // Ticks before laying out, so the rows are placed for this frame's offset.
    mMotion.Tick(Time::UnscaledDeltaTime());
    UpdateVisible();
}

// Returns 0 before the first layout pass, which UpdateVisible takes as "show no rows yet".
float ScrollList::ViewportHeight() const {
    auto* rt = node()->GetComponent<RectTransform>();
    return rt && rt->LaidOutPass() != 0 ? rt->Rect().Height() : 0.0f;
}

// Converts through the list's own rect, not the content's: the content moves while scrolling, and
// measuring against it would feed that movement back into the drag. Without an invertible map the
// raw screen y is used.
float ScrollList::LocalY(glm::vec2 screen) const {
    auto* rt = node()->GetComponent<RectTransform>();
    UiAffine inv;
    if (!rt || !rt->ToScreen().Inverse(inv)) return screen.y;
    return inv.Apply(screen).y;
}

void ScrollList::ResetItems(int count) {
    mCount = std::max(0, count);
    mRebindAll = true;
    mClampOffset = true;
    UpdateVisible();
}

void ScrollList::RefreshVisible() {
    mRebindAll = true;
    UpdateVisible();
}

// With 3 columns, index 7 is in row 2; with rows of 100, spacing 10 and top padding 20 the target
// offset is 20 + 2 * 110 = 240. The second UpdateVisible binds the rows found there.
void ScrollList::ScrollTo(int index) {
    UpdateVisible();  // row height and bounds for the current items first
    const int row = std::max(0, index) / mColumns;
    mMotion.JumpTo(mPaddingTop + row * (mItemSize + mSpacing));
    UpdateVisible();
}

std::vector<ScrollViewsHolder*> ScrollList::VisibleHolders() const {
    std::vector<ScrollViewsHolder*> out;
    out.reserve(mActive.size());
    for (const auto& h : mActive) out.push_back(h.get());
    return out;
}

Node* ScrollList::InstantiateItem() {
    if (mItemTemplate.empty()) {
        Log::Error("ScrollList '" + node()->Path() + "': no item template");
        return nullptr;
    }
    return Resources::Instantiate(mItemTemplate, mContent);
}

void ScrollList::Place(ScrollViewsHolder& h) {
    RectTransform& rt = EnsureRect(*h.mRoot);
    const int row = h.mItemIndex / mColumns, col = h.mItemIndex % mColumns;
    const float cols = static_cast<float>(mColumns);
    // Each column gets an equal share of the width: with 4 columns, column 1 runs from 0.25 to
    // 0.5. The negative width below then trims one spacing from each cell, half on either side of
    // its centred pivot.
    rt.SetAnchors({col / cols, 0.0f}, {(col + 1) / cols, 0.0f});
    rt.SetPivot({0.5f, 0.0f});
    rt.SetSizeDelta({mColumns > 1 ? -mSpacing : 0.0f, mItemSize});
    rt.SetAnchoredPosition({0.0f, mPaddingTop + row * (mItemSize + mSpacing)});
}

void ScrollList::UpdateVisible() {
    if (!mContent) return;
    // Rounds up so a partly filled last row counts: 10 items in 3 columns make 4 rows.
    const int rows = (mCount + mColumns - 1) / mColumns;
    const float viewport = ViewportHeight();

    // The row height comes from the first view when not set: make one to measure.
    if (mItemSize <= 0.0f && mCount > 0 && viewport > 0.0f && HolderCount() == 0 && !mCreateFailed) {
        std::unique_ptr<ScrollViewsHolder> h = CreateViewsHolder(0);
        if (h && h->mRoot) {
            auto* rt = h->mRoot->GetComponent<RectTransform>();
            // Uses the size setting, not the computed rect, because a view created just now has
            // not been through a layout pass.
            mItemSize = rt ? rt->SizeDelta().y : 0.0f;
            h->mRoot->SetActive(false);
            // The measuring view is kept as a spare, so the fill loop below uses it for the first
            // row it needs.
            mSpare.push_back(std::move(h));
        }
        if (mItemSize <= 0.0f) {
            Log::Error("ScrollList '" + node()->Path() + "': rows have no height (set itemSize)");
            mCreateFailed = true;
        }
    }
    const float stride = mItemSize + mSpacing;
    // There is one gap fewer than rows: 3 rows of 100 with spacing 10 and paddings of 20 give 40 +
    // 300 + 20 = 360.
    const float content = rows > 0 ? mPaddingTop + mPaddingBottom + rows * mItemSize + (rows - 1) * mSpacing : 0.0f;
    mMotion.SetExtents(viewport, content);
    // Stays pending until the viewport has a height, since the bounds depend on it. A running drag
    // is not jumped, because its offset is computed from the drag's start and JumpTo would replace
    // that start.
    if (mClampOffset && viewport > 0.0f) {
        // New items: no spring-back from where the old ones were scrolled to.
        if (!mMotion.Dragging()) mMotion.JumpTo(mMotion.Offset());
        mClampOffset = false;
    }
    RectTransform& crt = EnsureRect(*mContent);
    crt.SetSizeDelta({0.0f, content});
    crt.SetAnchoredPosition({0.0f, -mMotion.Offset()});

    int first = 0, end = 0;
    if (rows > 0 && viewport > 0.0f && stride > 0.0f) {
        // The clamp keeps the range valid while an elastic list is stretched past either end. With
        // top padding 20 and stride 110, offset 160 gives row 1.
        const int firstRow = std::clamp(static_cast<int>(std::floor((mMotion.Offset() - mPaddingTop) / stride)), 0, rows - 1);
        // One row more than fits, because a partly hidden first row exposes part of another at the
        // bottom: a viewport of 500 with stride 110 needs 5 + 1 rows.
        const int poolRows = static_cast<int>(std::ceil(viewport / stride)) + 1;
        first = firstRow * mColumns;
        end = std::min(mCount, (firstRow + poolRows) * mColumns);
    }

    // Recycle rows that left the range.
    for (auto it = mActive.begin(); it != mActive.end();) {
        // Recycling comes before filling, so the views freed here can serve the rows that enter.
        if ((*it)->mItemIndex < first || (*it)->mItemIndex >= end) {
            (*it)->mRoot->SetActive(false);
            mSpare.push_back(std::move(*it));
            it = mActive.erase(it);
        } else {
            ++it;
        }
    }
    if (mRebindAll) {
        // Only holders that stayed in range are refilled here; those added below are filled as
        // they are placed.
        for (auto& h : mActive) UpdateViewsHolder(*h);
        mRebindAll = false;
    }
    // Fill the rows that entered it, reusing spare views first.
    size_t at = 0;
    // Walks the range and the sorted active holders together. If 3, 4 and 5 are active and the
    // range starts at 2, index 2 is inserted at the front and `at` moves on to meet 3. Matching
    // rows are still placed again, as row size or spacing may have changed.
    for (int index = first; index < end; ++index) {
        if (at < mActive.size() && mActive[at]->mItemIndex == index) {
            Place(*mActive[at++]);
            continue;
        }
        std::unique_ptr<ScrollViewsHolder> h;
        if (!mSpare.empty()) {
            h = std::move(mSpare.back());
            mSpare.pop_back();
        } else if (!mCreateFailed) {
            h = CreateViewsHolder(index);
            if (!h || !h->mRoot) {
                Log::Error("ScrollList '" + node()->Path() + "': the adapter made no view for row " +
                           std::to_string(index));
                mCreateFailed = true;  // once, not every frame
                h.reset();
            }
        }
        // With no spare and no new view the remaining gaps stay open. A creation failure blocks
        // only new views, so later spares can still fill them.
        if (!h) break;
        // Must be set before Place and UpdateViewsHolder, which work from the holder's index.
        h->mItemIndex = index;
        if (h->mRoot->Parent() != mContent) h->mRoot->SetParent(mContent, false);
        h->mRoot->SetActive(true);
        Place(*h);
        UpdateViewsHolder(*h);
        mActive.insert(mActive.begin() + static_cast<long>(at++), std::move(h));
    }
}

void ScrollList::OnBeginDrag(PointerEventData& e) {
    mDragStartY = LocalY(e.position);
    mMotion.BeginDrag();
}

void ScrollList::OnDrag(PointerEventData& e) {
    if (!mMotion.Dragging()) return;
    // With y down, moving the pointer up from 300 to 260 gives +40, which scrolls forward.
    mMotion.Drag(mDragStartY - LocalY(e.position));
    UpdateVisible();
}

void ScrollList::OnEndDrag(PointerEventData&) { mMotion.EndDrag(); }

void ScrollList::ReadScrollList(ScrollList& list, FieldReader& r) {
    r.ReadNodeRef("content", list.mContent);
    list.mItemTemplate = r.ReadString("itemTemplate", list.mItemTemplate);
    list.mItemSize = r.ReadFloat("itemSize", list.mItemSize);
    list.mSpacing = r.ReadFloat("spacing", list.mSpacing);
    list.mPaddingTop = r.ReadFloat("paddingTop", list.mPaddingTop);
    list.mPaddingBottom = r.ReadFloat("paddingBottom", list.mPaddingBottom);
    // Values below 1 are rejected because the row and column arithmetic divides by the column
    // count.
    const int cols = r.ReadInt("columns", list.mColumns);
    if (cols >= 1)
        list.mColumns = cols;
    else
        r.Error("columns", "must be at least 1");
    // The index of the chosen name is cast directly, so the names must stay in the order of
    // ScrollMovement.
    list.mMotion.SetMovement(static_cast<ScrollMovement>(r.ReadChoice(
        "movementType", {"Unrestricted", "Elastic", "Clamped"}, static_cast<int>(list.mMotion.Movement()))));
    list.mMotion.SetInertia(r.ReadBool("inertia", list.mMotion.Inertia()));
    list.mMotion.SetDecelerationRate(r.ReadFloat("decelerationRate", list.mMotion.DecelerationRate()));
    list.mMotion.SetElasticity(r.ReadFloat("elasticity", list.mMotion.Elasticity()));
}

}  // namespace platform

#pragma once
// What the list windows (upgrades, achievements, missions) share on the code side: the art of a
// dialog that holds a close button and one virtualised list, and the registration of its list
// adapter, which reads only the list's own fields. Their templates come from
// UiTpl::ListDialog (ui/ListDialogTemplate.h), which names the nodes bound here.
//
//   class MissionArtWin : public ListArtWin<MissionListAdapter> {
//       platform::Node* goEmpty = nullptr;
//       void BindMore(ArtBinder& b) override { b.Get("goEmpty", goEmpty, true); }
//   };
//   RegisterListAdapter<MissionListAdapter>("MissionListAdapter");

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "ui/BaseArtWin.h"
#include "ui/KxButton.h"

template <class Adapter> class ListArtWin : public BaseArtWin {
public:
    KxButton* btnClose = nullptr;
    Adapter* mListView = nullptr;

    // The dialog and its list shrink to `rows` rows, so a short list leaves no empty band under
    // it; a long one keeps the template's height and scrolls. No rows keeps it too: the
    // empty-state text stands in the list's room.
    void FitRows(int rows) {
        if (!mDialog || !mListView) return;
        auto* dialog = mDialog->GetComponent<platform::RectTransform>();
        auto* list = mListView->node()->template GetComponent<platform::RectTransform>();
        if (!dialog || !list) return;
        if (mFullList.y <= 0.0f) {
            mFullDialog = dialog->SizeDelta();
            mFullList = list->SizeDelta();
        }
        float h = mFullList.y;
        if (rows > 0) {
            const float n = static_cast<float>(rows);
            const float need = mListView->PaddingTop() + mListView->PaddingBottom() + n * mListView->ItemSize() +
                               (n - 1.0f) * mListView->Spacing();
            h = std::min(h, need);
        }
        list->SetSizeDelta({mFullList.x, h});
        dialog->SetSizeDelta({mFullDialog.x, mFullDialog.y - (mFullList.y - h)});
    }

protected:
    void Bind(ArtBinder& b) final {
        b.Get("btnClose", btnClose);
        b.Get("mListView", mListView);
        b.Get("bg", mDialog, true);
        BindMore(b);
    }
    // The window's own widgets besides the close button and the list.
    virtual void BindMore(ArtBinder&) {}

private:
    platform::Node* mDialog = nullptr;
    glm::vec2 mFullDialog{0.0f}, mFullList{0.0f};  // as the template made them
};

template <class Adapter> void RegisterListAdapter(std::string name) {
    platform::ComponentRegistry::Instance().Register<Adapter>(
        std::move(name), [](Adapter& list, platform::FieldReader& r) { platform::ScrollList::ReadScrollList(list, r); });
}

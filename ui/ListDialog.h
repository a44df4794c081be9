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

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/ScrollList.h"
#include "ui/BaseArtWin.h"
#include "ui/KxButton.h"

template <class Adapter> class ListArtWin : public BaseArtWin {
public:
    KxButton* btnClose = nullptr;
    Adapter* mListView = nullptr;

protected:
    void Bind(ArtBinder& b) final {
        b.Get("btnClose", btnClose);
        b.Get("mListView", mListView);
        BindMore(b);
    }
    // The window's own widgets besides the close button and the list.
    virtual void BindMore(ArtBinder&) {}
};

template <class Adapter> void RegisterListAdapter(std::string name) {
    platform::ComponentRegistry::Instance().Register<Adapter>(
        std::move(name), [](Adapter& list, platform::FieldReader& r) { platform::ScrollList::ReadScrollList(list, r); });
}

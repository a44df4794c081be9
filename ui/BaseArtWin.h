#pragma once
// Art bindings: components that hold references to the named widgets of a template, so a
// window or view reaches its buttons, texts and images by field ("mBtnClose") instead of by
// searching. A binding lists its fields once in Bind(); each is looked up by node name below
// the binding's node (depth-first, first match), so template nodes are named after the fields.
//
//   class MsgTipArtWin : public BaseArtWin {
//   public:
//       platform::Text* txtTitle = nullptr;
//       KxButton* btnClose = nullptr;
//   protected:
//       void Bind(ArtBinder& b) override {
//           b.Get("txtTitle", txtTitle);
//           b.Get("btnClose", btnClose);
//       }
//   };
//
// Binding happens on first use (EnsureBound, which BaseWindow::ArtWin calls) or when the
// component wakes. A missing widget or a widget without the wanted component is an error
// naming the template node and the field; optional fields stay null quietly.

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

class ArtBinder {
public:
    ArtBinder(platform::Node& root, std::string owner) : mRoot(root), mOwner(std::move(owner)) {}

    // The node named `name` below the root ("." is the root itself).
    [[nodiscard]] platform::Node* FindNode(std::string_view name, bool optional = false);
    void Get(std::string_view name, platform::Node*& out, bool optional = false) { out = FindNode(name, optional); }
    // The component T on that node; views found this way are bound too.
    template <class T> void Get(std::string_view name, T*& out, bool optional = false) {
        out = nullptr;
        platform::Node* n = FindNode(name, optional);
        if (!n) return;
        out = n->GetComponent<T>();
        if (!out) {
            if (!optional) Fail(name, typeid(T).name());
            return;
        }
        if constexpr (requires(T& t) { t.EnsureBound(); }) out->EnsureBound();
    }
    int Missing() const { return mMissing; }

private:
    void Fail(std::string_view name, const char* mangled);

    platform::Node& mRoot;
    std::string mOwner;
    int mMissing = 0;
};

class ArtBinding : public platform::Component {
public:
    void EnsureBound();
    bool IsBound() const { return mBound; }
    // Widgets that could not be found at binding time.
    int MissingWidgets() const { return mMissing; }

protected:
    virtual void Bind(ArtBinder& binder) = 0;
    void Awake() override { EnsureBound(); }

private:
    bool mBound = false;
    int mMissing = 0;
};

// Window bindings (on a window's root node) and view bindings (on a reusable part).
class BaseArtWin : public ArtBinding {};
class BaseArtView : public ArtBinding {};

/*
 * Fills an art binding once: EnsureBound sets a binder on the component's node, the subclass's
 * Bind requests its fields from it, and the binder logs and counts what is missing.
 */
#include "ui/BaseArtWin.h"

#include "platform/Log.h"
#include "platform/assets/FieldReader.h"

platform::Node* ArtBinder::FindNode(std::string_view name, bool optional) {
    if (name == ".") return &mRoot;
    platform::Node* n = mRoot.Find(name);
    if (!n) n = mRoot.FindInDescendants(name);
    if (!n && !optional) {
        ++mMissing;
        platform::Log::Error(mOwner + ": no widget '" + std::string(name) + "' in " + mRoot.Path());
    }
    return n;
}

void ArtBinder::Fail(std::string_view name, const char* mangled) {
    ++mMissing;
    platform::Log::Error(mOwner + ": widget '" + std::string(name) + "' in " + mRoot.Path() + " has no " +
                         platform::ComponentTypeLabel(mangled));
}

void ArtBinding::EnsureBound() {
    if (mBound) return;
    // Set before Bind runs, so reaching this binding again during its own lookup returns at once
    // instead of recursing.
    mBound = true;
    ArtBinder binder(*node(), platform::ComponentTypeLabel(typeid(*this).name()));
    Bind(binder);
    mMissing = binder.Missing();
}

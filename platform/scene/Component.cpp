/*
 * Keeps a component's live state in step with its enabled flag and takes it off its scene when
 * destroyed.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"

namespace platform {

Component::~Component() {
    if (mNode && mNode->GetScene()) mNode->GetScene()->Unlist(*this);
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (!mNode) return;
    mNode->NoteChange();
    if (Scene* scene = mNode->GetScene()) ++scene->mStructureVersion;
    // mLive changes before the callback runs, so a nested SetEnabled made from OnEnable or
    // OnDisable sees the new state.
    if (mEnabled && IsActiveAndEnabled() && !mLive) {
        mLive = true;
        if (!mStarted && GetsFrames()) mNode->GetScene()->MarkStartPending();
        OnEnable();
    } else if (!mEnabled && mLive) {
        mLive = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mNode && mNode->ActiveInHierarchy() && mNode->GetScene();
}

}  // namespace platform

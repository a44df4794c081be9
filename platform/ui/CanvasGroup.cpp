/*
 * Combines the alpha, interactability and raycast blocking of the groups from a node up to the
 * root. EffectAt works this out afresh on each call; a caller that keeps the result compares
 * Version to learn when its interactability may be out of date.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/assets/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
uint64_t sVersion = 0;
}  // namespace

uint64_t CanvasGroup::Version() { return sVersion; }

// EffectAt skips disabled groups, so enabling or disabling one can change the result for the nodes
// below.
void CanvasGroup::OnEnable() { ++sVersion; }
void CanvasGroup::OnDisable() { ++sVersion; }

// The layout reads alpha and blocking; interactability is read by the widgets below.
void CanvasGroup::SetAlpha(float a) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 reports no change.
    a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    if (a == mAlpha) return;
    mAlpha = a;
    node()->NoteChange();
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == mInteractable) return;
    mInteractable = on;
    ++sVersion;
    node()->NoteChange();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == mBlocksRaycasts) return;
    mBlocksRaycasts = on;
    node()->NoteChange();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == mIgnoreParentGroups) return;
    mIgnoreParentGroups = on;
    ++sVersion;
    node()->NoteChange();
}

CanvasGroup::Effect CanvasGroup::EffectAt(const Node* node) {
    Effect e;
    UiParts scratch;
    for (const Node* n = node; n; n = n->Parent()) {
        // Interface nodes keep their components sorted out on their RectTransform.
        const UiParts* parts = nullptr;
        if (auto* rt = RectTransform::Of(*n)) {
            parts = &rt->Parts();
        } else {
            scratch.Scan(*n);
            parts = &scratch;
        }
        bool stop = false;
        for (CanvasGroup* g : parts->groups) {
            if (!g->Enabled()) continue;
            // Alphas of 0.5 and 0.8 on the way up give 0.4.
            e.alpha *= g->mAlpha;
            e.interactable = e.interactable && g->mInteractable;
            e.blocksRaycasts = e.blocksRaycasts && g->mBlocksRaycasts;
            // Only noted here, so the other groups on the same node still count; the walk ends
            // before the parent.
            stop = stop || g->mIgnoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

void CanvasGroup::Read(CanvasGroup& g, FieldReader& r) {
    // Goes through the setters, so a loaded alpha is clamped and changed flags advance the
    // version.
    g.SetAlpha(r.ReadFloat("alpha", g.mAlpha));
    g.SetInteractable(r.ReadBool("interactable", g.mInteractable));
    g.SetBlocksRaycasts(r.ReadBool("blocksRaycasts", g.mBlocksRaycasts));
    g.SetIgnoreParentGroups(r.ReadBool("ignoreParentGroups", g.mIgnoreParentGroups));
}

}  // namespace platform

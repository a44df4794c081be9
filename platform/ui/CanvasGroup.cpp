#include "platform/ui/CanvasGroup.h"

#include "platform/assets/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CanvasGroup::Effect CanvasGroup::EffectAt(const Node* node) {
    Effect e;
    UiParts scratch;
    for (const Node* n = node; n; n = n->Parent()) {
        // Interface nodes keep their components sorted out on their RectTransform.
        const UiParts* parts = nullptr;
        if (auto* rt = n->GetComponent<RectTransform>()) {
            parts = &rt->Parts();
        } else {
            scratch.Scan(*n);
            parts = &scratch;
        }
        bool stop = false;
        for (CanvasGroup* g : parts->groups) {
            if (!g->Enabled()) continue;
            e.alpha *= g->mAlpha;
            e.interactable = e.interactable && g->mInteractable;
            e.blocksRaycasts = e.blocksRaycasts && g->mBlocksRaycasts;
            stop = stop || g->mIgnoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

void CanvasGroup::Read(CanvasGroup& g, FieldReader& r) {
    g.SetAlpha(r.ReadFloat("alpha", g.mAlpha));
    g.mInteractable = r.ReadBool("interactable", g.mInteractable);
    g.mBlocksRaycasts = r.ReadBool("blocksRaycasts", g.mBlocksRaycasts);
    g.mIgnoreParentGroups = r.ReadBool("ignoreParentGroups", g.mIgnoreParentGroups);
}

}  // namespace platform

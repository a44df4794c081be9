#pragma once
// Group opacity: alpha, interactable and raycast blocking for a whole subtree. Effects
// multiply / combine down the tree (a group's children see the product of the alphas of
// every group above them, and are interactable / blocking only if every group allows it),
// unless a group ignores the groups above it.

#include "platform/scene/Component.h"

namespace platform {

class FieldReader;

class CanvasGroup : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    float Alpha() const { return mAlpha; }
    void SetAlpha(float a);
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    // What the groups on `node` and above it allow, combined (enabled groups only).
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const Node* node);
    // Advances whenever a group's interactability may have changed for the nodes below it
    // (its flags, or a group becoming live or not), for widgets that keep EffectAt.
    static uint64_t Version();

    static void Read(CanvasGroup& g, FieldReader& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace platform

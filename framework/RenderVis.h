#pragma once
// Reports whether its object is currently seen by any camera. Each frame it tests the
// bounds of the node's MeshRenderer (a sphere round its box) against every live camera's
// view volume; an object without a drawable renderer is not visible.

#include "platform/scene/Component.h"

class RenderVis : public platform::Component {
public:
    bool IsVisible() const { return mIsVisible; }
    int SubmeshIndex() const { return mSubmeshIndex; }
    void SetSubmeshIndex(int index) { mSubmeshIndex = index; }
    // Recomputes the flag now (Update does this every frame).
    void Refresh();

protected:
    void Update() override { Refresh(); }
    void OnDisable() override { mIsVisible = false; }

private:
    bool mIsVisible = false;
    int mSubmeshIndex = 0;
};

// Registers "RenderVis" with the component registry.
void RegisterRenderVisComponent();

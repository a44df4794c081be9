#pragma once
// A text shown at a point of the world (floating numbers over floors and the boss): the
// Text on the same node is drawn by the renderer over the scene, under the interface, at
// the node's projected position, `height` local units tall (scaled with the node). It faces
// the screen, and the camera that sees the node's layer places it; a panel of the interface
// over its spot leaves it out (WorldLabelPlacement.h).

#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class FieldReader;

class WorldLabel : public Component {
public:
    WorldLabel();
    ~WorldLabel() override;
    // Every label that exists, live or not, in creation order.
    static const std::vector<WorldLabel*>& All();

    float Height() const { return mHeight; }
    void SetHeight(float h) { mHeight = h > 0.0f ? h : 0.0f; }

    static void Read(WorldLabel& l, FieldReader& r);

private:
    float mHeight = 1.0f;
};

}  // namespace platform

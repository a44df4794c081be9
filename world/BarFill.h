#pragma once
// A world-space fill bar drawn with a mesh: the node is stretched along x from its left
// end, so the template gives the mesh a unit box centred at (0.5, 0, 0) and "width" sets
// the full length. Template fields: "width" (default 1), "fill" (0..1, default 1).

#include "platform/scene/Component.h"

namespace platform {
class FieldReader;
}

class BarFill : public platform::Component {
public:
    float FillAmount() const { return mFill; }
    void SetFillAmount(float fill);  // clamped to 0..1
    float Width() const { return mWidth; }

    void Read(platform::FieldReader& r);

protected:
    void Awake() override;

private:
    void Apply();

    float mFill = 1.0f;
    float mWidth = 1.0f;
};

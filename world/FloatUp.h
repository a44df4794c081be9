#pragma once
// Moves its node up at a steady speed (scaled time) while it is live; each time it becomes
// live again (a pooled number handed out anew) it starts over. Template field: "mSpeed".

#include "platform/scene/Component.h"

namespace platform {
class FieldReader;
}

class FloatUp : public platform::Component {
public:
    float mSpeed = 0.6f;
    float Age() const { return mAge; }

    void Read(platform::FieldReader& r);

protected:
    void OnEnable() override { mAge = 0.0f; }
    void Update() override;

private:
    float mAge = 0.0f;
};

#pragma once
// Drawable widgets. A Graphic fills its node's RectTransform rect with a colour and is a
// raycast target unless told otherwise (a target under the pointer blocks what lies below,
// even when nothing handles the event). The tint is the colour transition of a button,
// kept apart from the designer colour and multiplied into it when drawn.

#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace platform {

class FieldReader;

class Graphic : public Component {
public:
    bool GetsFrames() const override { return false; }  // data only; see Component
    const glm::vec4& Color() const { return mColor; }
    void SetColor(const glm::vec4& c) { mColor = c; }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float a) { mColor.a = a; }
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on);  // the layout works out hit areas for targets only

    const glm::vec4& Tint() const { return mTint; }
    void SetTint(const glm::vec4& t) { mTint = t; }

protected:
    // Reads the fields every graphic shares: color, raycastTarget.
    static void ReadGraphic(Graphic& g, FieldReader& r);

private:
    glm::vec4 mColor{1.0f};
    glm::vec4 mTint{1.0f};
    bool mRaycastTarget = true;
};

// How a partly filled image is cut: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // Sprite resource path ("UI/Icons/coin"); empty draws a plain (rounded) rectangle.
    const std::string& Sprite() const { return mSprite; }
    void SetSprite(std::string path) { mSprite = std::move(path); }
    FillMethod Method() const { return mFillMethod; }
    void SetFillMethod(FillMethod m) { mFillMethod = m; }
    // 0..1; 1 draws the whole image.
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float f) { mFillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    // Corner radius in canvas units for drawn shapes; 0 is a sharp rectangle.
    float CornerRadius() const { return mCornerRadius; }
    void SetCornerRadius(float r) { mCornerRadius = r < 0.0f ? 0.0f : r; }
    // Light and shade of a drawn shape: Flat, Bevel (lit from above with a darker lip at the
    // bottom: buttons and panels), Dome (a round highlight and a darker rim: coins, gems).
    enum class Shade { Flat, Bevel, Dome };
    Shade Shading() const { return mShade; }
    void SetShading(Shade s) { mShade = s; }

    static void Read(Image& img, FieldReader& r);

private:
    std::string mSprite;
    FillMethod mFillMethod = FillMethod::Horizontal;
    float mFillAmount = 1.0f;
    float mCornerRadius = 0.0f;
    Shade mShade = Shade::Flat;
};

class RawImage : public Graphic {
public:
    // Texture resource path; empty draws the colour only.
    const std::string& Texture() const { return mTexture; }
    void SetTexture(std::string path) { mTexture = std::move(path); }

    static void Read(RawImage& img, FieldReader& r);

private:
    std::string mTexture;
};

}  // namespace platform

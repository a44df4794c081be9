/*
 * Loads the fields of images from a FieldReader, the shared ones first through ReadGraphic, and
 * reports raycast-target changes to the node.
 */
#include "platform/ui/Graphic.h"

#include "platform/assets/FieldReader.h"

namespace platform {

void Graphic::SetRaycastTarget(bool on) {
    if (on == mRaycastTarget) return;
    mRaycastTarget = on;
    // A graphic without a node can still be set up; there is then nothing to notify.
    if (node()) node()->NoteChange();
}

void Graphic::ReadGraphic(Graphic& g, FieldReader& r) {
    g.mColor = r.ReadColor("color", g.mColor);
    g.mRaycastTarget = r.ReadBool("raycastTarget", g.mRaycastTarget);
}

void Image::Read(Image& img, FieldReader& r) {
    ReadGraphic(img, r);
    img.mSprite = r.ReadString("sprite", img.mSprite);
    // The names must stay in the order of FillMethod, because the chosen position is cast to the
    // enum.
    img.mFillMethod = static_cast<FillMethod>(
        r.ReadChoice("fillMethod", {"Horizontal", "Vertical", "Radial360"}, static_cast<int>(img.mFillMethod)));
    // The setters clamp what was read: a fill of 1.4 becomes 1.
    img.SetFillAmount(r.ReadFloat("fillAmount", img.mFillAmount));
    img.SetCornerRadius(r.ReadFloat("cornerRadius", img.mCornerRadius));
    img.mShade = static_cast<Image::Shade>(r.ReadChoice("shade", {"Flat", "Bevel", "Dome"}, static_cast<int>(img.mShade)));
}

void RawImage::Read(RawImage& img, FieldReader& r) {
    ReadGraphic(img, r);
    img.mTexture = r.ReadString("texture", img.mTexture);
}

}  // namespace platform

#pragma once
// Presents the product of a floor that has just opened: the product model turning on a
// stand with its name (the term its Product component names) under it, then OK (after
// which floors past the first may show an interstitial).
//
// The model is a pooled product template parked on the interface layer (5) under the
// view's rotating container; ClearData gives it back to the pool on its own layer.

#include <memory>
#include <string>

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Image;
class Text;
class Node;
class FieldReader;
}
class KxButton;

class ModelShowArtView : public BaseArtView {
public:
    KxButton* mMainBtn = nullptr;               // optional
    platform::Node* mModelRotateContainer = nullptr;
    platform::Node* mSelectedEffect = nullptr;  // optional
    platform::Node* mFinalSelectEffect = nullptr;  // optional
    platform::Image* mSwatch = nullptr;         // optional: the model's colour, drawn on the interface
    bool mIsRotate = true;
    float mStartAngleY = 0.0f;
    float mEndAngleY = 360.0f;
    float mRotateTime = 4.0f;
    int mModelLayer = 0;

    static void Read(ModelShowArtView& v, platform::FieldReader& r);

protected:
    void Bind(ArtBinder& b) override;
};

class ModelShowView {
public:
    explicit ModelShowView(ModelShowArtView* artView) : mArtView(artView) {}

    ModelShowArtView* mArtView = nullptr;
    platform::Node* mModel = nullptr;
    bool mIsSelected = false;
    bool mIsFinalSelected = false;
    int mIndex = 0;

    void SetData(const std::string& path, int index);
    // The localization term of the shown product's name; empty without a model or a name.
    std::string NameTerm() const;
    void ClearData();
    void SetSelected(bool selected);
    void SetFinalSelected(bool selected);
    // Turns the container (unscaled seconds); each loop continues where the last ended.
    void Update(float dt);
    float Yaw() const { return mYaw; }

private:
    float mYaw = 0.0f;
};

class NewFloorArtWin : public BaseArtWin {
public:
    KxButton* btnOK = nullptr;
    ModelShowArtView* mModelShowView = nullptr;
    platform::Text* txtName = nullptr;  // optional: the product's name

protected:
    void Bind(ArtBinder& b) override;
};

class NewFloorWindow : public BaseWindowWrapper<NewFloorWindow> {
public:
    static constexpr const char* kTypeName = "NewFloorWindow";

    NewFloorArtWin* mNewFloorArtWin = nullptr;
    std::unique_ptr<ModelShowView> mModelShowView;
    bool mShowAD = false;

    static void OpenWindow(const std::string& path, bool showAD);

    void InitCtrl() override;
    void LogicUpdate() override;
    void OnOKClick();
};

/*
 * Presents one product model, turning, with its name and an OK button. OpenWindow prepares
 * everything before the window shows: it initialises the window, has ModelShowView borrow a model
 * from ObjectPool, reads the name from that model's Product, and opens last. LogicUpdate then
 * turns the model, and OnOKClick gives it back to the pool and closes. Because the model is
 * borrowed, its layer and scale are reset before it is returned.
 */
#include "screens/NewFloorWindow.h"

#include <cmath>
#include <functional>

#include <glm/common.hpp>

#include "ads/AdFacade.h"
#include "framework/ObjectPool.h"
#include "framework/ScriptLocalization.h"
#include "platform/Time.h"
#include "platform/assets/FieldReader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/KxButton.h"
#include "world/Product.h"

namespace {
// The layer a model wears while on show; ClearData moves it to mModelLayer afterwards.
constexpr int kInterfaceLayer = 5;
// Walks the whole subtree, so nested parts of a model change layer along with its root.
void SetLayerDeep(platform::Node& n, int layer) {
    n.SetLayer(layer);
    for (const auto& c : n.Children()) SetLayerDeep(*c, layer);
}
}  // namespace

void ModelShowArtView::Bind(ArtBinder& b) {
    b.Get("mMainBtn", mMainBtn, true);
    b.Get("mModelRotateContainer", mModelRotateContainer);
    b.Get("mSelectedEffect", mSelectedEffect, true);
    b.Get("mFinalSelectEffect", mFinalSelectEffect, true);
    b.Get("mSwatch", mSwatch, true);
}

// Each field passes its present value as the fallback, so the class defaults stand where the data
// has no entry.
void ModelShowArtView::Read(ModelShowArtView& v, platform::FieldReader& r) {
    v.mIsRotate = r.ReadBool("mIsRotate", v.mIsRotate);
    v.mStartAngleY = r.ReadFloat("mStartAngleY", v.mStartAngleY);
    v.mEndAngleY = r.ReadFloat("mEndAngleY", v.mEndAngleY);
    v.mRotateTime = r.ReadFloat("mRotateTime", v.mRotateTime);
    v.mModelLayer = r.ReadInt("mModelLayer", v.mModelLayer);
}

void ModelShowView::SetData(const std::string& path, int index) {
    // Returns the previous model first; otherwise mModel would be overwritten and that model never
    // recycled.
    ClearData();
    mIndex = index;
    if (!mArtView || !mArtView->mModelRotateContainer) return;
    platform::Node* container = mArtView->mModelRotateContainer;
    mModel = ObjectPool::Instance().GetGO(path, container, true);
    if (mModel) {
        mModel->SetLocalScale(glm::vec3(1.0f));
        SetLayerDeep(*mModel, kInterfaceLayer);
        if (mArtView->mSwatch)
            if (auto* mesh = mModel->GetComponentInChildren<platform::MeshRenderer>(true)) {
                // A pale glow of the product's colour: the product itself must stand out on it.
                const glm::vec3 pale = glm::mix(glm::vec3(mesh->Color()), glm::vec3(1.0f), 0.72f);
                // Mixing 72% towards white lifts a channel of 0 to 0.72 and one of 0.5 to 0.86.
                // Alpha is fixed at 1, whatever the mesh has.
                mArtView->mSwatch->SetColor({pale, 1.0f});
            }
    }
    // A tween still running on the container would overwrite the start angle set next. The yaw
    // goes on the container, so the model's own rotation is left alone.
    platform::Tweens().KillTarget(container);
    mYaw = mArtView->mStartAngleY;
    container->SetLocalEulerAngles({0.0f, mYaw, 0.0f});
    // Both marks are reset for a new model, so a caller that wants one must set it after SetData,
    // as OpenWindow does.
    SetSelected(false);
    SetFinalSelected(false);
}

// Works between SetData and ClearData, while the model is held. No model, or one without a
// Product, gives an empty term.
std::string ModelShowView::NameTerm() const {
    const Product* product = mModel ? mModel->GetComponent<Product>() : nullptr;
    return product ? product->mNameTerm : std::string();
}

void ModelShowView::ClearData() {
    if (mArtView && mArtView->mModelRotateContainer) platform::Tweens().KillTarget(mArtView->mModelRotateContainer);
    // A repeated call ends here, so a model is not recycled twice.
    if (!mModel) return;
    SetLayerDeep(*mModel, mArtView ? mArtView->mModelLayer : 0);
    mModel->SetLocalScale(glm::vec3(1.0f));
    ObjectPool::Instance().Recycle(mModel);
    mModel = nullptr;
}

void ModelShowView::SetSelected(bool selected) {
    mIsSelected = selected;
    if (mArtView && mArtView->mSelectedEffect) mArtView->mSelectedEffect->SetActive(selected);
}

void ModelShowView::SetFinalSelected(bool selected) {
    mIsFinalSelected = selected;
    if (mArtView && mArtView->mFinalSelectEffect) mArtView->mFinalSelectEffect->SetActive(selected);
}

// Turns at a steady speed and does not stop at the end angle: 0 to 360 in 4 s is 90 degrees a
// second, so a dt of 0.1 adds 9. The fmod keeps the yaw small, and the test on mRotateTime
// prevents a division by zero.
void ModelShowView::Update(float dt) {
    if (!mArtView || !mArtView->mIsRotate || !mArtView->mModelRotateContainer || mArtView->mRotateTime <= 0.0f) return;
    const float span = mArtView->mEndAngleY - mArtView->mStartAngleY;
    mYaw += span * dt / mArtView->mRotateTime;
    mYaw = std::fmod(mYaw, 360.0f);
    mArtView->mModelRotateContainer->SetLocalEulerAngles({0.0f, mYaw, 0.0f});
}

void NewFloorArtWin::Bind(ArtBinder& b) {
    b.Get("btnOK", btnOK);
    b.Get("mModelShowView", mModelShowView);
    b.Get("txtName", txtName, true);
}

void NewFloorWindow::OpenWindow(const std::string& path, bool showAD) {
    NewFloorWindow* w = Instance();
    if (!w) return;
    // Has to come first: InitCtrl creates the model view and finds the art window, and the steps
    // below skip whatever is still null.
    w->CallInit();
    w->mShowAD = showAD;
    if (w->mModelShowView) {
        w->mModelShowView->SetData(path, 0);
        w->mModelShowView->SetFinalSelected(true);
    }
    if (w->mNewFloorArtWin && w->mNewFloorArtWin->txtName) {
        const std::string term = w->mModelShowView ? w->mModelShowView->NameTerm() : std::string();
        // An empty term clears the label, so the name from an earlier opening does not stay.
        w->mNewFloorArtWin->txtName->SetText(term.empty() ? std::string() : ScriptLocalization::Get(term));
    }
    // The static OpenWindow of this class hides the inherited one, so the base is named
    // explicitly.
    BaseWindowWrapper<NewFloorWindow>::OpenWindow();
}

void NewFloorWindow::InitCtrl() {
    mNewFloorArtWin = ArtWin<NewFloorArtWin>();
    if (!mNewFloorArtWin) return;
    mModelShowView = std::make_unique<ModelShowView>(mNewFloorArtWin->mModelShowView);
    if (mNewFloorArtWin->btnOK) mNewFloorArtWin->btnOK->onClick().AddListener([this] { OnOKClick(); });
}

void NewFloorWindow::LogicUpdate() {
    // Unscaled time keeps the model turning while game time is slowed or stopped.
    if (mModelShowView) mModelShowView->Update(platform::Time::UnscaledDeltaTime());
}

void NewFloorWindow::OnOKClick() {
    if (mShowAD) AdFacade::Instance().ShowIntertitialAd();
    // The model goes back to the pool before the window closes, so a closed window does not hold
    // on to it.
    if (mModelShowView) mModelShowView->ClearData();
    CloseWindow();
}

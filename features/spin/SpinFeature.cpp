#include "features/spin/SpinFeature.h"

#include <cmath>

#include "ads/AdComponents.h"
#include "features/MainEntries.h"
#include "features/spin/SpinMgr.h"
#include "features/spin/SpinWindow.h"
#include "platform/assets/ComponentRegistry.h"

using namespace UiTpl;
using namespace UiStyle;

void RegisterSpinComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<SpinWindow>("SpinWindow");
    reg.Register<SpinArtWin>("SpinArtWin");
    reg.Register<SpinItemArtView>("SpinItemArtView");
}

namespace {
class SpinEntry : public FeatureEntry {
public:
    bool IsOn() const override { return SpinMgr::IsEnabled && SpinMgr::Instance()->mCanSpin(); }
    bool HasHint() const override { return SpinMgr::IsEnabled && SpinMgr::Instance()->mKeySpinADFreeNum->Val() > 0; }
    void Open() override { SpinWindow::OpenWindow(); }
};
SpinEntry gEntry;
}  // namespace

void InstallSpin() { MainEntries::Set(MainEntry::Spin, &gEntry); }

// ---- templates ----

namespace {
constexpr int kSegments = 8;
constexpr float kWheel = 540.0f;
constexpr float kIconRadius = 205.0f;   // the prize icon, near the rim
constexpr float kAmountRadius = 114.0f;  // the amount, clear of the icon and the hub at every angle
constexpr int kAmountFont = 36;

// One segment: its prize icon towards the rim and the amount below it, and for every other
// segment a wedge of the second colour (a radial cut of a disc, centred on the segment's
// direction) over the wheel's disc of the first: two colours alternate with half the wedges
// to draw. The window turns the segment to its place.
Json Segment(int i) {
    std::vector<Json> kids;
    if (i % 2 == 1) {
        Json wedgeImg = Image(kAd, kWheel * 0.5f, false);
        wedgeImg["fillMethod"] = "Radial360";
        wedgeImg["fillAmount"] = 1.0 / kSegments;
        Json wedge = Node("Wedge", RectAt({0.5f, 0.5f}, {0, 0}, {kWheel, kWheel}), {std::move(wedgeImg)});
        wedge["rotation"] = Json::array({0, 0, 180.0 / kSegments});
        kids.push_back(std::move(wedge));
    }
    // The amount is drawn upright whatever the segment's angle: on the side segments it
    // stands beside the icon rather than under it, so the two keep apart along the radius.
    kids.push_back(Node("imgIcon", RectAt({0.5f, 0.5f}, {0, -kIconRadius}, {64, 64}),
                        {ShadedImage(kCoin, 32.0f, "Dome", false)}));
    kids.push_back(Text("txtCount", {0.5f, 0.5f}, {0, -kAmountRadius}, {124, 44}, "0", kAmountFont, kTextLight));
    return Node("Seg" + std::to_string(i + 1), RectAt({0.5f, 0.5f}, {0, 0}, {kWheel, kWheel}),
                {Component("SpinItemArtView")}, std::move(kids));
}

Json Spin() {
    WindowSpec desc = ModalSpec("SpinWindow", "SpinArtWin");
    Json body = Dialog("bg", 920, "txtTitle", "Lucky Wheel", {}, "Lucky Wheel");
    body["components"][0] = RectAt({0.5f, 0.5f}, {0, 40}, {kDialogWidth, 920});
    auto& k = body["children"];
    k.push_back(StyledButton("btnClose", ButtonLook::Close, {1.0f, 0.0f}, {-4, 4}, "×"));
    std::vector<Json> segments;
    for (int i = 0; i < kSegments; ++i) segments.push_back(Segment(i));
    // The rim, the turning wheel and the hub share one centre, the pivot the wheel turns about;
    // the pointer stands above the top segment.
    const glm::vec2 centre{0.0f, 160.0f + kWheel * 0.5f - 920.0f * 0.5f};
    k.push_back(Shape("Rim", {0.5f, 0.5f}, centre, {kWheel + 24, kWheel + 24}, kBar, (kWheel + 24) * 0.5f));
    k.push_back(Node("spinParent", RectAt({0.5f, 0.5f}, centre, {kWheel, kWheel}),
                     {Image(kSecondary, kWheel * 0.5f, false)}, std::move(segments)));
    k.push_back(GameMark("Hub", {0.5f, 0.5f}, centre, 112));
    Json pointer = Shape("Pointer", {0.5f, 0.0f}, {0, 136}, {56, 56}, kDanger, kRadiusSmall * 0.5f);
    pointer["rotation"] = Json::array({0, 0, 45});
    k.push_back(std::move(pointer));
    Json spin = AdTicketBtnViewNode("btnSpin", {0.5f, 1.0f}, {0, -48}, "Spin");
    // The caption is a term: the first "Text" below the button.
    for (auto& child : spin["children"][0]["children"])
        if (child["name"] == "Text")
            for (auto& c : child["components"])
                if (c["type"] == "Text") c["term"] = "Spin!";
    k.push_back(std::move(spin));
    return Window(desc, {std::move(body)});
}
}  // namespace

void AddSpinTemplates(std::vector<TemplateSpec>& out) { out.push_back({"Stackworks/UI/Win_SpinWindow", Spin}); }

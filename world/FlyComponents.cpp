#include "world/FlyComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "world/FxCoinProxy.h"
#include "world/FxEarnProxy.h"

using namespace UiTpl;

void RegisterFlyComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    // Read carries the template's mPreStr into the component; FxCoinProxy takes nothing from a
    // template, so it is registered without a reader.
    reg.Register<FxEarnProxy>("FxEarnProxy", &FxEarnProxy::Read);
    reg.Register<FxCoinProxy>("FxCoinProxy");
}

void AddFlyTemplates(std::vector<TemplateSpec>& out) {
    out.push_back({"Stackworks/Particle/FxFly", [] {
        // Positioned by its centre in fly-layer units from the top-left corner. A shaded
        // coin (the dome's own highlight and rim): one node and one quad a coin, and no
        // touch target (a coin heads for the bar by itself), so hundreds in flight cost
        // the interface little.
        return Node("FxFly", Component("RectTransform", {{"anchorMin", {0, 0}},
                                                         {"anchorMax", {0, 0}},
                                                         {"pivot", {0.5, 0.5}},
                                                         {"size", {56, 56}}}),
                    {ShadedImage(UiStyle::kCoin, 28.0f, "Dome", false)});
    }});
    out.push_back({"Stackworks/Particle/FxEarn", [] {
        Json text = Node("Text (TMP)", RectStretch(), {Label("", UiStyle::kFontTitle, UiStyle::kCoin)});
        Json root = Node("FxEarn", RectAt({0.5f, 0.5f}, {0, 0}, {260, 70}),
                         {Component("FxEarnProxy", {{"mPreStr", "+"}})}, {std::move(text)});
        return root;
    }});
}

// Every interface template in every shipped language: no caption is clipped by its rect,
// in the game's own font (long translations wrap or shrink to fit).
#include <gtest/gtest.h>

#include "ads/AdComponents.h"
#include "launch/GameModules.h"
#include "platform/Localization.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/MainScreen.h"
#include "screens/ScreenComponents.h"
#include "tests/backends/TextFit.h"
#include "ui/UiComponents.h"
#include "world/FlyComponents.h"

namespace {

// Text takes its term lookup as a plain function pointer, so this forwards to Loc(). The
// localization is asked at call time, which lets one registration serve every language the test
// switches to.
bool LookUp(std::string_view term, std::string& out) { return platform::Loc().Lookup(term, out); }

// Depth-first: the node is switched on first, then its children, so a part nested inside several
// inactive parents ends up active too.
void ActivateAll(platform::Node& n) {
    n.SetActive(true);
    for (const auto& child : n.Children()) ActivateAll(*child);
}

class TextFitTest : public testing::Test {
protected:
    // The component types are registered before the test instantiates templates that name them. A
    // failed ASSERT here makes gtest skip the test body but still run TearDown.
    void SetUp() override {
        RegisterGameComponents();
        ASSERT_TRUE(platform::Loc().LoadFromAssets("Stackworks"));
        platform::Text::SetTermLookup(&LookUp);
        ASSERT_TRUE(mFit.Load());
    }
    // The lookup and the current language are process-wide, so both are put back for whatever test
    // runs next in this binary.
    void TearDown() override {
        platform::Text::SetTermLookup(nullptr);
        platform::Loc().SetCurrentLanguage("English");
    }
    TextFitCheck mFit;
};

TEST_F(TextFitTest, EveryTemplateCaptionFitsInEveryLanguage) {
    std::vector<UiTpl::TemplateSpec> all;
    AddAdTemplates(all);
    AddScreenTemplates(all);
    AddFlyTemplates(all);
    AddMainScreenTemplates(all);
    int checked = 0;
    for (const auto& desc : all) {
        // A fresh scene for each template keeps Clipped(scene) from seeing captions of the
        // templates before it.
        platform::Scene scene;
        platform::Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        platform::Template tpl(desc.path, desc.build());
        platform::Node* root = tpl.Instantiate(canvas);
        ASSERT_NE(root, nullptr) << desc.path;
        // Parts shown only in some states (the skip group, the diamond offer) are checked too.
        ActivateAll(*root);
        for (const std::string& language : platform::Loc().Languages()) {
            SCOPED_TRACE(desc.path + " in " + language);
            ASSERT_TRUE(platform::Loc().SetCurrentLanguage(language));
            // Has to come after the language switch and before the measuring, so that the captions
            // are measured with the new language's words.
            platform::Text::TermsChanged();
            // Comparing with an empty list instead of testing a flag makes a failure print the
            // entries that were clipped.
            EXPECT_EQ(mFit.Clipped(scene), std::vector<std::string>{});
            checked += mFit.Checked();
        }
    }
    // Guards against passing on nothing: with no templates or no languages the loops above would
    // check no caption and still succeed.
    EXPECT_GT(checked, 100) << "the captions were laid out";
}

}  // namespace

// The committed interface templates (windows, popups, the main screen) are exactly what the
// builders make from the shared style, and every window binds all of its widgets. SW_WRITE_TEMPLATES=<assets folder> rewrites the
// files instead (scripts/make-ui-templates).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/AdComponents.h"
#include "features/Features.h"
#include "framework/GameTexts.h"
#include "launch/GameModules.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "screens/MainScreen.h"
#include "screens/ScreenComponents.h"
#include "ui/BaseArtWin.h"
#include "ui/UiComponents.h"
#include "ui/WindowMgr.h"
#include "world/FlyComponents.h"

namespace {

// Gathers the template specs of the ads, screens, fly effects, main screen and features, each a
// path with a function that builds its content. Three tests walk this list: one compares the
// dumped text with the committed JSON, one instantiates each template and binds its widgets, and
// one checks the texts it shows. The last test skips the list and opens windows by name through
// the window manager. The components are registered before each test, ahead of any building or
// instantiating.
std::vector<UiTpl::TemplateSpec> AllTemplates() {
    std::vector<UiTpl::TemplateSpec> all;
    AddAdTemplates(all);
    AddScreenTemplates(all);
    AddFlyTemplates(all);
    AddMainScreenTemplates(all);
    AddFeatureTemplates(all);
    return all;
}

// Reads in binary mode, so line endings are not translated and the comparison is byte for byte. A
// file that cannot be opened gives an empty string, which is why the caller checks for existence
// first.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class TemplateFilesTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
    }
};

TEST_F(TemplateFilesTest, CommittedFilesMatchTheBuilders) {
    const char* writeTo = std::getenv("SW_WRITE_TEMPLATES");
    for (const auto& desc : AllTemplates()) {
        const std::string text = UiTpl::Dump(desc.build());
        if (writeTo) {
            const std::filesystem::path out = std::filesystem::path(writeTo) / (desc.path + ".json");
            // The template path may contain folders, and ofstream does not create them.
            std::filesystem::create_directories(out.parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement. In this mode nothing is compared.
            std::ofstream(out, std::ios::binary) << text;
            continue;
        }
        const std::filesystem::path file = std::filesystem::path(platform::Resources::Root()) / (desc.path + ".json");
        ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing; run scripts/make-ui-templates";
        EXPECT_EQ(ReadFile(file), text) << desc.path << " is out of date; run scripts/make-ui-templates";
    }
}

TEST_F(TemplateFilesTest, EveryTemplateBuildsAndBindsWithoutErrors) {
    for (const auto& desc : AllTemplates()) {
        SCOPED_TRACE(desc.path);
        // A fresh capture per template, so a message is charged to the template that caused it.
        platform::LogCapture log;
        platform::Scene scene;
        platform::Template tpl(desc.path, desc.build());
        platform::Node* root = tpl.Instantiate(&scene.Root());
        ASSERT_NE(root, nullptr);
        std::vector<ArtBinding*> bindings;
        root->GetComponentsInChildren(bindings, true);
        for (ArtBinding* b : bindings) {
            // Binding has to come first, as the count of missing widgets is read from its result.
            b->EnsureBound();
            EXPECT_EQ(b->MissingWidgets(), 0);
        }
        // The first captured line is added as a hint, whatever its level; the check for empty is
        // needed because front() on an empty vector is undefined.
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << (log.Texts().empty() ? "" : log.Texts().front());
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << (log.Texts().empty() ? "" : log.Texts().front());
    }
}

// Whatever a template shows a player is a term translated into every shipped language, or
// reads the same in all of them (numbers, times, symbols); code fills the empty ones.
TEST_F(TemplateFilesTest, EveryTextWithWordsIsATermOfEveryShippedLanguage) {
    // A separate instance, so loading the terms leaves the shared localization and its current
    // language alone.
    platform::Localization terms;
    ASSERT_TRUE(terms.LoadFromAssets("Stackworks"));
    for (const auto& desc : AllTemplates()) {
        platform::Scene scene;
        platform::Template tpl(desc.path, desc.build());
        platform::Node* root = tpl.Instantiate(&scene.Root());
        ASSERT_NE(root, nullptr) << desc.path;
        std::vector<platform::Text*> texts;
        root->GetComponentsInChildren(texts, true);
        for (const platform::Text* t : texts) {
            const std::string where = desc.path + ": " + t->node()->Path();
            // Without a term the literal itself is judged, and it has to read the same in every
            // language.
            if (t->Term().empty()) {
                EXPECT_TRUE(GameTexts::IsWordless(t->String())) << where << " shows \"" << t->String() << "\", which is no term";
                continue;
            }
            if (!terms.HasTerm(t->Term())) {
                ADD_FAILURE() << where << ": \"" << t->Term() << "\" is not in Terms.tsv";
                // Moves on after one failure; otherwise an unknown term would be reported again
                // for each language.
                continue;
            }
            for (const std::string& language : terms.Languages()) {
                std::string text;
                EXPECT_TRUE(terms.TryGet(t->Term(), language, text)) << where << ": \"" << t->Term() << "\" has no " << language;
            }
        }
    }
}

TEST_F(TemplateFilesTest, RegisteredWindowTemplatesOpenWithoutAWindowFolder) {
    platform::Scene scene;
    platform::Scene::SetCurrent(&scene);
    RegisterAdTemplates();
    RegisterScreenTemplates();
    // Starts after the registration, so only errors from opening the windows are counted.
    platform::LogCapture log;
    for (const char* name : {"AdHintWindow", "CoinWindow", "FlyWrapperWindow", "FlyRewardWindow", "MsgTipWindow",
                             "FlashTxtWindow", "LoadingWindow"}) {
        SCOPED_TRACE(name);
        WindowMgr::Instance().OpenWindow(name);
        EXPECT_TRUE(WindowMgr::Instance().IsOpen(name));
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << (log.Texts().empty() ? "" : log.Texts().front());
    // The window manager is a singleton, so its open windows would carry over to later tests. This
    // runs while the local scene still exists.
    ResetUiState();
}

}  // namespace

// The committed main-screen templates are what the builders make from the shared style, and
// every one builds and binds all of its widgets. SW_WRITE_TEMPLATES=<assets folder> rewrites
// the files instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/AdComponents.h"
#include "platform/Log.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "screens/MainScreen.h"
#include "screens/ScreenComponents.h"
#include "ui/BaseArtWin.h"
#include "ui/UiComponents.h"
#include "world/FlyComponents.h"

namespace {

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as empty, which is why the test checks that it exists first.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class MainScreenTemplatesTest : public testing::Test {
protected:
    // Components are registered before any template is built, because instantiating one looks its
    // components up by their registered names.
    void SetUp() override {
        platform::RegisterBuiltinComponents();
        RegisterUiComponents();
        RegisterAdComponents();
        RegisterScreenComponents();
        RegisterFlyComponents();
        RegisterMainScreenComponents();
        AddMainScreenTemplates(mSpecs);
    }
    std::vector<UiTpl::TemplateSpec> mSpecs;
};

TEST_F(MainScreenTemplatesTest, CommittedFilesMatchTheBuilders) {
    const char* writeTo = std::getenv("SW_WRITE_TEMPLATES");
    for (const auto& desc : mSpecs) {
        const std::string text = UiTpl::Dump(desc.build());
        // In write mode each file is replaced and the loop moves on, so nothing is compared in
        // that run.
        if (writeTo) {
            const std::filesystem::path out = std::filesystem::path(writeTo) / (desc.path + ".json");
            std::filesystem::create_directories(out.parent_path());
            std::ofstream(out, std::ios::binary) << text;
            continue;
        }
        const std::filesystem::path file = std::filesystem::path(platform::Resources::Root()) / (desc.path + ".json");
        ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing";
        EXPECT_EQ(ReadFile(file), text) << desc.path << " is out of date";
    }
}

TEST_F(MainScreenTemplatesTest, EveryTemplateBuildsAndBindsWithoutErrors) {
    for (const auto& desc : mSpecs) {
        SCOPED_TRACE(desc.path);
        // Created anew for each template, so the counts below belong to that one alone.
        platform::LogCapture log;
        platform::Scene scene;
        platform::Template tpl(desc.path, desc.build());
        platform::Node* root = tpl.Instantiate(&scene.Root());
        ASSERT_NE(root, nullptr);
        std::vector<ArtBinding*> bindings;
        // The flag includes inactive nodes; widgets that start hidden have to bind as well.
        root->GetComponentsInChildren(bindings, true);
        EXPECT_FALSE(bindings.empty());
        for (ArtBinding* b : bindings) {
            // Forces the binding now, since the count of missing widgets means nothing before it
            // has been tried.
            b->EnsureBound();
            EXPECT_EQ(b->MissingWidgets(), 0);
        }
        // The first captured text is added to the failure message; the check for an empty list
        // keeps `front()` from being called on nothing.
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << (log.Texts().empty() ? "" : log.Texts().front());
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << (log.Texts().empty() ? "" : log.Texts().front());
    }
}

}  // namespace

// Templates and resources: building trees, references, errors with file and JSON path,
// paths that try to leave the assets folder, caching.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A game-like component with designer fields and references.
class Holder : public Component {
public:
    float mHitTime = 3.1f;
    int mCount = 0;
    std::string mLabel;
    Node* mTarget = nullptr;
    MeshRenderer* mMesh = nullptr;
    std::vector<Node*> mPoints;
    // Written in Awake, so it shows whether references were already filled in when the component
    // woke up. Looking at mTarget after the build could not tell the two orders apart.
    bool targetSeenOnAwake = false;

    // Passes each plain field's present value as the fallback, so a field absent from the JSON
    // keeps its default. Node and component references are handed over as members to fill in,
    // because the node they name may come later in the file and not exist yet.
    void Read(FieldReader& r) {
        mHitTime = r.ReadFloat("mHitTime", mHitTime);
        mCount = r.ReadInt("mCount", mCount);
        mLabel = r.ReadString("mLabel", mLabel);
        r.ReadNodeRef("mTarget", mTarget);
        r.ReadComponentRef("mMesh", mMesh);
        r.ReadNodeRefList("mPoints", mPoints);
    }

protected:
    void Awake() override { targetSeenOnAwake = mTarget != nullptr; }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders,
        // and remove_all clears what an aborted run with the same id may have left.
        root = fs::temp_directory_path() / ("sw_template_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The assets folder sits one level below root, which gives tests a place for files that
        // exist but lie outside the assets.
        fs::create_directories(root / "assets");
        Resources::SetRoot((root / "assets").string());
        RegisterBuiltinComponents();
        // SetUp runs before each test while the registry lives for the whole process, so the same
        // names are registered repeatedly and that has to be harmless.
        ComponentRegistry::Instance().Register<Holder>("Holder", &Holder::Read);
    }
    void TearDown() override {
        Resources::SetRoot("");
        // remove_all deletes symbolic links themselves and does not follow them, so the links that
        // point back into this tree do no harm here.
        fs::remove_all(root);
    }
    // Creates missing parent folders and replaces an existing file. The stream is a temporary that
    // closes at the end of the statement, so the text is on disk before the caller loads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = root / "assets" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    fs::path root;
    Scene scene;
};

}  // namespace

TEST_F(TemplateTest, BuildsATreeAndResolvesReferencesAfterwards) {
    // The root's Holder names nodes that the file declares further down, so its references can't
    // be resolved while the component is being read. Stack is inactive, which must not hide it or
    // its child from the path lookup.
    Write("Floor/Floor_1.json", R"({
      "layer": 7,
      "components": [ { "type": "Holder", "mHitTime": 2.5, "mCount": 3, "mLabel": "first",
                        "mTarget": "Stack/Top", "mMesh": "Item", "mPoints": ["Stack", ".", null] },
                      { "type": "BoxCollider", "center": [0, 1, 0], "size": [4, 2, 4] } ],
      "children": [
        { "name": "Item", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [ { "type": "MeshRenderer", "shape": "sphere", "color": "#FF000080",
                            "properties": { "_DisappearOffset": 2 } } ] },
        { "name": "Stack", "active": false, "children": [ { "name": "Top" } ] } ] })");

    Node* floor = Resources::Instantiate("Floor/Floor_1", nullptr);
    ASSERT_NE(floor, nullptr);
    // The file gives its root no name, so the last part of the template path is used.
    EXPECT_EQ(floor->Name(), "Floor_1");
    EXPECT_EQ(floor->Layer(), 7);
    auto* h = floor->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->mHitTime, 2.5f);
    EXPECT_EQ(h->mCount, 3);
    EXPECT_EQ(h->mLabel, "first");
    EXPECT_EQ(h->mTarget, floor->Find("Stack/Top"));  // a reference to a later node
    EXPECT_TRUE(h->targetSeenOnAwake);
    EXPECT_EQ(h->mMesh, floor->Find("Item")->GetComponent<MeshRenderer>());
    // "." stands for the node that carries the component, and a JSON null keeps its place as a
    // null pointer, so the list has the same length and order as in the file.
    EXPECT_EQ(h->mPoints, (std::vector<Node*>{floor->Find("Stack"), floor, nullptr}));

    Node* item = floor->Find("Item");
    EXPECT_EQ(item->LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(item->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(item->LocalScale(), glm::vec3(2));
    EXPECT_EQ(h->mMesh->Shape(), PrimitiveShape::Sphere);
    // The fourth pair of the colour is alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->mMesh->Color().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(h->mMesh->GetFloat("_DisappearOffset"), 2.0f);
    EXPECT_FALSE(floor->Find("Stack")->ActiveSelf());
    EXPECT_EQ(floor->GetComponent<BoxCollider>()->Size(), glm::vec3(4, 2, 4));

    // A second instance is a separate tree with its own references.
    Node* again = Resources::LoadTemplate("Floor/Floor_1")->Instantiate(floor);
    // The copy hangs below floor, so both trees contain a Stack/Top. The target must be the one
    // found from the copy's own root.
    EXPECT_EQ(again->GetComponent<Holder>()->mTarget, again->Find("Stack/Top"));
}

TEST_F(TemplateTest, EachKindOfErrorNamesTheFileAndTheJsonPath) {
    // Each case is a complete template stored under the same file name. Messages give the position
    // by zero-based index, so the third child is /children/2. Wrong values and broken references
    // are errors, while a misspelt field name is just a warning.
    struct Case {
        const char* json;
        LogLevel level;
        const char* message;
    } cases[] = {
        {R"({"children": [{}, {}, {"components": [{"type": "Foo"}]}]})", LogLevel::Error,
         "UI/Win_Bad.json: /children/2/components/0/type: unknown component 'Foo'"},
        {R"({"components": [{"mCount": 1}]})", LogLevel::Error,
         "UI/Win_Bad.json: /components/0/type: a component needs a type name"},
        {R"({"components": [{"type": "Holder", "mTarget": "Nowhere/Node"}]})", LogLevel::Error,
         "UI/Win_Bad.json: /components/0/mTarget: no node at path 'Nowhere/Node'"},
        {R"({"components": [{"type": "Holder", "mMesh": "Plain"}], "children": [{"name": "Plain"}]})",
         LogLevel::Error, "UI/Win_Bad.json: /components/0/mMesh: node 'Plain' has no component MeshRenderer"},
        {R"({"children": [{"components": [{"type": "Holder", "mHitTime": "fast"}]}]})", LogLevel::Error,
         "UI/Win_Bad.json: /children/0/components/0/mHitTime: expected a number"},
        {R"({"components": [{"type": "Holder", "mPoints": ["Stack", 4]}]})", LogLevel::Error,
         "UI/Win_Bad.json: /components/0/mPoints/1: expected a node path"},
        {R"({"layer": 40})", LogLevel::Error, "UI/Win_Bad.json: /layer: layer 40 is outside 0..31"},
        {R"({"children": [3]})", LogLevel::Error, "UI/Win_Bad.json: /children/0: expected a node object"},
        {R"({"components": [{"type": "MeshRenderer", "shape": "torus"}]})", LogLevel::Error,
         "UI/Win_Bad.json: /components/0/shape: unknown value \"torus\" (expected one of box, sphere, cylinder, "
         "capsule, cone, plane)"},
        {R"({"template": "UI/Missing"})", LogLevel::Error, "UI/Win_Bad.json: /template: cannot load template 'UI/Missing'"},
        {R"({"components": [{"type": "Holder", "mHitTme": 1}]})", LogLevel::Warning,
         "UI/Win_Bad.json: /components/0/mHitTme: unknown field"},
        {R"({"children": [{"nmae": "x"}]})", LogLevel::Warning, "UI/Win_Bad.json: /children/0/nmae: unknown field"},
    };
    for (const auto& c : cases) {
        Write("UI/Win_Bad.json", c.json);
        // Drops the template cached from the previous case. Without it the rewritten file would
        // not be read again and each case would be judged on the first one's JSON.
        Resources::ReleaseAll();
        LogCapture log;
        Node* built = Resources::Instantiate("UI/Win_Bad", nullptr);
        EXPECT_NE(built, nullptr) << c.json;  // the rest of the tree still builds
        // Looks for the expected line among whatever was logged, because a case can give more than
        // one message: in the mPoints case, for example, "Stack" names a node that the template
        // does not contain.
        EXPECT_TRUE(log.Has(c.level, c.message)) << c.json << "\n got: " << ::testing::PrintToString(log.Texts());
    }
}

TEST_F(TemplateTest, UnreadableFilesGiveNoTemplateAndSayWhy) {
    // The syntax error, a closing brace inside an open array, is on the second line of the text,
    // which the message has to report.
    Write("UI/Broken.json", "{ \"name\": \"x\",\n  \"children\": [ }");
    // Valid JSON, but with an array at the top, so it gets past the parser and is turned down by
    // the template's own check.
    Write("UI/List.json", "[1, 2]");
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("UI/Broken"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("UI/List"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("UI/Nothing"), nullptr);
    auto errors = log.Texts(LogLevel::Error);
    // One error per failed load, in the order of the calls, which the indexes below depend on.
    ASSERT_EQ(errors.size(), 3u);
    // rfind with position 0 can match at the start only, so this tests for a prefix.
    EXPECT_EQ(errors[0].rfind("UI/Broken.json: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "UI/List.json: /: a template must be a JSON object");
    EXPECT_NE(errors[2].find("'UI/Nothing.json'"), std::string::npos) << errors[2];
}

TEST_F(TemplateTest, NestedTemplatesAreBuiltInPlaceAndSelfInclusionStops) {
    Write("Other/Marker.json", R"({"layer": 8, "children": [{"name": "Dot"}]})");
    // The node that refers to the template supplies the name and position, while the layer and the
    // child Dot come from Marker. The checks below look at one or more values from each side.
    Write("Factory/Factory_1.json", R"({"children": [
        {"template": "Other/Marker", "name": "Chest", "position": [0, 0, 5]}]})");
    // Includes itself without end. The build has to stop at a depth limit, log it, and still
    // return the nodes made so far.
    Write("Other/Loop.json", R"({"children": [{"template": "Other/Loop"}]})");

    Node* fac = Resources::Instantiate("Factory/Factory_1", nullptr);
    Node* chest = fac->Find("Chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Layer(), 8);
    EXPECT_EQ(chest->LocalPosition(), glm::vec3(0, 0, 5));
    EXPECT_NE(chest->Find("Dot"), nullptr);

    LogCapture log;
    EXPECT_NE(Resources::Instantiate("Other/Loop", nullptr), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("nest too deeply"), std::string::npos);
}

TEST_F(TemplateTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    // The file really exists one level above the assets, so a null result comes from the refusal
    // and not from a missing file.
    std::ofstream(root / "secret.json") << R"({"name": "secret"})";
    // Climbing out directly, climbing out after entering a folder (Floor, then assets, then root),
    // an absolute path, backslashes as separators and a drive letter are each tried.
    const char* refused[] = {"../secret", "Floor/../../secret", "/etc/passwd", "Floor\\..\\secret", "C:/secret", ""};
    for (const char* path : refused) {
        LogCapture log;
        EXPECT_EQ(Resources::LoadJson(path), nullptr) << path;
        EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
        // Stops the test here when nothing was logged, because the next check reads the first
        // entry.
        ASSERT_GE(log.Count(LogLevel::Error), 1) << path;
        EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind(std::string("Resources: refused path '") + path + "'", 0), 0u)
            << log.Texts(LogLevel::Error)[0];
    }
    // A doubled slash, a "." step and a trailing slash are folded away and are no reason to refuse
    // a path.
    EXPECT_EQ(Resources::Normalise("Floor//./Floor_1/"), "Floor/Floor_1");
}

// Links are resolved: a file or folder linked from outside the assets folder is refused, a
// link that stays inside it (or an assets folder that is itself a link) is fine.
TEST_F(TemplateTest, LinksOutOfTheAssetsFolderAreRefused) {
    std::ofstream(root / "secret.json") << R"({"name": "secret"})";
    Write("Floor/Floor_1.json", R"({"name": "floor"})");
    fs::create_symlink(root / "secret.json", root / "assets" / "Floor" / "Linked.json");
    // Links a folder to root, so Outside/secret has no ".." in it and looks like an ordinary path.
    // The escape shows only once the link has been resolved.
    fs::create_directory_symlink(root, root / "assets" / "Outside");
    fs::create_symlink(root / "assets" / "Floor" / "Floor_1.json", root / "assets" / "Alias.json");
    // The second spelling reaches the same link through the lookup that ignores case, so that
    // route has to make the same check.
    const char* refused[] = {"Floor/Linked", "floor/LINKED", "Outside/secret"};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadJson(path), nullptr);
        EXPECT_EQ(Resources::FindFile(path, ".json"), std::nullopt);
        ASSERT_GE(log.Count(LogLevel::Error), 1);
        const std::string line = log.Texts(LogLevel::Error)[0];
        EXPECT_NE(line.find("leaves the assets folder"), std::string::npos) << line;
    }
    // A fresh capture, so that the count at the end covers just the loads that are allowed.
    LogCapture log;
    ASSERT_NE(Resources::LoadJson("Alias"), nullptr);
    fs::create_directory_symlink(root / "assets", root / "linked-assets");
    // With the root itself a link, a resolved file path starts with the real folder's name. The
    // root has to be resolved as well, or each file in it would seem to lie outside.
    Resources::SetRoot((root / "linked-assets").string());
    ASSERT_NE(Resources::LoadJson("Floor/Floor_1"), nullptr);
    // The streamed part is evaluated only when the check fails, and then there is at least one
    // entry to read.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Texts()[0];
}

TEST_F(TemplateTest, ResourcesCacheFindExtensionsAndIgnoreCaseAsAFallback) {
    // A hex escape runs on as long as hex digits follow. Here it ends because "i" is not one; text
    // starting with a letter from a to f would need a split literal.
    Write("Refdata/Factory.txt", "\xEF\xBB\xBFid\tname\n");
    Write("Refdata/Upgrade.tsv", "a\tb\n");
    auto text = Resources::LoadText("Refdata/Factory");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "id\tname\n");  // the byte-order mark is not content
    // Compares the pointers, so it proves that the same object came back and not merely equal
    // text.
    EXPECT_EQ(Resources::LoadText("Refdata/Factory"), text);  // cached
    ASSERT_NE(Resources::LoadText("refdata/upgrade"), nullptr);  // the game's lower-case table paths

    Write("Refdata/Factory.txt", "changed");
    // The file on disk has changed, but the cached text still wins until it is dropped.
    EXPECT_EQ(*Resources::LoadText("Refdata/Factory"), "id\tname\n");
    // Gives up the test's own share of the text. While it is held, UnloadUnused has to regard the
    // entry as in use and keep it.
    text.reset();
    Resources::UnloadUnused();
    EXPECT_FALSE(Resources::IsLoaded("Refdata/Factory"));
    EXPECT_EQ(*Resources::LoadText("Refdata/Factory"), "changed");
    // Release drops one named entry directly, with no UnloadUnused pass.
    Resources::Release("Refdata/Factory");
    EXPECT_FALSE(Resources::IsLoaded("Refdata/Factory"));
}

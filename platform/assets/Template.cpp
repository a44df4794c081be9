/*
 * Parses a template's JSON once into a tree of NodeSpec and builds live node trees from it. The
 * constructor runs ParseNode, which checks node-level fields, loads nested templates through
 * Resources and keeps pointers to the component objects. Build walks the specs with Builder,
 * creates nodes and components, and collects their node references in a queue that is resolved
 * when the tree is complete. Instantiate attaches the result to a parent or to the current scene.
 * The specs point into the template's own JSON, so they are valid as long as the template lives.
 */
#include "platform/assets/Template.h"

#include "platform/Log.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>

#include <cassert>

namespace platform {

using nlohmann::json;

// One component entry that passed the checks in ParseNode. `object` and `type` point into the
// template's mRoot and own nothing; Builder reads the fields from there on each build.
struct ComponentSpec {
    const json* object = nullptr;
    std::string path;
    const std::string* type = nullptr;  // null: no usable type (reported when parsed)
};

// A node of the template, parsed once. Instances are built from it without touching the
// node-level JSON again.
struct Template::NodeSpec {
    std::string path;
    std::shared_ptr<const Template> nested;
    // These flags tell "not given" from a value that equals the default. Over a nested template
    // placed at (1, 2, 3), a node without "position" leaves it there, while "position": [0, 0, 0]
    // moves it to the origin.
    bool hasName = false, hasLayer = false, hasPosition = false, hasRotation = false, hasScale = false,
         hasActive = false;
    std::string name;
    int layer = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool active = true;
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
};

namespace {

// Nested templates deeper than this are taken for a template that includes itself.
constexpr int kMaxNesting = 16;
// Counts the nested loads now in progress, not the depth of children. It is shared because the
// recursion runs through Resources::LoadTemplate and a new Template. The outermost file parses at
// 0 and the sixteenth level at 16, where a further "template" is refused.
int sNesting = 0;

void ParseNode(Template::NodeSpec& desc, const json& obj, const std::string& file, std::string path) {
    desc.path = std::move(path);
    Node scratch;  // node-level fields hold no references; the reader just needs a node
    FieldReader r(obj, scratch, file, desc.path);

    std::string nested = r.ReadString("template");
    if (!nested.empty()) {
        if (sNesting >= kMaxNesting) {
            r.Error("template", fmt::format("templates nest too deeply (does '{}' include itself?)", nested));
        } else {
            ++sNesting;
            desc.nested = Resources::LoadTemplate(nested);
            // Lowered again at once, so siblings that each use a template do not add up. After a
            // failed load the node is still built, as a plain one.
            --sNesting;
            if (!desc.nested) r.Error("template", fmt::format("cannot load template '{}'", nested));
        }
    }
    if ((desc.hasName = r.Has("name"))) desc.name = r.ReadString("name");
    if (r.Has("layer")) {
        // A value of the wrong type gives -1 and so fails the range check as well, leaving
        // hasLayer off.
        int layer = r.ReadInt("layer", -1);
        if (layer < 0 || layer > 31) r.Error("layer", fmt::format("layer {} is outside 0..31", layer));
        else desc.hasLayer = true, desc.layer = layer;
    }
    // A field counts as given only if reading it logged no error. A malformed "position" raises
    // the count from n to n + 1, so hasPosition stays false and a nested template keeps its own
    // position.
    int errors = r.ErrorCount();
    desc.position = r.ReadVec3("position", desc.position);
    desc.hasPosition = r.Has("position") && r.ErrorCount() == errors;
    errors = r.ErrorCount();
    desc.rotation = r.ReadRotation("rotation", desc.rotation);
    desc.hasRotation = r.Has("rotation") && r.ErrorCount() == errors;
    errors = r.ErrorCount();
    desc.scale = r.ReadVec3("scale", desc.scale);
    desc.hasScale = r.Has("scale") && r.ErrorCount() == errors;
    errors = r.ErrorCount();
    desc.active = r.ReadBool("active", true);
    desc.hasActive = r.Has("active") && r.ErrorCount() == errors;

    if (const json* comps = r.ReadRaw("components")) {
        if (!comps->is_array()) {
            r.Error("components", "expected a list of components");
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                ComponentSpec c;
                c.object = &(*comps)[i];
                // The index is the one in the file, even after skipped entries: if entry 0 is bad,
                // the next is still reported as /components/1.
                c.path = desc.path + "/components/" + std::to_string(i);
                if (!c.object->is_object()) {
                    Log::Error(fmt::format("{}: {}: expected a component object", file, c.path));
                    continue;
                }
                auto type = c.object->find("type");
                if (type == c.object->end() || !type->is_string()) {
                    Log::Error(fmt::format("{}: {}/type: a component needs a type name", file, c.path));
                    continue;
                }
                // Builder uses this pointer without a test, which holds because entries without a
                // string type were skipped above.
                c.type = &type->get_ref<const std::string&>();
                desc.components.push_back(std::move(c));
            }
        }
    }
    if (const json* kids = r.ReadRaw("children")) {
        if (!kids->is_array()) {
            r.Error("children", "expected a list of nodes");
        } else {
            for (size_t i = 0; i < kids->size(); ++i) {
                std::string childPath = desc.path + "/children/" + std::to_string(i);
                const json& c = (*kids)[i];
                if (!c.is_object()) {
                    Log::Error(fmt::format("{}: {}: expected a node object", file, childPath));
                    continue;
                }
                desc.children.emplace_back();
                // The reference to the new child stays valid during the call, since the recursion
                // adds to the child's own list and the next sibling is appended after it returns.
                ParseNode(desc.children.back(), c, file, std::move(childPath));
            }
        }
    }
    // Has to come last: keys that were not read by now are reported as unknown.
    r.ReportUnread();
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Turns specs into nodes for a single Build call. It holds references to that call's local name
// and queue, so it must not outlive them.
struct Builder {
    const std::string& file;
    const std::string& defaultRootName;
    ReferenceQueue& refs;

    std::unique_ptr<Node> Build(const Template::NodeSpec& desc, bool isRoot) {
        // A nested template resolves its own references inside its own tree before it gets here.
        // The fields below then override its root, and the components and children listed on this
        // node are added to those it brought.
        std::unique_ptr<Node> node = desc.nested ? desc.nested->Build() : nullptr;
        if (!node) node = std::make_unique<Node>(isRoot ? defaultRootName : std::string("Node"));
        if (desc.hasName) node->SetName(desc.name);
        if (desc.hasLayer) node->SetLayer(desc.layer);
        if (desc.hasPosition) node->SetLocalPosition(desc.position);
        if (desc.hasRotation) node->SetLocalRotation(desc.rotation);
        if (desc.hasScale) node->SetLocalScale(desc.scale);
        if (desc.hasActive) node->SetActive(desc.active);

        const auto& registry = ComponentRegistry::Instance();
        for (const ComponentSpec& c : desc.components) {
            // Checked on each build rather than in the constructor, so an unknown type logs again
            // for every instance.
            if (!registry.Has(*c.type)) {
                Log::Error(fmt::format("{}: {}/type: unknown component '{}'", file, c.path, *c.type));
                continue;
            }
            // The reader gets the shared queue because children are added after the components,
            // and a reference may point to a node that does not exist yet.
            FieldReader r(*c.object, *node, file, c.path, &refs);
            Component* comp = registry.Create(*c.type, *node, r);
            if (!comp) continue;
            // "enabled" belongs to the builder, not to the component's read function. If it is
            // absent or not a boolean, the component keeps the state it was created with.
            auto enabled = c.object->find("enabled");
            if (enabled != c.object->end()) {
                if (enabled->is_boolean()) comp->SetEnabled(enabled->get<bool>());
                else r.Error("enabled", "expected true or false");
            }
            r.ReportUnread();
        }
        for (const auto& child : desc.children) node->AddChild(Build(child, false));
        return node;
    }
};

}  // namespace

Template::Template(std::string name, nlohmann::json root)
    : mName(std::move(name)), mFile(mName + ".json"), mRoot(std::move(root)), mSpec(std::make_unique<NodeSpec>()) {
    if (!mRoot.is_object()) {
        Log::Error(fmt::format("{}: /: a template must be a JSON object", mFile));
        return;
    }
    // Parses the member, not the argument, because the specs keep pointers into it. The root's
    // path is empty, so its first child becomes "/children/0".
    ParseNode(*mSpec, mRoot, mFile, "");
}

// Defined here, where NodeSpec is complete, as the unique_ptr member needs that to delete it.
Template::~Template() = default;

std::unique_ptr<Node> Template::Build() const {
    ReferenceQueue refs;
    std::string rootName = LastSegment(mName);
    Builder b{mFile, rootName, refs};
    std::unique_ptr<Node> root = b.Build(*mSpec, true);
    // Runs after the whole tree exists, so a reference can reach a later sibling. Bad references
    // are logged and the tree is still returned.
    refs.Resolve(*root);
    return root;
}

Node* Template::Instantiate(Node* parent) const {
    Scene* scene = Scene::Current();
    // Stops a debug build; with NDEBUG the check below logs and returns null instead. A given
    // parent is enough without a current scene.
    assert((parent || scene) && "Template::Instantiate: no parent and no current scene");
    if (!parent && !scene) {
        Log::Error(fmt::format("{}: no scene to instantiate into", mFile));
        return nullptr;
    }
    return (parent ? parent : &scene->Root())->AddChild(Build());
}

}  // namespace platform

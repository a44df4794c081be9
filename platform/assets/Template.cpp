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
int sNesting = 0;

void ParseNode(Template::NodeSpec& spec, const json& obj, const std::string& file, std::string path) {
    spec.path = std::move(path);
    Node scratch;  // node-level fields hold no references; the reader just needs a node
    FieldReader r(obj, scratch, file, spec.path);

    std::string nested = r.ReadString("template");
    if (!nested.empty()) {
        if (sNesting >= kMaxNesting) {
            r.Error("template", fmt::format("templates nest too deeply (does '{}' include itself?)", nested));
        } else {
            ++sNesting;
            spec.nested = Resources::LoadTemplate(nested);
            --sNesting;
            if (!spec.nested) r.Error("template", fmt::format("cannot load template '{}'", nested));
        }
    }
    if ((spec.hasName = r.Has("name"))) spec.name = r.ReadString("name");
    if (r.Has("layer")) {
        int layer = r.ReadInt("layer", -1);
        if (layer < 0 || layer > 31) r.Error("layer", fmt::format("layer {} is outside 0..31", layer));
        else spec.hasLayer = true, spec.layer = layer;
    }
    int errors = r.ErrorCount();
    spec.position = r.ReadVec3("position", spec.position);
    spec.hasPosition = r.Has("position") && r.ErrorCount() == errors;
    errors = r.ErrorCount();
    spec.rotation = r.ReadRotation("rotation", spec.rotation);
    spec.hasRotation = r.Has("rotation") && r.ErrorCount() == errors;
    errors = r.ErrorCount();
    spec.scale = r.ReadVec3("scale", spec.scale);
    spec.hasScale = r.Has("scale") && r.ErrorCount() == errors;
    errors = r.ErrorCount();
    spec.active = r.ReadBool("active", true);
    spec.hasActive = r.Has("active") && r.ErrorCount() == errors;

    if (const json* comps = r.ReadRaw("components")) {
        if (!comps->is_array()) {
            r.Error("components", "expected a list of components");
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                ComponentSpec c;
                c.object = &(*comps)[i];
                c.path = spec.path + "/components/" + std::to_string(i);
                if (!c.object->is_object()) {
                    Log::Error(fmt::format("{}: {}: expected a component object", file, c.path));
                    continue;
                }
                auto type = c.object->find("type");
                if (type == c.object->end() || !type->is_string()) {
                    Log::Error(fmt::format("{}: {}/type: a component needs a type name", file, c.path));
                    continue;
                }
                c.type = &type->get_ref<const std::string&>();
                spec.components.push_back(std::move(c));
            }
        }
    }
    if (const json* kids = r.ReadRaw("children")) {
        if (!kids->is_array()) {
            r.Error("children", "expected a list of nodes");
        } else {
            for (size_t i = 0; i < kids->size(); ++i) {
                std::string childPath = spec.path + "/children/" + std::to_string(i);
                const json& c = (*kids)[i];
                if (!c.is_object()) {
                    Log::Error(fmt::format("{}: {}: expected a node object", file, childPath));
                    continue;
                }
                spec.children.emplace_back();
                ParseNode(spec.children.back(), c, file, std::move(childPath));
            }
        }
    }
    r.ReportUnread();
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Builder {
    const std::string& file;
    const std::string& defaultRootName;
    ReferenceQueue& refs;

    std::unique_ptr<Node> Build(const Template::NodeSpec& spec, bool isRoot) {
        std::unique_ptr<Node> node = spec.nested ? spec.nested->Build() : nullptr;
        if (!node) node = std::make_unique<Node>(isRoot ? defaultRootName : std::string("Node"));
        if (spec.hasName) node->SetName(spec.name);
        if (spec.hasLayer) node->SetLayer(spec.layer);
        if (spec.hasPosition) node->SetLocalPosition(spec.position);
        if (spec.hasRotation) node->SetLocalRotation(spec.rotation);
        if (spec.hasScale) node->SetLocalScale(spec.scale);
        if (spec.hasActive) node->SetActive(spec.active);

        const auto& registry = ComponentRegistry::Instance();
        for (const ComponentSpec& c : spec.components) {
            if (!registry.Has(*c.type)) {
                Log::Error(fmt::format("{}: {}/type: unknown component '{}'", file, c.path, *c.type));
                continue;
            }
            FieldReader r(*c.object, *node, file, c.path, &refs);
            Component* comp = registry.Create(*c.type, *node, r);
            if (!comp) continue;
            auto enabled = c.object->find("enabled");
            if (enabled != c.object->end()) {
                if (enabled->is_boolean()) comp->SetEnabled(enabled->get<bool>());
                else r.Error("enabled", "expected true or false");
            }
            r.ReportUnread();
        }
        for (const auto& child : spec.children) node->AddChild(Build(child, false));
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
    ParseNode(*mSpec, mRoot, mFile, "");
}

Template::~Template() = default;

std::unique_ptr<Node> Template::Build() const {
    ReferenceQueue refs;
    std::string rootName = LastSegment(mName);
    Builder b{mFile, rootName, refs};
    std::unique_ptr<Node> root = b.Build(*mSpec, true);
    refs.Resolve(*root);
    return root;
}

Node* Template::Instantiate(Node* parent) const {
    Scene* scene = Scene::Current();
    assert((parent || scene) && "Template::Instantiate: no parent and no current scene");
    if (!parent && !scene) {
        Log::Error(fmt::format("{}: no scene to instantiate into", mFile));
        return nullptr;
    }
    return (parent ? parent : &scene->Root())->AddChild(Build());
}

}  // namespace platform

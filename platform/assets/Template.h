#pragma once
// A template: a JSON node tree with transforms and components, parsed once, instantiated
// any number of times. Format of a node object (every key optional):
//   { "name": "Floor_1", "active": true, "layer": 7,
//     "position": [x, y, z], "rotation": [ex, ey, ez] (degrees) or [x, y, z, w], "scale": [x, y, z],
//     "components": [ { "type": "MeshRenderer", "enabled": true, ...fields } ],
//     "children": [ ...node objects... ],
//     "template": "Other/Marker" }   // a nested template: its tree replaces this node's
//                                      // content; name/transform/active/layer here override
// The root's name defaults to the file name. Component fields are read by the registered
// read functions (ComponentRegistry.h); node references resolve after the tree is built.
//
// Errors name the file and the JSON path ("UI/Win_Shop.json: /children/2/components/0/type:
// unknown component 'Foo'"). A bad component or field is skipped and the rest is built; only
// a file that is missing or not a JSON object gives no template at all.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;

class Template {
public:
    // `name` is the resource path used in messages ("UI/Win_Shop"); messages add ".json".
    // Node-level fields (names, transforms, nesting) are checked here, once; component
    // fields are read on every build by their registered read functions.
    Template(std::string name, nlohmann::json root);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Name() const { return mName; }
    const std::string& FileName() const { return mFile; }
    const nlohmann::json& Json() const { return mRoot; }

    // Builds a detached tree (no lifecycle callbacks yet), references resolved.
    std::unique_ptr<Node> Build() const;
    // Builds and attaches under `parent` (null: top level of the current scene); components
    // then get Awake/OnEnable as the tree is live. Returns the new root.
    Node* Instantiate(Node* parent = nullptr) const;

    struct NodeSpec;

private:
    std::string mName;
    std::string mFile;
    nlohmann::json mRoot;
    std::unique_ptr<NodeSpec> mSpec;
};

}  // namespace platform

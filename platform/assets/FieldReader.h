#pragma once
// Reads a component's designer fields from its JSON object inside a template. Every
// problem is logged with the file and the JSON path of the field, e.g.
//   "Floor/Floor_1.json: /children/0/components/1/mHitTime: expected a number"
// and the field keeps its default, so a bad field never stops the template from loading.
// Fields nobody read are reported as warnings once the component is built (typo guard).
//
// References to nodes are template paths relative to the template's root node ("Floors",
// "Boss/Born"; "." is the root itself; null or "" means none). They are resolved after the
// whole tree is built, so they may point anywhere in the template.


#include "platform/scene/Node.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class Node;

// "component MeshRenderer" from a mangled type name (for reference errors).
std::string ComponentTypeLabel(const char* mangled);

// Node references waiting for the tree to be complete.
class ReferenceQueue {
public:
    // `bind` gets the target node (null for an empty reference) and returns false when the
    // node is not what the field wants (say, it lacks the component); `what` names that
    // wish in the error.
    void Add(std::string location, std::string targetPath, std::function<bool(Node*)> bind, std::string what);
    // Resolves everything against `root`; logs one error per bad reference. Returns the count.
    int Resolve(Node& root);
    bool Empty() const { return mRefs.empty(); }

private:
    struct Ref {
        std::string location;  // "file: /json/path"
        std::string target;
        std::function<bool(Node*)> bind;
        std::string what;
    };
    std::vector<Ref> mRefs;
};

class FieldReader {
public:
    // `object` must outlive the reader. `refs` null: references resolve at once against the
    // top of `node`'s tree.
    FieldReader(const nlohmann::json& object, Node& node, std::string file, std::string jsonPath,
                ReferenceQueue* refs = nullptr);

    Node& GetNode() const { return mNode; }
    const std::string& File() const { return mFile; }
    const std::string& JsonPath() const { return mJsonPath; }
    // "file: /json/path/field". `field` may go deeper ("mPoints/1"); escape odd keys with
    // JsonPointerToken.
    std::string Location(std::string_view field = {}) const;
    bool Has(std::string_view name) const;

    // Plain values; absent gives the default quietly, a wrong type logs and gives the default.
    float ReadFloat(std::string_view name, float def = 0.0f);
    double ReadDouble(std::string_view name, double def = 0.0);
    int ReadInt(std::string_view name, int def = 0);
    bool ReadBool(std::string_view name, bool def = false);
    std::string ReadString(std::string_view name, std::string_view def = {});
    glm::vec2 ReadVec2(std::string_view name, glm::vec2 def = glm::vec2(0.0f));
    glm::vec3 ReadVec3(std::string_view name, glm::vec3 def = glm::vec3(0.0f));
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    glm::vec4 ReadColor(std::string_view name, glm::vec4 def = glm::vec4(1.0f));
    // [x, y, z] Euler degrees (see Node.h) or a quaternion [x, y, z, w].
    glm::quat ReadRotation(std::string_view name, glm::quat def = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    std::vector<float> ReadFloatList(std::string_view name);
    std::vector<int> ReadIntList(std::string_view name);
    std::vector<std::string> ReadStringList(std::string_view name);
    // An enumeration given by name (one of `names`, matched exactly) or by its index.
    int ReadChoice(std::string_view name, std::initializer_list<std::string_view> names, int def);
    // The raw JSON of a field for structures the reader does not know (null when absent);
    // marks it as read. Report its problems with Error(Location(...)).
    const nlohmann::json* ReadRaw(std::string_view name);

    // References (see the file comment). The field is written when the tree is complete.
    void ReadNodeRef(std::string_view name, Node*& out);
    void ReadNodeRefList(std::string_view name, std::vector<Node*>& out);
    template <class T> void ReadComponentRef(std::string_view name, T*& out) {
        QueueRef(name, -1, [&out](Node* n) { out = n ? n->template GetComponent<T>() : nullptr; return !n || out; },
                 ComponentTypeLabel(typeid(T).name()));
    }
    template <class T> void ReadComponentRefList(std::string_view name, std::vector<T*>& out) {
        out.clear();
        int count = RefListSize(name);
        out.assign(count > 0 ? count : 0, nullptr);
        for (int i = 0; i < count; ++i)
            QueueRef(name, i, [&out, i](Node* n) { out[i] = n ? n->template GetComponent<T>() : nullptr; return !n || out[i]; },
                     ComponentTypeLabel(typeid(T).name()));
    }

    // Logs an error / warning at "file: /json/path/field: message".
    void Error(std::string_view field, std::string_view message);
    void Warning(std::string_view field, std::string_view message);
    int ErrorCount() const { return mErrors; }

    // Warns about fields that no Read call asked for ("type" and "enabled" are the builder's).
    void ReportUnread();

private:
    const nlohmann::json* Field(std::string_view name);
    void QueueRef(std::string_view name, int index, std::function<bool(Node*)> bind, std::string what);
    int RefListSize(std::string_view name);

    const nlohmann::json& mObject;
    Node& mNode;
    std::string mFile;
    std::string mJsonPath;
    ReferenceQueue* mRefs;
    std::vector<const std::string*> mRead;  // keys of mObject asked for
    int mErrors = 0;
};

// Escapes one JSON pointer token ('~' -> "~0", '/' -> "~1").
std::string JsonPointerToken(std::string_view key);

}  // namespace platform


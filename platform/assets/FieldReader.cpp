/*
 * Reads typed fields from one JSON object and reports problems with file and path. The Read
 * methods fetch through Field, which notes each key it finds so that ReportUnread can later warn
 * about the rest. Wrong types are logged, counted in mErrors and replaced by the default, so one
 * bad field doesn't stop the load. Node references go through QueueRef into a ReferenceQueue,
 * whose Resolve looks up the paths and calls the stored bind functions, or they are resolved at
 * once when the reader has no queue.
 */
#include "platform/assets/FieldReader.h"

#include "platform/Log.h"
#include "platform/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <cmath>

namespace platform {

using nlohmann::json;

// Turns a compiler type name into a short label: a type that demangles to "platform::Animator"
// becomes "component Animator". If demangling fails, the raw name is used.
std::string ComponentTypeLabel(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // name. Freeing null is allowed.
    std::free(plain);
    size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return "component " + name;
}

// Escapes a key for use in a JSON pointer, so a slash in it isn't taken for a path separator:
// "a/b~c" becomes "a~1b~0c".
std::string JsonPointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// ---- ReferenceQueue ---------------------------------------------------------------------

void ReferenceQueue::Add(std::string location, std::string targetPath, std::function<bool(Node*)> bind,
                         std::string what) {
    mRefs.push_back({std::move(location), std::move(targetPath), std::move(bind), std::move(what)});
}

// Binds every queued reference and returns the number of failures. It should run once the target
// nodes exist, since paths are looked up from `root` here.
int ReferenceQueue::Resolve(Node& root) {
    int errors = 0;
    for (auto& ref : mRefs) {
        Node* target = nullptr;
        // "." stands for the root itself. An empty path leaves the target null, and the bind
        // function decides whether that is acceptable.
        if (ref.target == ".") target = &root;
        else if (!ref.target.empty()) target = root.Find(ref.target);
        if (!ref.target.empty() && !target) {
            Log::Error(fmt::format("{}: no node at path '{}'", ref.location, ref.target));
            ++errors;
            // The bind function still runs, so the receiver is set for a missing node. Its result
            // is ignored because the error is already counted.
            ref.bind(nullptr);
            continue;
        }
        if (!ref.bind(target)) {
            Log::Error(fmt::format("{}: node '{}' has no {}", ref.location, ref.target, ref.what));
            ++errors;
        }
    }
    // Emptying the queue keeps a second Resolve from binding the same references again.
    mRefs.clear();
    return errors;
}

// ---- FieldReader ------------------------------------------------------------------------

FieldReader::FieldReader(const json& object, Node& node, std::string file, std::string jsonPath,
                         ReferenceQueue* refs)
    : mObject(object), mNode(node), mFile(std::move(file)), mJsonPath(std::move(jsonPath)), mRefs(refs) {}

// For file "a.json", path "/components/0" and field "speed" this gives "a.json:
// /components/0/speed".
std::string FieldReader::Location(std::string_view field) const {
    if (field.empty()) return fmt::format("{}: {}", mFile, mJsonPath.empty() ? "/" : mJsonPath);
    return fmt::format("{}: {}/{}", mFile, mJsonPath, field);
}

// Treats null as absent, as Field does, but doesn't mark the key as read. A field that is only
// tested here is still reported by ReportUnread.
bool FieldReader::Has(std::string_view name) const {
    if (!mObject.is_object()) return false;
    auto it = mObject.find(name);
    return it != mObject.end() && !it->is_null();
}

const json* FieldReader::Field(std::string_view name) {
    if (!mObject.is_object()) return nullptr;
    auto it = mObject.find(name);
    if (it == mObject.end()) return nullptr;
    // Marked before the null test, so a known field set to null takes its default without an
    // "unknown field" warning. The address of the key is stored, so the JSON object must stay
    // unchanged until ReportUnread.
    mRead.push_back(&it.key());
    if (it->is_null()) return nullptr;
    return &*it;
}

void FieldReader::Error(std::string_view field, std::string_view message) {
    Log::Error(fmt::format("{}: {}", Location(field), message));
    ++mErrors;
}

void FieldReader::Warning(std::string_view field, std::string_view message) {
    Log::Warning(fmt::format("{}: {}", Location(field), message));
}

float FieldReader::ReadFloat(std::string_view name, float def) { return static_cast<float>(ReadDouble(name, def)); }

double FieldReader::ReadDouble(std::string_view name, double def) {
    const json* v = Field(name);
    if (!v) return def;
    if (!v->is_number()) {
        Error(name, "expected a number");
        return def;
    }
    return v->get<double>();
}

int FieldReader::ReadInt(std::string_view name, int def) {
    const json* v = Field(name);
    if (!v) return def;
    if (v->is_number_integer()) return v->get<int>();
    if (v->is_number_float()) {
        double d = v->get<double>();
        // Accepts whole numbers written as floats: 3.0 gives 3, while 3.5 is an error. The limit
        // keeps the cast within the range of a 32-bit int.
        if (std::floor(d) == d && std::fabs(d) < 2e9) return static_cast<int>(d);
    }
    Error(name, "expected a whole number");
    return def;
}

bool FieldReader::ReadBool(std::string_view name, bool def) {
    const json* v = Field(name);
    if (!v) return def;
    if (!v->is_boolean()) {
        Error(name, "expected true or false");
        return def;
    }
    return v->get<bool>();
}

std::string FieldReader::ReadString(std::string_view name, std::string_view def) {
    const json* v = Field(name);
    if (!v) return std::string(def);
    if (!v->is_string()) {
        Error(name, "expected a string");
        return std::string(def);
    }
    return v->get<std::string>();
}

namespace {
// Fills `out` with `n` numbers from a JSON array; false when it is not such an array.
bool Numbers(const json& v, size_t n, float* out) {
    // The length must match exactly, which lets callers tell a list of three from a list of four.
    // After a failure `out` may be partly filled and should not be used.
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Returns 0 to 15 for either letter case, or -1 for anything else: 'f' and 'F' both give 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

glm::vec2 FieldReader::ReadVec2(std::string_view name, glm::vec2 def) {
    const json* v = Field(name);
    if (!v) return def;
    float f[2];
    if (!Numbers(*v, 2, f)) {
        Error(name, "expected [x, y]");
        return def;
    }
    return {f[0], f[1]};
}

glm::vec3 FieldReader::ReadVec3(std::string_view name, glm::vec3 def) {
    const json* v = Field(name);
    if (!v) return def;
    float f[3];
    if (!Numbers(*v, 3, f)) {
        Error(name, "expected [x, y, z]");
        return def;
    }
    return {f[0], f[1], f[2]};
}

glm::vec4 FieldReader::ReadColor(std::string_view name, glm::vec4 def) {
    const json* v = Field(name);
    if (!v) return def;
    float f[4] = {0, 0, 0, 1};
    // A list without alpha is opaque. List values are taken as they are, while hex pairs are
    // scaled from 0-255 to 0-1.
    if (Numbers(*v, 4, f) || Numbers(*v, 3, f)) return {f[0], f[1], f[2], v->size() == 4 ? f[3] : 1.0f};
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // Each step reads one pair after the '#'. "#FF8000" gives 255, 128 and 0, so about (1,
            // 0.502, 0), and alpha keeps its 1; nine characters add a fourth pair for alpha.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = s.size() > i + 2 ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) ok = false;
                else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
    }
    Error(name, "expected [r, g, b(, a)] or \"#RRGGBB(AA)\"");
    return def;
}

glm::quat FieldReader::ReadRotation(std::string_view name, glm::quat def) {
    const json* v = Field(name);
    if (!v) return def;
    float f[4];
    // Three numbers are Euler degrees and four are a quaternion; the length of the list decides.
    if (Numbers(*v, 3, f)) return EulerRotation({f[0], f[1], f[2]});
    if (Numbers(*v, 4, f)) {
        // The JSON order is x, y, z, w, but the glm constructor takes w first.
        glm::quat q(f[3], f[0], f[1], f[2]);
        // A quaternion of almost zero length has no direction to normalise, so it falls through to
        // the error.
        if (glm::length(q) > 1e-6f) return glm::normalize(q);
    }
    Error(name, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    return def;
}

// Bad entries are reported and skipped, so the result can be shorter than the JSON list and later
// values move up: [1, "x", 3] gives {1, 3}.
std::vector<float> FieldReader::ReadFloatList(std::string_view name) {
    std::vector<float> out;
    const json* v = Field(name);
    if (!v) return out;
    if (!v->is_array()) {
        Error(name, "expected a list of numbers");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number()) {
            Error(fmt::format("{}/{}", name, i), "expected a number");
            continue;
        }
        out.push_back((*v)[i].get<float>());
    }
    return out;
}

std::vector<int> FieldReader::ReadIntList(std::string_view name) {
    std::vector<int> out;
    const json* v = Field(name);
    if (!v) return out;
    if (!v->is_array()) {
        Error(name, "expected a list of whole numbers");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number_integer()) {
            Error(fmt::format("{}/{}", name, i), "expected a whole number");
            continue;
        }
        out.push_back((*v)[i].get<int>());
    }
    return out;
}

std::vector<std::string> FieldReader::ReadStringList(std::string_view name) {
    std::vector<std::string> out;
    const json* v = Field(name);
    if (!v) return out;
    if (!v->is_array()) {
        Error(name, "expected a list of strings");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            Error(fmt::format("{}/{}", name, i), "expected a string");
            continue;
        }
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

// Accepts a name or its zero-based position in `names`, and returns the position. The order of
// `names` must therefore match the values the caller maps it to.
int FieldReader::ReadChoice(std::string_view name, std::initializer_list<std::string_view> names, int def) {
    const json* v = Field(name);
    if (!v) return def;
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        int i = 0;
        for (std::string_view n : names) {
            if (n == s) return i;
            ++i;
        }
    } else if (v->is_number_integer()) {
        int i = v->get<int>();
        if (i >= 0 && i < static_cast<int>(names.size())) return i;
    }
    std::string all;
    for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    Error(name, fmt::format("unknown value {} (expected one of {})", v->dump(), all));
    return def;
}

const json* FieldReader::ReadRaw(std::string_view name) { return Field(name); }

// A negative index reads the field itself as a path; otherwise it picks one entry of a list field
// and adds the index to the reported location. An absent or null value returns without calling
// `bind`, so the receiver keeps what it had.
void FieldReader::QueueRef(std::string_view name, int index, std::function<bool(Node*)> bind, std::string what) {
    const json* v = Field(name);
    std::string field(name);
    if (v && index >= 0) {
        v = v->is_array() && index < static_cast<int>(v->size()) ? &(*v)[index] : nullptr;
        field += fmt::format("/{}", index);
    }
    if (!v || v->is_null()) return;
    if (!v->is_string()) {
        Error(field, "expected a node path");
        return;
    }
    std::string path = v->get<std::string>();
    // With a shared queue the lookup is left to whoever calls Resolve, and failures count there,
    // not in this reader's mErrors.
    if (mRefs) {
        mRefs->Add(Location(field), std::move(path), std::move(bind), std::move(what));
        return;
    }
    // Without a queue the path is resolved now, from the topmost ancestor below the scene root, so
    // the target must already exist.
    Node* top = &mNode;
    while (top->Parent() && !top->Parent()->IsSceneRoot()) top = top->Parent();
    ReferenceQueue now;
    now.Add(Location(field), std::move(path), std::move(bind), std::move(what));
    mErrors += now.Resolve(*top);
}

int FieldReader::RefListSize(std::string_view name) {
    const json* v = Field(name);
    if (!v) return 0;
    if (!v->is_array()) {
        Error(name, "expected a list of node paths");
        return 0;
    }
    return static_cast<int>(v->size());
}

void FieldReader::ReadNodeRef(std::string_view name, Node*& out) {
    // `out` is captured by reference and may be written only when the queue is resolved, so it has
    // to stay at the same address until then.
    QueueRef(name, -1, [&out](Node* n) { out = n; return true; }, "node");
}

void FieldReader::ReadNodeRefList(std::string_view name, std::vector<Node*>& out) {
    int count = RefListSize(name);
    // Sized before queueing, because the bind functions write by index. Entry i of the JSON list
    // lands in out[i], null entries stay null, and the vector must not shrink before the
    // references are resolved.
    out.assign(count > 0 ? count : 0, nullptr);
    for (int i = 0; i < count; ++i) QueueRef(name, i, [&out, i](Node* n) { out[i] = n; return true; }, "node");
}

// Call it after all reads, or fields still to be read are reported as unknown.
void FieldReader::ReportUnread() {
    if (!mObject.is_object()) return;
    for (auto it = mObject.begin(); it != mObject.end(); ++it) {
        const std::string& key = it.key();
        // These two keys are exempt from the warning, whether or not they were read through this
        // reader.
        if (key == "type" || key == "enabled") continue;
        // Compares key addresses, not text, which works because Field stored the addresses of keys
        // in this same object.
        if (std::find(mRead.begin(), mRead.end(), &key) == mRead.end()) Warning(key, "unknown field");
    }
}

}  // namespace platform

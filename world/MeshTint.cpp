/*
 * Reads a list of paths and colours from the template, then sets those colours on the meshes
 * found. Reading must come before waking, because Awake applies whatever entries are held at that
 * time.
 */
#include "world/MeshTint.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/assets/FieldReader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

void MeshTint::Read(platform::FieldReader& r) {
    mEntries.clear();
    // Kept as text because Apply reports its errors later, without the reader.
    mLocation = r.Location("colors");
    const nlohmann::json* list = r.ReadRaw("colors");
    if (!list) return;
    if (!list->is_array()) {
        r.Error("colors", "expected a list of {path, color}");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        const std::string at = r.JsonPath() + "/colors/" + std::to_string(i);
        if (!item.is_object()) {
            platform::Log::Error(fmt::format("{0}: {1}: expected {{path, color}}", r.File(), at));
            // One malformed item is logged and skipped; the rest of the list still counts.
            continue;
        }
        platform::FieldReader sub(item, r.GetNode(), r.File(), at);
        Entry e;
        e.path = sub.ReadString("path");
        // An entry without a colour keeps the default, white.
        e.color = sub.ReadColor("color", e.color);
        sub.ReportUnread();
        mEntries.push_back(std::move(e));
    }
}

void MeshTint::Apply() {
    for (const Entry& e : mEntries) {
        platform::Node* target = (e.path.empty() || e.path == ".") ? node() : node()->Find(e.path);
        platform::MeshRenderer* mesh = target ? target->GetComponent<platform::MeshRenderer>() : nullptr;
        if (!mesh) {
            platform::Log::Error(fmt::format("{0}: no mesh at '{1}'", mLocation, e.path));
            // A wrong path costs only its own entry; later meshes are still coloured.
            continue;
        }
        mesh->SetColor(e.color);
    }
}

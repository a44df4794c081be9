/*
 * Finds an icon row by its kind: the first lookup scans cacheMap, later ones use the type2Icons
 * map, and SpriteOf turns the row found into a picture path.
 */
#include "framework/RefIcon.h"

#include "platform/GlobalReset.h"

#include "framework/ProjectRes.h"

void RefIcon::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    RefIconType = GetEnum<::RefIconType>("RefIconType", kRefIconTypeNames);
    IconStr = GetString("IconStr");
}

const RefIcon* RefIcon::GetRefByType(::RefIconType iconType) {
    if (auto it = type2Icons.find(iconType); it != type2Icons.end()) return it->second;
    for (const auto& entry : cacheMap) {
        if (entry.row->RefIconType == iconType) {
            type2Icons[iconType] = entry.row.get();
            // The map holds raw pointers to rows owned by cacheMap, so it must be emptied when
            // that data is reset.
            platform::GlobalReset::Register(platform::ResetPhase::Data, &type2Icons, [] { ClearTypeCache(); });
            return entry.row.get();
        }
    }
    return nullptr;
}

std::string RefIcon::SpriteOf(::RefIconType iconType) {
    const RefIcon* row = GetRefByType(iconType);
    return row ? ProjectRes::Path(row->ProjectIconPath()) : std::string();
}

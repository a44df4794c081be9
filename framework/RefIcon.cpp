#include "framework/RefIcon.h"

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
            return entry.row.get();
        }
    }
    return nullptr;
}

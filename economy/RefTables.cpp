#include "economy/RefFactory.h"
#include "economy/RefFloor.h"

#include "platform/Log.h"

const RefFactory* RefFactory::GetRef(int facID) {
    // The factory lookup names itself differently from the other tables in its log line.
    const RefFactory* row = cacheMap.Find(facID);
    if (!row) platform::Log::Error("error RefMap key:" + std::to_string(facID));
    return row;
}

void RefFactory::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    PrefabName = GetString("PrefabName");
    mFactoryType = GetEnum<FactoryType>("FactoryType", kFactoryTypeNames);
    UnlockCost = GetFloat("UnlockCost");
}

void RefFloor::LoadByLine(const RefCellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    FloorNum = GetInt("FloorNum");
    // Whole minutes: read as an integer, kept as a float.
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));
    Prefab = GetString("Prefab");
    UIPrefab = GetString("UIPrefab");
    HeroPrefab = GetString("HeroPrefab");
}

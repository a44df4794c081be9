#pragma once
// One row of the floor table (Refdata/Floor). Floor ids run over the whole table, so a
// floor's id also sets its price scale (tenfold per id).

#include <cstdint>
#include <string>

#include "framework/RefBase.h"

class RefFloor : public RefBase {
public:
    static inline RefTable<int, RefFloor> cacheMap{"RefFloor"};
    // The row, or null after "error RefFloor key:<id>".
    static const RefFloor* GetRef(int itemID) { return cacheMap.GetRef(itemID); }

    std::string GetFirstKeyName() const override { return "FloorID"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int32_t FloorID = 0;
    int32_t Factory = 0;      // owning factory id
    int32_t FloorNum = 0;     // position in the factory, from 1 at the bottom
    float UnlockTime = 0.0f;  // whole minutes to wait after buying; 0 opens at once
    std::string Prefab;       // template under "Floor/"
    std::string UIPrefab;     // product and new-floor picture template under "Floor/"
    std::string HeroPrefab;   // hero template under "Hero/"
};

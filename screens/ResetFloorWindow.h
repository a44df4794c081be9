#pragma once
// The prestige reset of a floor at the top level: the stage now and next, the profit gained,
// and a reset paid by a rewarded advertisement (the model resets the floor on the
// UIEventPrestigeUpgrade it then receives).

#include <string>
#include <vector>

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Image;
class Text;
}
class KxButton;

class ResetFloorArtWin : public BaseArtWin {
public:
    std::vector<std::string> mLevelSprites;  // one picture per prestige stage, from stage 0
    platform::Text* txtCurStage = nullptr;
    platform::Text* txtNextStage = nullptr;
    platform::Text* txtProfit = nullptr;
    platform::Image* imgIcon = nullptr;
    KxButton* btnClose = nullptr;
    KxButton* btnReset = nullptr;

    static void Read(ResetFloorArtWin& a, platform::FieldReader& r);

protected:
    void Bind(ArtBinder& b) override;
};

class ResetFloorWindow : public BaseWindowWrapper<ResetFloorWindow> {
public:
    static constexpr const char* kTypeName = "ResetFloorWindow";

    ResetFloorArtWin* mResetFloorArtWin = nullptr;
    int mFactoryID = 0;
    int mFloorID = 0;
    int mPrestigeLv = 0;
    double mPrestigeProfit = 0.0;

    void InitCtrl() override;
    void SetData(int factoryID, int floorID, int prestigeLV, double prestigeProfit);
    void OnResetClick();
    // (profit - 1) as a whole percentage: 0.5 gives "50%"; ProfitText is the English line.
    static constexpr const char* kProfitTerm = "Profit + {0}";
    static std::string ProfitPercent(double prestigeProfit);
    static std::string ProfitText(double prestigeProfit);
};

#pragma once
// Bindings of the three advertisement buttons (see FreeBtn.h, ConditionBtn.h, AdTicketBtn.h).
// Optional widgets may be missing from a template; the models skip them.

#include "ui/BaseArtWin.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;

class FreeBtnArtView : public BaseArtView {
public:
    KxButton* btnMain = nullptr;
    platform::Text* txtSubDesc = nullptr;  // optional
    platform::Text* txtCost = nullptr;
    platform::Node* goADInfo = nullptr;
    KxButton* btnAD = nullptr;             // goADInfo's own button, beside btnMain
    platform::Text* txtAdDesc = nullptr;   // optional

protected:
    void Bind(ArtBinder& b) override;
};

class ConditionBtnArtView : public BaseArtView {
public:
    KxButton* btnMain = nullptr;
    platform::Text* txtReward = nullptr;       // optional
    platform::Image* imgRewardType = nullptr;  // optional
    platform::Node* goADInfo = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class AdTicketBtnArtView : public BaseArtView {
public:
    KxButton* mBtnMain = nullptr;
    platform::Node* mGoADInfo = nullptr;
    platform::Node* mGoTicketInfo = nullptr;
    platform::Text* mTxtTicket = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

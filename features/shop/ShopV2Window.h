#pragma once
// The shop window, reached from the main window's shop button: the time warps (coins worth
// minutes or hours of income) and the profit boosts, each in its own section.
//
// Each section shows its items on views made from its item template (the hidden node in the
// window marks where the first one sits; more are built from the same template file below
// it). A view shows what the item gives, its price (diamonds, an advertisement or free) and
// what is left of its daily limit. Coins and diamonds bought fly to the currency bar when
// the purchase has succeeded (an advertisement may still be running when the button is let
// go, or be abandoned).

#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class FieldReader;
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;
class ShopItemInfo;
class LGEventShopBuyItem;
class LGDiamondOptChange;

class ShopItemArtView : public BaseArtView {
public:
    platform::Text* txtTitle = nullptr;
    platform::Image* imgIcon = nullptr;
    platform::Text* txtMul = nullptr;
    KxButton* button = nullptr;
    platform::Text* txtCost = nullptr;
    // The price's look by kind of payment, and what is left today (all optional).
    platform::Node* goCostDiamond = nullptr;
    platform::Node* goCostAD = nullptr;
    platform::Node* goCostFree = nullptr;
    platform::Node* goLimit = nullptr;
    platform::Text* txtLimit = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class ShopArtWin : public BaseArtWin {
public:
    KxButton* btnClose = nullptr;
    platform::Text* txtTimeTitle = nullptr;
    ShopItemArtView* timeItem = nullptr;
    platform::Text* txtBoostTitle = nullptr;
    ShopItemArtView* boostItem = nullptr;
    platform::Text* txtDiamond = nullptr;  // optional: the player's diamonds
    // Designer data: the item templates more views are built from, and the distance
    // between two views of a section.
    std::string mTimeItemTemplate = "Stackworks/UI/ShopTimeItem";
    std::string mBoostItemTemplate = "Stackworks/UI/ShopBoostItem";
    float mItemSpacing = 124.0f;

    static void Read(ShopArtWin& a, platform::FieldReader& r);

protected:
    void Bind(ArtBinder& b) override;
};

// One item on screen. Not a component: the window owns it, its widgets live in the window.
class ShopItemView {
public:
    explicit ShopItemView(ShopItemArtView* art);

    void SetData(ShopItemInfo* info);
    void ClearData();
    void OnClick();

    ShopItemArtView* mArt = nullptr;
    ShopItemInfo* mShopItemInfo = nullptr;

private:
    platform::Subscription mClick;
};

class ShopV2Window : public BaseWindowWrapper<ShopV2Window> {
public:
    static constexpr const char* kTypeName = "ShopV2Window";

    ShopArtWin* mShopArtWin = nullptr;
    std::vector<std::unique_ptr<ShopItemView>> mTimeViewList;
    std::vector<std::unique_ptr<ShopItemView>> mBoostViewList;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();

    // The view showing an item, or null.
    ShopItemView* ViewOf(int itemId) const;

private:
    void SetData(const std::vector<ShopItemInfo*>& infos, ShopItemArtView* tpl, const std::string& tplPath,
                 std::vector<std::unique_ptr<ShopItemView>>& list);
    void Refresh();
    void RefreshDiamonds();
    void OnBuyItem(const LGEventShopBuyItem& e);
    void OnDiamondOpt(const LGDiamondOptChange& e);

    platform::Subscriptions mSubs;
};

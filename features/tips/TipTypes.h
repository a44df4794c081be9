#pragma once
// The kinds of tips and their table rows.

#include <array>
#include <string>

#include "framework/RefBase.h"

enum class TipType { Guide = 0, News = 1, Gift = 2 };
enum class TipGiftType { None = 0, Cash = 1, GoldProduct = 2 };
enum class TipGuideType { Research = 0, Achievement = 1, Mission = 2, Shop = 3, Spin = 4 };

inline constexpr std::array<RefEnumMember, 3> kTipGiftTypeNames{{{"None", 0}, {"Cash", 1}, {"GoldProduct", 2}}};
inline constexpr std::array<RefEnumMember, 5> kTipGuideTypeNames{
    {{"Research", 0}, {"Achievement", 1}, {"Mission", 2}, {"Shop", 3}, {"Spin", 4}}};

// A gift tip: cash, or a gold product to sell. Desc is a localization term.
class RefTipGift : public RefBase {
public:
    static inline RefTable<int, RefTipGift> cacheMap{"RefTipGift"};
    static const RefTipGift* GetRef(int index) { return cacheMap.GetRef(index); }
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    ::TipGiftType TipGiftType = ::TipGiftType::None;
    std::string IconStr;
    std::string Desc;
};

// A guide tip pointing at a feature; Time is the least game time, in seconds, between two
// tips of one guide type. Desc is a localization term.
class RefTipGuide : public RefBase {
public:
    static inline RefTable<int, RefTipGuide> cacheMap{"RefTipGuide"};
    static const RefTipGuide* GetRef(int index) { return cacheMap.GetRef(index); }
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    ::TipGuideType TipGuideType = ::TipGuideType::Research;
    std::string IconStr;
    std::string TitleIconStr;
    std::string Desc;
    float Time = 0.0f;
};

// A news tip (nothing offers one in this game). Title and Desc are localization terms.
class RefTipNew : public RefBase {
public:
    static inline RefTable<int, RefTipNew> cacheMap{"RefTipNew"};
    static const RefTipNew* GetRef(int index) { return cacheMap.GetRef(index); }
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override;

    int Index = 0;
    std::string Title;
    std::string IconStr;
    std::string Desc;
};

/*
 * Maps enum values to fixed names, falling back to the number for values outside the list. Buff
 * names become part of store keys, so changing a returned string would leave existing saved
 * entries unread.
 */
#include <string>

#include "economy/BuffTypes.h"
#include "economy/CurrencyType.h"

std::string CurrencyTypeName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coin: return "Coin";
        case CurrencyType::Diamond: return "Diamond";
        case CurrencyType::Biz: return "Biz";
        case CurrencyType::Prestige: return "Prestige";
        case CurrencyType::A: return "A";
        case CurrencyType::B: return "B";
        case CurrencyType::C: return "C";
        case CurrencyType::D: return "D";
    }
    // There is no default case above, which lets a compiler warn when a new member has no name
    // yet.
    return std::to_string(static_cast<int32_t>(type));
}

std::string BuffTypeName(BuffType type) {
    switch (type) {
        case BuffType::Profit_2: return "Profit_2";
        case BuffType::Profit_5: return "Profit_5";
    }
    // A value outside the enum still gets a distinct name: 7 gives "7", and its buff would use the
    // key "Buff_7_EndTime".
    return std::to_string(static_cast<int32_t>(type));
}

std::string ProfitTypeName(ProfitType type) {
    switch (type) {
        case ProfitType::ConveyorSpeed: return "ConveyorSpeed";
        case ProfitType::ProductPrice: return "ProductPrice";
        case ProfitType::Revenue: return "Revenue";
        case ProfitType::GoldProduct: return "GoldProduct";
        case ProfitType::AutoCollectTime: return "AutoCollectTime";
        case ProfitType::BoostTime: return "BoostTime";
        case ProfitType::ResearchCost: return "ResearchCost";
        case ProfitType::FreeCash: return "FreeCash";
    }
    return std::to_string(static_cast<int32_t>(type));
}

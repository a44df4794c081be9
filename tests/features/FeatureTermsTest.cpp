// Every text the shop and the wheel show through a term is a term the game ships, in every
// language: the window templates' terms and the shop table's descriptions.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/shop/ShopFeature.h"
#include "features/spin/SpinFeature.h"
#include "framework/D2TableMgr.h"
#include "platform/Localization.h"
#include "platform/assets/Resources.h"

namespace {

void CollectTerms(const UiTpl::Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("term"); it != j.end() && it->is_string()) out.push_back(it->get<std::string>());
        for (const auto& [key, value] : j.items()) CollectTerms(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectTerms(value, out);
    }
}

TEST(FeatureTerms, TheShopAndTheWheelShowOnlyShippedTerms) {
    platform::Localization loc;
    ASSERT_TRUE(loc.LoadFromAssets("Stackworks"));
    std::vector<UiTpl::TemplateSpec> templates;
    AddShopTemplates(templates);
    AddSpinTemplates(templates);
    std::vector<std::string> terms;
    for (const auto& t : templates) CollectTerms(t.build(), terms);
    EXPECT_GE(terms.size(), 8u);
    // The shop's descriptions are terms too.
    auto text = platform::Resources::LoadText("refdata/shop");
    ASSERT_TRUE(text);
    const RefParsedTable shop = D2TableMgr::LoadTableByText("shop", *text);
    ASSERT_FALSE(shop.rows.empty());
    for (const auto& row : shop.rows) terms.push_back(*row.cells.Find("Desc"));
    for (const std::string& term : terms) {
        SCOPED_TRACE(term);
        for (const std::string& language : loc.Languages()) {
            std::string translated;
            EXPECT_TRUE(loc.TryGet(term, language, translated)) << language;
        }
    }
}

}  // namespace

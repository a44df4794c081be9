#pragma once
// What a player would see clipped: every text of the interface laid out in the game's font
// (the same face and the same LayoutText the renderer uses), reported when it does not fit
// its rect even at its smallest size.
//
//   TextFitCheck fit;
//   ASSERT_TRUE(fit.Load());
//   EXPECT_EQ(fit.Clipped(scene), std::vector<std::string>{});

#include <string>
#include <vector>

#include <fmt/format.h>

#include "backends/fonts/FontFace.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

class TextFitCheck {
public:
    bool Load() { return mFace.Load(backends::GameFontFiles(platform::Resources::Root())); }

    // "<node path>: "<text>" needs W x H at size S, has w x h" for each text that does not fit.
    std::vector<std::string> Clipped(platform::Scene& scene, glm::vec2 screen = {750, 1334}) {
        mLayout.Run(scene, screen);
        platform::BuildUiDrawList(mLayout, mItems);
        std::vector<std::string> out;
        mChecked = 0;
        for (const platform::UiDrawItem& item : mItems) {
            if (item.kind != platform::UiDrawItem::Kind::Text) continue;
            ++mChecked;
            const glm::vec2 box = item.rect.max - item.rect.min;
            const platform::TextLayoutResult r =
                platform::LayoutText(mFace, item.text, item.fontSize, box, {item.wrap, item.minFontSize});
            if (r.fits) continue;
            out.push_back(fmt::format("{0}: \"{1}\" needs {2:.0f} x {3:.0f} at size {4:.0f}, has {5:.0f} x {6:.0f}",
                                      item.node ? item.node->Path() : "?", item.text, r.width, r.height, r.fontSize,
                                      box.x, box.y));
        }
        return out;
    }

    const platform::FontMetrics& Metrics() const { return mFace; }
    // Texts the last Clipped() looked at.
    int Checked() const { return mChecked; }

private:
    backends::FontFace mFace;
    platform::UiLayout mLayout;
    std::vector<platform::UiDrawItem> mItems;
    int mChecked = 0;
};

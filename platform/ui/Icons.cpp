/*
 * Joins the icon glyphs into one string; a glyph added to the header must be added to this list
 * too, or the renderer will not bake it.
 */
#include "platform/ui/Icons.h"

namespace platform::icons {

std::string All() {
    std::string all;
    for (const char* g : {kCoin, kDiamond, kClose, kLeft, kRight, kAdVideo, kPlay, kShop, kLabs, kTrophy, kTasks,
                          kSettings, kBolt, kClock, kStar, kGift, kLock, kUp, kMagnet, kChart, kRefresh, kSpin,
                          kCheck, kBan, kForward, kIndustry, kRocket, kHand, kGlobe, kMobile, kHeart, kBriefcase,
                          kInfo, kUser, kCube})
        all += g;
    return all;
}

}  // namespace platform::icons

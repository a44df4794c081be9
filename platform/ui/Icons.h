#pragma once
// The interface's icon set: glyphs of the icon font (Font Awesome 4.7 from Debian's
// fonts-font-awesome), drawn from the same glyph atlas as the texts, so an icon costs no
// extra texture or draw call. An icon is an `Icon` component (a Text whose string is the
// glyph); the kit places them (ui/UiTemplateBuilder). The renderer bakes exactly the glyphs
// listed in All().

#include <string>

namespace platform::icons {

// UTF-8 of single private-use code points of the icon font.
inline constexpr const char* kCoin = "\xef\x85\x95";        // U+F155 dollar
inline constexpr const char* kDiamond = "\xef\x88\x99";     // U+F219 diamond
inline constexpr const char* kClose = "\xef\x80\x8d";       // U+F00D times
inline constexpr const char* kLeft = "\xef\x81\x93";        // U+F053 chevron-left
inline constexpr const char* kRight = "\xef\x81\x94";       // U+F054 chevron-right
inline constexpr const char* kAdVideo = "\xef\x80\xbd";     // U+F03D video-camera
inline constexpr const char* kPlay = "\xef\x85\x84";        // U+F144 play-circle
inline constexpr const char* kShop = "\xef\x81\xba";        // U+F07A shopping-cart
inline constexpr const char* kLabs = "\xef\x83\x83";        // U+F0C3 flask
inline constexpr const char* kTrophy = "\xef\x82\x91";      // U+F091 trophy
inline constexpr const char* kTasks = "\xef\x82\xae";       // U+F0AE tasks
inline constexpr const char* kSettings = "\xef\x80\x93";    // U+F013 cog
inline constexpr const char* kBolt = "\xef\x83\xa7";        // U+F0E7 bolt
inline constexpr const char* kClock = "\xef\x80\x97";       // U+F017 clock-o
inline constexpr const char* kStar = "\xef\x80\x85";        // U+F005 star
inline constexpr const char* kGift = "\xef\x81\xab";        // U+F06B gift
inline constexpr const char* kLock = "\xef\x80\xa3";        // U+F023 lock
inline constexpr const char* kUp = "\xef\x81\xa2";          // U+F062 arrow-up
inline constexpr const char* kMagnet = "\xef\x81\xb6";      // U+F076 magnet
inline constexpr const char* kChart = "\xef\x88\x81";       // U+F201 line-chart
inline constexpr const char* kRefresh = "\xef\x80\xa1";     // U+F021 refresh
inline constexpr const char* kSpin = "\xef\x87\x8e";        // U+F1CE circle-o-notch
inline constexpr const char* kCheck = "\xef\x80\x8c";       // U+F00C check
inline constexpr const char* kBan = "\xef\x81\x9e";         // U+F05E ban (no ads)
inline constexpr const char* kForward = "\xef\x81\x8e";     // U+F04E forward (skip)
inline constexpr const char* kIndustry = "\xef\x89\xb5";    // U+F275 industry
inline constexpr const char* kRocket = "\xef\x84\xb5";      // U+F135 rocket
inline constexpr const char* kHand = "\xef\x82\xa6";        // U+F0A6 hand-o-up (tutorial)
inline constexpr const char* kGlobe = "\xef\x82\xac";       // U+F0AC globe (language)
inline constexpr const char* kMobile = "\xef\x84\x8b";      // U+F10B mobile (vibration)
inline constexpr const char* kHeart = "\xef\x80\x84";       // U+F004 heart
inline constexpr const char* kBriefcase = "\xef\x82\xb1";   // U+F0B1 briefcase (business)
inline constexpr const char* kInfo = "\xef\x84\xa9";        // U+F129 info
inline constexpr const char* kUser = "\xef\x80\x87";        // U+F007 user (hero)
inline constexpr const char* kCube = "\xef\x86\xb2";        // U+F1B2 cube (product)

// Every glyph above, one string (what the atlas bakes).
std::string All();

}  // namespace platform::icons

/*
 * Gives callers a compile-checked way to ask for localized text, so a mistyped accessor or
 * constant fails to build instead of reaching the lookup. Control takes one short path: an
 * accessor of ScriptLocalization passes the ScriptTerms constant of the same name to Get, which
 * asks platform::Loc() and hands back a string. Nothing is cached or stored here, so the calls
 * need no order among themselves. A term stands in three places, as a constant, as an entry of All
 * and as an accessor, and the three have to stay in step. Lasting changes belong in the term
 * table, since the script writes this code.
 */
#pragma once
// The game's localized texts by term. ScriptTerms holds each term key as a constant named
// after the key (characters that cannot stand in a name become "_"); ScriptLocalization
// returns the key's translation in the current language of platform::Loc(). Terms with
// "{0}" are format strings the caller fills in.
//
// Written by scripts/make-terms from assets/Stackworks/Localization/Terms.tsv.

#include <array>
#include <string>
#include <string_view>

#include "platform/Localization.h"

// Static constexpr members are implicitly inline, so many source files can include these
// definitions without clashing at link time. The views point at string literals and stay valid for
// the whole run, so they may be stored freely. The names must be unique after the replacement of
// characters: keys "Spin!" and "Spin?" would both become Spin_ and fail to compile as a
// redefinition. A key "All" would collide with the function All in the same way.
struct ScriptTerms {
    // The key here is the English sentence itself, with each space turned into an underscore in
    // the name. If a translation is missing and the lookup returns the term, as Get documents, the
    // player still sees readable English.
    static constexpr std::string_view A_new_product_line_is_open = "A new product line is open";
    // This key is an identifier rather than a sentence, so name and string are the same. A
    // fallback to the term would put the raw "Ach_Make" on the screen, which makes a missing
    // translation far more visible for keys of this kind than for the sentence keys.
    static constexpr std::string_view Ach_Make = "Ach_Make";
    static constexpr std::string_view Ach_MakeOnFloor = "Ach_MakeOnFloor";
    static constexpr std::string_view Ach_Reached = "Ach_Reached";
    static constexpr std::string_view Ach_TipFormat = "Ach_TipFormat";
    static constexpr std::string_view Achievements = "Achievements";
    static constexpr std::string_view Ad = "Ad";
    static constexpr std::string_view Add = "Add";
    // The replacement works character by character and does not merge neighbours. In "Add {0}
    // Diamond!" the space and the opening brace give two underscores, the digit stays, the closing
    // brace and the space give two more, and the exclamation mark gives the last one:
    // Add__0__Diamond_.
    static constexpr std::string_view Add__0__Diamond_ = "Add {0} Diamond!";
    static constexpr std::string_view Add__0__Level_Ball_ = "Add {0} Level Ball!";
    static constexpr std::string_view Already_active_ = "Already active!";
    static constexpr std::string_view App_Name = "App_Name";
    static constexpr std::string_view Auto_Collect = "Auto Collect";
    // The unit is part of the text, so the argument is a bare number of seconds: 30 gives "Auto
    // Collect For 30 Secs!". The shorter key "Auto Collect" just above is a separate term with its
    // own translation, not a prefix that this one reuses.
    static constexpr std::string_view Auto_Collect_For__0__Secs_ = "Auto Collect For {0} Secs!";
    // BALL and Ball are two terms. C++ names are case-sensitive, so both can stand side by side,
    // and each can have its own translation. The same holds for INCOME and Income, and for MAX and
    // Max; picking the wrong case compiles and quietly asks for the other text.
    static constexpr std::string_view BALL = "BALL";
    static constexpr std::string_view Ball = "Ball";
    static constexpr std::string_view Boost = "Boost";
    static constexpr std::string_view Builds_towers_while_you_sleep_ = "Builds towers while you sleep!";
    static constexpr std::string_view Buy_Fail_ = "Buy Fail!";
    static constexpr std::string_view Cash = "Cash";
    static constexpr std::string_view Claim = "Claim";
    static constexpr std::string_view Click_AD__0__Times = "Click AD {0} Times";
    static constexpr std::string_view Close = "Close";
    // The space and the opening bracket are two replaced characters, hence the double underscore
    // after Close, and the closing bracket gives the one at the end. No placeholder is involved,
    // although the name looks much like those that have one.
    static constexpr std::string_view Close__no_reward_ = "Close (no reward)";
    static constexpr std::string_view Closes_in__0__s = "Closes in {0} s";
    static constexpr std::string_view Collect = "Collect";
    static constexpr std::string_view Collect_Coins = "Collect Coins";
    static constexpr std::string_view Collect__0__coins = "Collect {0} coins";
    static constexpr std::string_view Come_back_tomorrow_ = "Come back tomorrow!";
    static constexpr std::string_view Common = "Common";
    static constexpr std::string_view Defeat_the_boss_and_open_its_chest = "Defeat the boss and open its chest";
    static constexpr std::string_view Defeat__0__bosses = "Defeat {0} bosses";
    static constexpr std::string_view Do_you_like_this_game_ = "Do you like this game?";
    static constexpr std::string_view ENTER_NEXT_WORLD_ = "ENTER NEXT WORLD!";
    static constexpr std::string_view Earn__0__cash = "Earn {0} cash";
    static constexpr std::string_view Enter_world__0_ = "Enter world {0}";
    static constexpr std::string_view Epic = "Epic";
    static constexpr std::string_view FREE = "FREE";
    // The amount is written in words inside the key, so there is nothing to fill in. If the
    // duration behind this label changes, the text does not follow; another term is needed. The
    // same goes for Five_minutes, Half_an_hour_of_income, Ten_minutes_of_income and
    // Two_hours_of_income.
    static constexpr std::string_view Fifteen_minutes = "Fifteen minutes";
    static constexpr std::string_view Five_minutes = "Five minutes";
    static constexpr std::string_view Forever = "Forever";
    static constexpr std::string_view Free_Cash = "Free Cash";
    static constexpr std::string_view GO = "GO";
    static constexpr std::string_view Get__0__Cash_ = "Get {0} Cash!";
    static constexpr std::string_view Goals = "Goals";
    // The guide keys run from 1 to 5 with no leading zero. Since the list is sorted by the
    // characters of the key, a "Guide_10" would land between Guide_1 and Guide_2, so the position
    // in the list is not a step number.
    static constexpr std::string_view Guide_1 = "Guide_1";
    static constexpr std::string_view Guide_2 = "Guide_2";
    static constexpr std::string_view Guide_3 = "Guide_3";
    static constexpr std::string_view Guide_4 = "Guide_4";
    static constexpr std::string_view Guide_5 = "Guide_5";
    static constexpr std::string_view Half_an_hour_of_income = "Half an hour of income";
    static constexpr std::string_view INCOME = "INCOME";
    static constexpr std::string_view Income = "Income";
    static constexpr std::string_view LV__0_ = "LV {0}";
    static constexpr std::string_view Labs = "Labs";
    static constexpr std::string_view Language = "Language";
    static constexpr std::string_view Legend = "Legend";
    // The three dots are three separate full stops in the key, which is why the name ends in three
    // underscores. A key typed with the single ellipsis character would be a different string and
    // would not match this term.
    static constexpr std::string_view Loading___ = "Loading...";
    static constexpr std::string_view Lucky_Wheel = "Lucky Wheel";
    static constexpr std::string_view MAX = "MAX";
    static constexpr std::string_view MERGE = "MERGE";
    static constexpr std::string_view Max = "Max";
    static constexpr std::string_view Missions = "Missions";
    static constexpr std::string_view Msg_AdIsComing = "Msg_AdIsComing";
    // The string, not the constant's name, is what goes to the lookup, letter by letter. Its
    // spelling therefore has to stay equal to the key in the term table; changing it on one side
    // alone cuts the text off from its translations.
    static constexpr std::string_view Msg_AdNotLoadedd = "Msg_AdNotLoadedd";
    static constexpr std::string_view Msg_CheckFailed = "Msg_CheckFailed";
    static constexpr std::string_view Msg_ClickToSpeedUp = "Msg_ClickToSpeedUp";
    static constexpr std::string_view Msg_ClockChanged = "Msg_ClockChanged";
    static constexpr std::string_view Msg_NoEnoughtDiamond = "Msg_NoEnoughtDiamond";
    static constexpr std::string_view Msg_NoEnoughtGold = "Msg_NoEnoughtGold";
    static constexpr std::string_view Msg_SaveFailing = "Msg_SaveFailing";
    static constexpr std::string_view Msg_SaveLastMayBeLost = "Msg_SaveLastMayBeLost";
    static constexpr std::string_view Msg_SaveRestored = "Msg_SaveRestored";
    static constexpr std::string_view Msg_SaveStartedFresh = "Msg_SaveStartedFresh";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view New_floor_ = "New floor!";
    static constexpr std::string_view New_world = "New world";
    // Desc and Title are two halves of one news entry and differ only in the ending. A further
    // entry that follows this pattern needs both keys, or one half has no term to show.
    static constexpr std::string_view News_Welcome_Desc = "News_Welcome_Desc";
    static constexpr std::string_view News_Welcome_Title = "News_Welcome_Title";
    static constexpr std::string_view No = "No";
    static constexpr std::string_view No_Intertitial_AD = "No Intertitial AD";
    static constexpr std::string_view No_Reward_AD = "No Reward AD";
    static constexpr std::string_view No_missions_right_now = "No missions right now";
    static constexpr std::string_view Normal = "Normal";
    static constexpr std::string_view Not_much_diamonds = "Not much diamonds";
    // The key has a space between the two letters. "OK" without the space is not in this list, so
    // a caller that passes its own literal to Get has to write "O K", or better, use this
    // constant.
    static constexpr std::string_view O_K = "O K";
    static constexpr std::string_view OfflineTitle = "OfflineTitle";
    static constexpr std::string_view Open_floor__0_ = "Open floor {0}";
    static constexpr std::string_view Open_your_first_floor = "Open your first floor";
    // This term comes after "Open your first floor" because the order goes by character code and
    // the opening brace (0x7B) lies beyond all the English letters. Terms with a placeholder right
    // after the first word thus close their group, as "Spend {0} cash" and "Defeat {0} bosses" do.
    static constexpr std::string_view Open__0__floors = "Open {0} floors";
    static constexpr std::string_view PROFIT = "PROFIT";
    // Only the duration is variable here; the factor 2 is fixed text. With 60 the result reads
    // "PROFIT X2 For 60 SEC!". A boost with another factor cannot reuse this term by passing a
    // different argument.
    static constexpr std::string_view PROFIT_X2_For__0__SEC_ = "PROFIT X2 For {0} SEC!";
    static constexpr std::string_view PickAgain = "PickAgain";
    static constexpr std::string_view Play_for__0_m = "Play for {0}m";
    static constexpr std::string_view Please_wait__AD_not_ready = "Please wait, AD not ready";
    static constexpr std::string_view Prestige = "Prestige";
    // Colon, space and opening brace give three underscores in a row. The placeholder takes the
    // price as finished text, so any shortening or currency sign has to be applied before it is
    // filled in.
    static constexpr std::string_view Price___0_ = "Price: {0}";
    // The product keys form five groups of ten, from Product_1_01 to Product_5_10. The last part
    // is padded to two digits, which keeps 10 behind 09 in the sorted list. Code that builds such
    // a key has to pad as well: group 1, number 7 is "Product_1_07", and "Product_1_7" is no
    // listed term.
    static constexpr std::string_view Product_1_01 = "Product_1_01";
    static constexpr std::string_view Product_1_02 = "Product_1_02";
    static constexpr std::string_view Product_1_03 = "Product_1_03";
    static constexpr std::string_view Product_1_04 = "Product_1_04";
    static constexpr std::string_view Product_1_05 = "Product_1_05";
    static constexpr std::string_view Product_1_06 = "Product_1_06";
    static constexpr std::string_view Product_1_07 = "Product_1_07";
    static constexpr std::string_view Product_1_08 = "Product_1_08";
    static constexpr std::string_view Product_1_09 = "Product_1_09";
    static constexpr std::string_view Product_1_10 = "Product_1_10";
    static constexpr std::string_view Product_2_01 = "Product_2_01";
    static constexpr std::string_view Product_2_02 = "Product_2_02";
    static constexpr std::string_view Product_2_03 = "Product_2_03";
    static constexpr std::string_view Product_2_04 = "Product_2_04";
    static constexpr std::string_view Product_2_05 = "Product_2_05";
    static constexpr std::string_view Product_2_06 = "Product_2_06";
    static constexpr std::string_view Product_2_07 = "Product_2_07";
    static constexpr std::string_view Product_2_08 = "Product_2_08";
    static constexpr std::string_view Product_2_09 = "Product_2_09";
    static constexpr std::string_view Product_2_10 = "Product_2_10";
    static constexpr std::string_view Product_3_01 = "Product_3_01";
    static constexpr std::string_view Product_3_02 = "Product_3_02";
    static constexpr std::string_view Product_3_03 = "Product_3_03";
    static constexpr std::string_view Product_3_04 = "Product_3_04";
    static constexpr std::string_view Product_3_05 = "Product_3_05";
    static constexpr std::string_view Product_3_06 = "Product_3_06";
    static constexpr std::string_view Product_3_07 = "Product_3_07";
    static constexpr std::string_view Product_3_08 = "Product_3_08";
    static constexpr std::string_view Product_3_09 = "Product_3_09";
    static constexpr std::string_view Product_3_10 = "Product_3_10";
    static constexpr std::string_view Product_4_01 = "Product_4_01";
    static constexpr std::string_view Product_4_02 = "Product_4_02";
    static constexpr std::string_view Product_4_03 = "Product_4_03";
    static constexpr std::string_view Product_4_04 = "Product_4_04";
    static constexpr std::string_view Product_4_05 = "Product_4_05";
    static constexpr std::string_view Product_4_06 = "Product_4_06";
    static constexpr std::string_view Product_4_07 = "Product_4_07";
    static constexpr std::string_view Product_4_08 = "Product_4_08";
    static constexpr std::string_view Product_4_09 = "Product_4_09";
    static constexpr std::string_view Product_4_10 = "Product_4_10";
    static constexpr std::string_view Product_5_01 = "Product_5_01";
    static constexpr std::string_view Product_5_02 = "Product_5_02";
    static constexpr std::string_view Product_5_03 = "Product_5_03";
    static constexpr std::string_view Product_5_04 = "Product_5_04";
    static constexpr std::string_view Product_5_05 = "Product_5_05";
    static constexpr std::string_view Product_5_06 = "Product_5_06";
    static constexpr std::string_view Product_5_07 = "Product_5_07";
    static constexpr std::string_view Product_5_08 = "Product_5_08";
    static constexpr std::string_view Product_5_09 = "Product_5_09";
    static constexpr std::string_view Product_5_10 = "Product_5_10";
    // Four underscores stand for space, plus, space and opening brace. The plus sign is already in
    // the text, so the argument should come without one: "50%" gives "Profit + 50%", while "+50%"
    // would show the sign twice.
    static constexpr std::string_view Profit____0_ = "Profit + {0}";
    static constexpr std::string_view Profit_Boosts = "Profit Boosts";
    // The factor is part of the key, so X2 and X5 are separate terms and the caller chooses
    // between them. There is no placeholder into which another factor could be filled.
    static constexpr std::string_view Profit_X2_ = "Profit X2!";
    static constexpr std::string_view Profit_X5_ = "Profit X5!";
    static constexpr std::string_view Profit_boost = "Profit boost";
    static constexpr std::string_view Rare = "Rare";
    static constexpr std::string_view Remove_AD = "Remove AD";
    // The 7 is literal text and stays as it is in the name, because digits may stand anywhere in a
    // C++ name except at its start. An offer of another length needs its own term.
    static constexpr std::string_view Remove_AD_For_7_Days_ = "Remove AD For 7 Days!";
    static constexpr std::string_view Remove_AD_Forever_ = "Remove AD Forever!";
    static constexpr std::string_view Reset = "Reset";
    static constexpr std::string_view Reward_in__0__s = "Reward in {0} s";
    // The run after profit is space, plus and opening brace. Unlike "Profit + {0}" this text has
    // no space behind the plus: an argument of "5%" gives "Reward: profit +5%". The two are not
    // interchangeable in a layout that depends on the exact text.
    static constexpr std::string_view Reward__profit___0_ = "Reward: profit +{0}";
    static constexpr std::string_view SIZE = "SIZE";
    static constexpr std::string_view SPEED_UP_FOR__0__SEC_ = "SPEED UP FOR {0} SEC!";
    static constexpr std::string_view SUPPORT_US = "SUPPORT US";
    static constexpr std::string_view Send__0__heroes_into_battle = "Send {0} heroes into battle";
    static constexpr std::string_view Settings = "Settings";
    static constexpr std::string_view Shop = "Shop";
    static constexpr std::string_view Show_Intertitial_AD = "Show Intertitial AD";
    static constexpr std::string_view Show_Reward_AD = "Show Reward AD";
    static constexpr std::string_view Skip = "Skip";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view Speed = "Speed";
    static constexpr std::string_view Spend__0__cash = "Spend {0} cash";
    static constexpr std::string_view Spend__0__coins = "Spend {0} coins";
    static constexpr std::string_view Spin = "Spin";
    // The trailing underscore is all that separates this term from Spin, and it stands for the
    // exclamation mark. The two may be translated independently, so a caller should choose by the
    // text wanted and not treat the underscore as decoration.
    static constexpr std::string_view Spin_ = "Spin!";
    static constexpr std::string_view Stage__0_ = "Stage {0}";
    // One of the two terms with a second placeholder; the other is _0_min__1_min. The five
    // underscores in the middle are closing brace, space, hyphen, space and opening brace. Filling
    // in 3 and 7 gives "Stage 3 - 7"; if only {0} is replaced, the text "{1}" remains visible.
    static constexpr std::string_view Stage__0_____1_ = "Stage {0} - {1}";
    static constexpr std::string_view TEST_ADVERTISEMENT = "TEST ADVERTISEMENT";
    static constexpr std::string_view Tasks = "Tasks";
    static constexpr std::string_view Ten_minutes_of_income = "Ten minutes of income";
    // The game's title is written out inside this key, while App_Name keeps the title behind a
    // neutral key. A change of title therefore touches this key and its row in the table, not just
    // a translation.
    static constexpr std::string_view Thank_you_for_rating_Stackworks_ = "Thank you for rating Stackworks!";
    static constexpr std::string_view The_game_goes_on_in_a_moment = "The game goes on in a moment";
    // TipGuide_ keys come before the Tip_ keys because a capital G (0x47) sorts below the
    // underscore (0x5F). The two prefixes are separate families, so a search for "Tip_" does not
    // find these.
    static constexpr std::string_view TipGuide_Achievement = "TipGuide_Achievement";
    static constexpr std::string_view TipGuide_Mission = "TipGuide_Mission";
    static constexpr std::string_view TipGuide_Research = "TipGuide_Research";
    static constexpr std::string_view TipGuide_Shop = "TipGuide_Shop";
    static constexpr std::string_view TipGuide_Spin = "TipGuide_Spin";
    static constexpr std::string_view Tip_GiftTitle = "Tip_GiftTitle";
    static constexpr std::string_view Tip_GoldDesc = "Tip_GoldDesc";
    static constexpr std::string_view Tip_GoldTitle = "Tip_GoldTitle";
    static constexpr std::string_view Tip_GuideTitle = "Tip_GuideTitle";
    static constexpr std::string_view Tip_Sell = "Tip_Sell";
    static constexpr std::string_view Two_hours_of_income = "Two hours of income";
    // This is the capital form with an exclamation mark; Unlock on the next line is the plain
    // word. They differ in both case and ending, so neither name can be reached from the other by
    // changing the case alone.
    static constexpr std::string_view UNLOCK_ = "UNLOCK!";
    static constexpr std::string_view Unlock = "Unlock";
    static constexpr std::string_view Unlock_this_world_to_build_here = "Unlock this world to build here";
    // The UpDesc_ and UpName_ families have the same nine endings, from Brand to Training. The
    // description and the name of one upgrade can thus be found from one ending: "GoldRush" leads
    // to UpDesc_GoldRush and UpName_GoldRush. A new ending has to be added to both families to
    // keep this true.
    static constexpr std::string_view UpDesc_Brand = "UpDesc_Brand";
    static constexpr std::string_view UpDesc_Collector = "UpDesc_Collector";
    static constexpr std::string_view UpDesc_Gifts = "UpDesc_Gifts";
    static constexpr std::string_view UpDesc_GoldRush = "UpDesc_GoldRush";
    static constexpr std::string_view UpDesc_Grant = "UpDesc_Grant";
    static constexpr std::string_view UpDesc_LongBoost = "UpDesc_LongBoost";
    static constexpr std::string_view UpDesc_Packaging = "UpDesc_Packaging";
    static constexpr std::string_view UpDesc_Sales = "UpDesc_Sales";
    static constexpr std::string_view UpDesc_Training = "UpDesc_Training";
    static constexpr std::string_view UpName_Brand = "UpName_Brand";
    static constexpr std::string_view UpName_Collector = "UpName_Collector";
    static constexpr std::string_view UpName_Gifts = "UpName_Gifts";
    static constexpr std::string_view UpName_GoldRush = "UpName_GoldRush";
    static constexpr std::string_view UpName_Grant = "UpName_Grant";
    static constexpr std::string_view UpName_LongBoost = "UpName_LongBoost";
    static constexpr std::string_view UpName_Packaging = "UpName_Packaging";
    static constexpr std::string_view UpName_Sales = "UpName_Sales";
    static constexpr std::string_view UpName_Training = "UpName_Training";
    static constexpr std::string_view Upgrade = "Upgrade";
    static constexpr std::string_view Upgrade_factory = "Upgrade factory";
    static constexpr std::string_view Upgrade_floors__0__times = "Upgrade floors {0} times";
    // Here the underscore belongs to the key itself, whereas in Upgrade_factory it stands for a
    // space. A name can therefore not be turned back into its key by a rule; the string has to be
    // read. The order shows the difference too: the keys with a space sort before this one, and
    // "Upgrades" after it.
    static constexpr std::string_view Upgrade_Empty = "Upgrade_Empty";
    static constexpr std::string_view Upgrades = "Upgrades";
    static constexpr std::string_view Vibration = "Vibration";
    static constexpr std::string_view Watch = "Watch";
    static constexpr std::string_view Watch_a_short_ad_to_collect = "Watch a short ad to collect";
    static constexpr std::string_view Watch_to_the_end_for_your_reward = "Watch to the end for your reward";
    static constexpr std::string_view Yes = "Yes";
    static constexpr std::string_view Your_factory_kept_working = "Your factory kept working";
    // The key starts with a small letter, and small letters sort behind all capitals, which is why
    // it stands near the end. The plus is in the text without spaces: 2 gives "level+2".
    static constexpr std::string_view level__0_ = "level+{0}";
    // The key begins with a brace, which becomes a leading underscore, so the name does not start
    // with a digit and is valid. Both units are part of the text: 5 and 30 give "5min/30min".
    static constexpr std::string_view _0_min__1_min = "{0}min/{1}min";

    // Every term, in this order.
    static constexpr std::array<std::string_view, 226> All() {
        // The outer braces are for std::array and the inner ones for the plain array inside it.
        // The size 226 is written by hand in the return type: one entry too many fails to compile,
        // but one too few compiles and leaves an empty view at the end. When a term is added or
        // removed, the size and this list have to change together. The array is returned by value,
        // while its views still point at the literals.
        return {{
            A_new_product_line_is_open,
            Ach_Make,
            Ach_MakeOnFloor,
            Ach_Reached,
            Ach_TipFormat,
            Achievements,
            Ad,
            Add,
            Add__0__Diamond_,
            Add__0__Level_Ball_,
            Already_active_,
            App_Name,
            Auto_Collect,
            Auto_Collect_For__0__Secs_,
            BALL,
            Ball,
            Boost,
            Builds_towers_while_you_sleep_,
            Buy_Fail_,
            Cash,
            Claim,
            Click_AD__0__Times,
            Close,
            Close__no_reward_,
            Closes_in__0__s,
            Collect,
            Collect_Coins,
            Collect__0__coins,
            Come_back_tomorrow_,
            Common,
            Defeat_the_boss_and_open_its_chest,
            Defeat__0__bosses,
            Do_you_like_this_game_,
            ENTER_NEXT_WORLD_,
            Earn__0__cash,
            Enter_world__0_,
            Epic,
            FREE,
            Fifteen_minutes,
            Five_minutes,
            Forever,
            Free_Cash,
            GO,
            Get__0__Cash_,
            Goals,
            Guide_1,
            Guide_2,
            Guide_3,
            Guide_4,
            Guide_5,
            Half_an_hour_of_income,
            INCOME,
            Income,
            LV__0_,
            Labs,
            Language,
            Legend,
            Loading___,
            Lucky_Wheel,
            MAX,
            MERGE,
            Max,
            Missions,
            Msg_AdIsComing,
            Msg_AdNotLoadedd,
            Msg_CheckFailed,
            Msg_ClickToSpeedUp,
            Msg_ClockChanged,
            Msg_NoEnoughtDiamond,
            Msg_NoEnoughtGold,
            Msg_SaveFailing,
            Msg_SaveLastMayBeLost,
            Msg_SaveRestored,
            Msg_SaveStartedFresh,
            Music,
            New_floor_,
            New_world,
            News_Welcome_Desc,
            News_Welcome_Title,
            No,
            No_Intertitial_AD,
            No_Reward_AD,
            No_missions_right_now,
            Normal,
            Not_much_diamonds,
            O_K,
            OfflineTitle,
            Open_floor__0_,
            Open_your_first_floor,
            Open__0__floors,
            PROFIT,
            PROFIT_X2_For__0__SEC_,
            PickAgain,
            Play_for__0_m,
            Please_wait__AD_not_ready,
            Prestige,
            Price___0_,
            Product_1_01,
            Product_1_02,
            Product_1_03,
            Product_1_04,
            Product_1_05,
            Product_1_06,
            Product_1_07,
            Product_1_08,
            Product_1_09,
            Product_1_10,
            Product_2_01,
            Product_2_02,
            Product_2_03,
            Product_2_04,
            Product_2_05,
            Product_2_06,
            Product_2_07,
            Product_2_08,
            Product_2_09,
            Product_2_10,
            Product_3_01,
            Product_3_02,
            Product_3_03,
            Product_3_04,
            Product_3_05,
            Product_3_06,
            Product_3_07,
            Product_3_08,
            Product_3_09,
            Product_3_10,
            Product_4_01,
            Product_4_02,
            Product_4_03,
            Product_4_04,
            Product_4_05,
            Product_4_06,
            Product_4_07,
            Product_4_08,
            Product_4_09,
            Product_4_10,
            Product_5_01,
            Product_5_02,
            Product_5_03,
            Product_5_04,
            Product_5_05,
            Product_5_06,
            Product_5_07,
            Product_5_08,
            Product_5_09,
            Product_5_10,
            Profit____0_,
            Profit_Boosts,
            Profit_X2_,
            Profit_X5_,
            Profit_boost,
            Rare,
            Remove_AD,
            Remove_AD_For_7_Days_,
            Remove_AD_Forever_,
            Reset,
            Reward_in__0__s,
            Reward__profit___0_,
            SIZE,
            SPEED_UP_FOR__0__SEC_,
            SUPPORT_US,
            Send__0__heroes_into_battle,
            Settings,
            Shop,
            Show_Intertitial_AD,
            Show_Reward_AD,
            Skip,
            Sound,
            Speed,
            Spend__0__cash,
            Spend__0__coins,
            Spin,
            Spin_,
            Stage__0_,
            Stage__0_____1_,
            TEST_ADVERTISEMENT,
            Tasks,
            Ten_minutes_of_income,
            Thank_you_for_rating_Stackworks_,
            The_game_goes_on_in_a_moment,
            TipGuide_Achievement,
            TipGuide_Mission,
            TipGuide_Research,
            TipGuide_Shop,
            TipGuide_Spin,
            Tip_GiftTitle,
            Tip_GoldDesc,
            Tip_GoldTitle,
            Tip_GuideTitle,
            Tip_Sell,
            Two_hours_of_income,
            UNLOCK_,
            Unlock,
            Unlock_this_world_to_build_here,
            UpDesc_Brand,
            UpDesc_Collector,
            UpDesc_Gifts,
            UpDesc_GoldRush,
            UpDesc_Grant,
            UpDesc_LongBoost,
            UpDesc_Packaging,
            UpDesc_Sales,
            UpDesc_Training,
            UpName_Brand,
            UpName_Collector,
            UpName_Gifts,
            UpName_GoldRush,
            UpName_Grant,
            UpName_LongBoost,
            UpName_Packaging,
            UpName_Sales,
            UpName_Training,
            Upgrade,
            Upgrade_factory,
            Upgrade_floors__0__times,
            Upgrade_Empty,
            Upgrades,
            Vibration,
            Watch,
            Watch_a_short_ad_to_collect,
            Watch_to_the_end_for_your_reward,
            Yes,
            Your_factory_kept_working,
            level__0_,
            _0_min__1_min,
        }};
    }
};

// Holds static functions only, so no object is needed. Get is the single door to platform::Loc():
// the named accessors are shorthand for known terms, and Get itself serves keys that are put
// together or read at run time. Such keys have no compile-time check. Results are new strings
// owned by the caller, and a label filled before a language switch keeps its old text until it
// asks again.
struct ScriptLocalization {
    // The translation of `term` in the current language (the term itself when unknown).
    static std::string Get(std::string_view term) { return platform::Loc().Get(term); }

    // The accessors below follow this one pattern. The ScriptTerms:: prefix is required: without
    // it the name would mean this function itself, not the key, and the call would not compile.
    // Unlike the constants, the accessors run a lookup on each call and cannot be used in constant
    // expressions.
    static std::string A_new_product_line_is_open() { return Get(ScriptTerms::A_new_product_line_is_open); }
    static std::string Ach_Make() { return Get(ScriptTerms::Ach_Make); }
    static std::string Ach_MakeOnFloor() { return Get(ScriptTerms::Ach_MakeOnFloor); }
    static std::string Ach_Reached() { return Get(ScriptTerms::Ach_Reached); }
    static std::string Ach_TipFormat() { return Get(ScriptTerms::Ach_TipFormat); }
    static std::string Achievements() { return Get(ScriptTerms::Achievements); }
    static std::string Ad() { return Get(ScriptTerms::Ad); }
    static std::string Add() { return Get(ScriptTerms::Add); }
    // The accessor takes no argument and returns the text with "{0}" still in it. Shown directly,
    // the player would see the braces; the caller replaces them first, for example with 20 for
    // "Add 20 Diamond!". This applies to the other accessors whose names contain _0_ in place of a
    // braced zero.
    static std::string Add__0__Diamond_() { return Get(ScriptTerms::Add__0__Diamond_); }
    static std::string Add__0__Level_Ball_() { return Get(ScriptTerms::Add__0__Level_Ball_); }
    static std::string Already_active_() { return Get(ScriptTerms::Already_active_); }
    static std::string App_Name() { return Get(ScriptTerms::App_Name); }
    static std::string Auto_Collect() { return Get(ScriptTerms::Auto_Collect); }
    static std::string Auto_Collect_For__0__Secs_() { return Get(ScriptTerms::Auto_Collect_For__0__Secs_); }
    static std::string BALL() { return Get(ScriptTerms::BALL); }
    static std::string Ball() { return Get(ScriptTerms::Ball); }
    static std::string Boost() { return Get(ScriptTerms::Boost); }
    static std::string Builds_towers_while_you_sleep_() { return Get(ScriptTerms::Builds_towers_while_you_sleep_); }
    static std::string Buy_Fail_() { return Get(ScriptTerms::Buy_Fail_); }
    static std::string Cash() { return Get(ScriptTerms::Cash); }
    static std::string Claim() { return Get(ScriptTerms::Claim); }
    static std::string Click_AD__0__Times() { return Get(ScriptTerms::Click_AD__0__Times); }
    static std::string Close() { return Get(ScriptTerms::Close); }
    static std::string Close__no_reward_() { return Get(ScriptTerms::Close__no_reward_); }
    // For a countdown the number changes while the text pattern does not. Each call repeats the
    // lookup and builds a string, so a label refreshed every frame can keep the pattern and only
    // refill the number, as long as it fetches the pattern again after a change of language.
    static std::string Closes_in__0__s() { return Get(ScriptTerms::Closes_in__0__s); }
    static std::string Collect() { return Get(ScriptTerms::Collect); }
    static std::string Collect_Coins() { return Get(ScriptTerms::Collect_Coins); }
    static std::string Collect__0__coins() { return Get(ScriptTerms::Collect__0__coins); }
    static std::string Come_back_tomorrow_() { return Get(ScriptTerms::Come_back_tomorrow_); }
    static std::string Common() { return Get(ScriptTerms::Common); }
    static std::string Defeat_the_boss_and_open_its_chest() { return Get(ScriptTerms::Defeat_the_boss_and_open_its_chest); }
    static std::string Defeat__0__bosses() { return Get(ScriptTerms::Defeat__0__bosses); }
    static std::string Do_you_like_this_game_() { return Get(ScriptTerms::Do_you_like_this_game_); }
    static std::string ENTER_NEXT_WORLD_() { return Get(ScriptTerms::ENTER_NEXT_WORLD_); }
    static std::string Earn__0__cash() { return Get(ScriptTerms::Earn__0__cash); }
    static std::string Enter_world__0_() { return Get(ScriptTerms::Enter_world__0_); }
    static std::string Epic() { return Get(ScriptTerms::Epic); }
    static std::string FREE() { return Get(ScriptTerms::FREE); }
    static std::string Fifteen_minutes() { return Get(ScriptTerms::Fifteen_minutes); }
    static std::string Five_minutes() { return Get(ScriptTerms::Five_minutes); }
    static std::string Forever() { return Get(ScriptTerms::Forever); }
    static std::string Free_Cash() { return Get(ScriptTerms::Free_Cash); }
    static std::string GO() { return Get(ScriptTerms::GO); }
    static std::string Get__0__Cash_() { return Get(ScriptTerms::Get__0__Cash_); }
    static std::string Goals() { return Get(ScriptTerms::Goals); }
    // There is no accessor that takes the step number. Code that counts through the steps can
    // build the key and call Get: step 3 gives "Guide_3". It has to stay within 1 to 5, since
    // other numbers give keys that are not in the list.
    static std::string Guide_1() { return Get(ScriptTerms::Guide_1); }
    static std::string Guide_2() { return Get(ScriptTerms::Guide_2); }
    static std::string Guide_3() { return Get(ScriptTerms::Guide_3); }
    static std::string Guide_4() { return Get(ScriptTerms::Guide_4); }
    static std::string Guide_5() { return Get(ScriptTerms::Guide_5); }
    static std::string Half_an_hour_of_income() { return Get(ScriptTerms::Half_an_hour_of_income); }
    static std::string INCOME() { return Get(ScriptTerms::INCOME); }
    static std::string Income() { return Get(ScriptTerms::Income); }
    static std::string LV__0_() { return Get(ScriptTerms::LV__0_); }
    static std::string Labs() { return Get(ScriptTerms::Labs); }
    // Returns the translated word for the term "Language", for instance for a settings label. It
    // does not tell which language is active.
    static std::string Language() { return Get(ScriptTerms::Language); }
    static std::string Legend() { return Get(ScriptTerms::Legend); }
    static std::string Loading___() { return Get(ScriptTerms::Loading___); }
    static std::string Lucky_Wheel() { return Get(ScriptTerms::Lucky_Wheel); }
    // The name is followed by a parenthesis, so a function-like macro called MAX, as some system
    // headers define, would be expanded in this declaration if it were defined before this point.
    // The constant ScriptTerms::MAX has no parenthesis after it and would not be touched by such a
    // macro.
    static std::string MAX() { return Get(ScriptTerms::MAX); }
    static std::string MERGE() { return Get(ScriptTerms::MERGE); }
    static std::string Max() { return Get(ScriptTerms::Max); }
    static std::string Missions() { return Get(ScriptTerms::Missions); }
    static std::string Msg_AdIsComing() { return Get(ScriptTerms::Msg_AdIsComing); }
    static std::string Msg_AdNotLoadedd() { return Get(ScriptTerms::Msg_AdNotLoadedd); }
    static std::string Msg_CheckFailed() { return Get(ScriptTerms::Msg_CheckFailed); }
    static std::string Msg_ClickToSpeedUp() { return Get(ScriptTerms::Msg_ClickToSpeedUp); }
    static std::string Msg_ClockChanged() { return Get(ScriptTerms::Msg_ClockChanged); }
    static std::string Msg_NoEnoughtDiamond() { return Get(ScriptTerms::Msg_NoEnoughtDiamond); }
    static std::string Msg_NoEnoughtGold() { return Get(ScriptTerms::Msg_NoEnoughtGold); }
    static std::string Msg_SaveFailing() { return Get(ScriptTerms::Msg_SaveFailing); }
    static std::string Msg_SaveLastMayBeLost() { return Get(ScriptTerms::Msg_SaveLastMayBeLost); }
    static std::string Msg_SaveRestored() { return Get(ScriptTerms::Msg_SaveRestored); }
    static std::string Msg_SaveStartedFresh() { return Get(ScriptTerms::Msg_SaveStartedFresh); }
    static std::string Music() { return Get(ScriptTerms::Music); }
    static std::string New_floor_() { return Get(ScriptTerms::New_floor_); }
    static std::string New_world() { return Get(ScriptTerms::New_world); }
    static std::string News_Welcome_Desc() { return Get(ScriptTerms::News_Welcome_Desc); }
    static std::string News_Welcome_Title() { return Get(ScriptTerms::News_Welcome_Title); }
    // Gives the label text, not an answer. Comparing the result with the English word "No" to find
    // out which button was pressed would break as soon as the language changes; compare the term
    // or the button instead.
    static std::string No() { return Get(ScriptTerms::No); }
    static std::string No_Intertitial_AD() { return Get(ScriptTerms::No_Intertitial_AD); }
    static std::string No_Reward_AD() { return Get(ScriptTerms::No_Reward_AD); }
    static std::string No_missions_right_now() { return Get(ScriptTerms::No_missions_right_now); }
    static std::string Normal() { return Get(ScriptTerms::Normal); }
    static std::string Not_much_diamonds() { return Get(ScriptTerms::Not_much_diamonds); }
    static std::string O_K() { return Get(ScriptTerms::O_K); }
    static std::string OfflineTitle() { return Get(ScriptTerms::OfflineTitle); }
    static std::string Open_floor__0_() { return Get(ScriptTerms::Open_floor__0_); }
    static std::string Open_your_first_floor() { return Get(ScriptTerms::Open_your_first_floor); }
    static std::string Open__0__floors() { return Get(ScriptTerms::Open__0__floors); }
    static std::string PROFIT() { return Get(ScriptTerms::PROFIT); }
    static std::string PROFIT_X2_For__0__SEC_() { return Get(ScriptTerms::PROFIT_X2_For__0__SEC_); }
    static std::string PickAgain() { return Get(ScriptTerms::PickAgain); }
    static std::string Play_for__0_m() { return Get(ScriptTerms::Play_for__0_m); }
    static std::string Please_wait__AD_not_ready() { return Get(ScriptTerms::Please_wait__AD_not_ready); }
    static std::string Prestige() { return Get(ScriptTerms::Prestige); }
    static std::string Price___0_() { return Get(ScriptTerms::Price___0_); }
    // A fixed product can use its accessor; a product chosen by numbers goes through Get with a
    // built key. A temporary std::string is fine as the argument, because it lives until the call
    // has returned and the result is a separate string.
    static std::string Product_1_01() { return Get(ScriptTerms::Product_1_01); }
    static std::string Product_1_02() { return Get(ScriptTerms::Product_1_02); }
    static std::string Product_1_03() { return Get(ScriptTerms::Product_1_03); }
    static std::string Product_1_04() { return Get(ScriptTerms::Product_1_04); }
    static std::string Product_1_05() { return Get(ScriptTerms::Product_1_05); }
    static std::string Product_1_06() { return Get(ScriptTerms::Product_1_06); }
    static std::string Product_1_07() { return Get(ScriptTerms::Product_1_07); }
    static std::string Product_1_08() { return Get(ScriptTerms::Product_1_08); }
    static std::string Product_1_09() { return Get(ScriptTerms::Product_1_09); }
    static std::string Product_1_10() { return Get(ScriptTerms::Product_1_10); }
    static std::string Product_2_01() { return Get(ScriptTerms::Product_2_01); }
    static std::string Product_2_02() { return Get(ScriptTerms::Product_2_02); }
    static std::string Product_2_03() { return Get(ScriptTerms::Product_2_03); }
    static std::string Product_2_04() { return Get(ScriptTerms::Product_2_04); }
    static std::string Product_2_05() { return Get(ScriptTerms::Product_2_05); }
    static std::string Product_2_06() { return Get(ScriptTerms::Product_2_06); }
    static std::string Product_2_07() { return Get(ScriptTerms::Product_2_07); }
    static std::string Product_2_08() { return Get(ScriptTerms::Product_2_08); }
    static std::string Product_2_09() { return Get(ScriptTerms::Product_2_09); }
    static std::string Product_2_10() { return Get(ScriptTerms::Product_2_10); }
    static std::string Product_3_01() { return Get(ScriptTerms::Product_3_01); }
    static std::string Product_3_02() { return Get(ScriptTerms::Product_3_02); }
    static std::string Product_3_03() { return Get(ScriptTerms::Product_3_03); }
    static std::string Product_3_04() { return Get(ScriptTerms::Product_3_04); }
    static std::string Product_3_05() { return Get(ScriptTerms::Product_3_05); }
    static std::string Product_3_06() { return Get(ScriptTerms::Product_3_06); }
    static std::string Product_3_07() { return Get(ScriptTerms::Product_3_07); }
    static std::string Product_3_08() { return Get(ScriptTerms::Product_3_08); }
    static std::string Product_3_09() { return Get(ScriptTerms::Product_3_09); }
    static std::string Product_3_10() { return Get(ScriptTerms::Product_3_10); }
    static std::string Product_4_01() { return Get(ScriptTerms::Product_4_01); }
    static std::string Product_4_02() { return Get(ScriptTerms::Product_4_02); }
    static std::string Product_4_03() { return Get(ScriptTerms::Product_4_03); }
    static std::string Product_4_04() { return Get(ScriptTerms::Product_4_04); }
    static std::string Product_4_05() { return Get(ScriptTerms::Product_4_05); }
    static std::string Product_4_06() { return Get(ScriptTerms::Product_4_06); }
    static std::string Product_4_07() { return Get(ScriptTerms::Product_4_07); }
    static std::string Product_4_08() { return Get(ScriptTerms::Product_4_08); }
    static std::string Product_4_09() { return Get(ScriptTerms::Product_4_09); }
    static std::string Product_4_10() { return Get(ScriptTerms::Product_4_10); }
    static std::string Product_5_01() { return Get(ScriptTerms::Product_5_01); }
    static std::string Product_5_02() { return Get(ScriptTerms::Product_5_02); }
    static std::string Product_5_03() { return Get(ScriptTerms::Product_5_03); }
    static std::string Product_5_04() { return Get(ScriptTerms::Product_5_04); }
    static std::string Product_5_05() { return Get(ScriptTerms::Product_5_05); }
    static std::string Product_5_06() { return Get(ScriptTerms::Product_5_06); }
    static std::string Product_5_07() { return Get(ScriptTerms::Product_5_07); }
    static std::string Product_5_08() { return Get(ScriptTerms::Product_5_08); }
    static std::string Product_5_09() { return Get(ScriptTerms::Product_5_09); }
    static std::string Product_5_10() { return Get(ScriptTerms::Product_5_10); }
    static std::string Profit____0_() { return Get(ScriptTerms::Profit____0_); }
    static std::string Profit_Boosts() { return Get(ScriptTerms::Profit_Boosts); }
    static std::string Profit_X2_() { return Get(ScriptTerms::Profit_X2_); }
    static std::string Profit_X5_() { return Get(ScriptTerms::Profit_X5_); }
    static std::string Profit_boost() { return Get(ScriptTerms::Profit_boost); }
    static std::string Rare() { return Get(ScriptTerms::Rare); }
    static std::string Remove_AD() { return Get(ScriptTerms::Remove_AD); }
    static std::string Remove_AD_For_7_Days_() { return Get(ScriptTerms::Remove_AD_For_7_Days_); }
    static std::string Remove_AD_Forever_() { return Get(ScriptTerms::Remove_AD_Forever_); }
    // Looks up the word and resets nothing. Several accessors read like commands, among them
    // Claim, Close, Collect, Skip, Unlock and Upgrade, but they too only fetch a label.
    static std::string Reset() { return Get(ScriptTerms::Reset); }
    static std::string Reward_in__0__s() { return Get(ScriptTerms::Reward_in__0__s); }
    static std::string Reward__profit___0_() { return Get(ScriptTerms::Reward__profit___0_); }
    static std::string SIZE() { return Get(ScriptTerms::SIZE); }
    static std::string SPEED_UP_FOR__0__SEC_() { return Get(ScriptTerms::SPEED_UP_FOR__0__SEC_); }
    static std::string SUPPORT_US() { return Get(ScriptTerms::SUPPORT_US); }
    static std::string Send__0__heroes_into_battle() { return Get(ScriptTerms::Send__0__heroes_into_battle); }
    static std::string Settings() { return Get(ScriptTerms::Settings); }
    // The returned string is a temporary unless it is stored. A std::string_view or c_str()
    // pointer taken straight from the call dangles after the end of the statement, so keep a
    // std::string. A view of the key, ScriptTerms::Shop, has no such limit.
    static std::string Shop() { return Get(ScriptTerms::Shop); }
    static std::string Show_Intertitial_AD() { return Get(ScriptTerms::Show_Intertitial_AD); }
    static std::string Show_Reward_AD() { return Get(ScriptTerms::Show_Reward_AD); }
    static std::string Skip() { return Get(ScriptTerms::Skip); }
    static std::string Sound() { return Get(ScriptTerms::Sound); }
    static std::string Speed() { return Get(ScriptTerms::Speed); }
    static std::string Spend__0__cash() { return Get(ScriptTerms::Spend__0__cash); }
    static std::string Spend__0__coins() { return Get(ScriptTerms::Spend__0__coins); }
    static std::string Spin() { return Get(ScriptTerms::Spin); }
    static std::string Spin_() { return Get(ScriptTerms::Spin_); }
    static std::string Stage__0_() { return Get(ScriptTerms::Stage__0_); }
    // The placeholders are numbered, so a translation may put {1} before {0}. The caller should
    // replace each by its number and not by the order in which it appears in the text.
    static std::string Stage__0_____1_() { return Get(ScriptTerms::Stage__0_____1_); }
    static std::string TEST_ADVERTISEMENT() { return Get(ScriptTerms::TEST_ADVERTISEMENT); }
    static std::string Tasks() { return Get(ScriptTerms::Tasks); }
    static std::string Ten_minutes_of_income() { return Get(ScriptTerms::Ten_minutes_of_income); }
    static std::string Thank_you_for_rating_Stackworks_() { return Get(ScriptTerms::Thank_you_for_rating_Stackworks_); }
    static std::string The_game_goes_on_in_a_moment() { return Get(ScriptTerms::The_game_goes_on_in_a_moment); }
    static std::string TipGuide_Achievement() { return Get(ScriptTerms::TipGuide_Achievement); }
    static std::string TipGuide_Mission() { return Get(ScriptTerms::TipGuide_Mission); }
    static std::string TipGuide_Research() { return Get(ScriptTerms::TipGuide_Research); }
    static std::string TipGuide_Shop() { return Get(ScriptTerms::TipGuide_Shop); }
    static std::string TipGuide_Spin() { return Get(ScriptTerms::TipGuide_Spin); }
    static std::string Tip_GiftTitle() { return Get(ScriptTerms::Tip_GiftTitle); }
    static std::string Tip_GoldDesc() { return Get(ScriptTerms::Tip_GoldDesc); }
    static std::string Tip_GoldTitle() { return Get(ScriptTerms::Tip_GoldTitle); }
    static std::string Tip_GuideTitle() { return Get(ScriptTerms::Tip_GuideTitle); }
    static std::string Tip_Sell() { return Get(ScriptTerms::Tip_Sell); }
    static std::string Two_hours_of_income() { return Get(ScriptTerms::Two_hours_of_income); }
    static std::string UNLOCK_() { return Get(ScriptTerms::UNLOCK_); }
    static std::string Unlock() { return Get(ScriptTerms::Unlock); }
    static std::string Unlock_this_world_to_build_here() { return Get(ScriptTerms::Unlock_this_world_to_build_here); }
    // For an upgrade known only at run time, "UpDesc_" or "UpName_" plus its ending goes to Get. A
    // misspelt ending still compiles, so it shows up only as a failed lookup, whereas a misspelt
    // accessor stops the build.
    static std::string UpDesc_Brand() { return Get(ScriptTerms::UpDesc_Brand); }
    static std::string UpDesc_Collector() { return Get(ScriptTerms::UpDesc_Collector); }
    static std::string UpDesc_Gifts() { return Get(ScriptTerms::UpDesc_Gifts); }
    static std::string UpDesc_GoldRush() { return Get(ScriptTerms::UpDesc_GoldRush); }
    static std::string UpDesc_Grant() { return Get(ScriptTerms::UpDesc_Grant); }
    static std::string UpDesc_LongBoost() { return Get(ScriptTerms::UpDesc_LongBoost); }
    static std::string UpDesc_Packaging() { return Get(ScriptTerms::UpDesc_Packaging); }
    static std::string UpDesc_Sales() { return Get(ScriptTerms::UpDesc_Sales); }
    static std::string UpDesc_Training() { return Get(ScriptTerms::UpDesc_Training); }
    static std::string UpName_Brand() { return Get(ScriptTerms::UpName_Brand); }
    static std::string UpName_Collector() { return Get(ScriptTerms::UpName_Collector); }
    static std::string UpName_Gifts() { return Get(ScriptTerms::UpName_Gifts); }
    static std::string UpName_GoldRush() { return Get(ScriptTerms::UpName_GoldRush); }
    static std::string UpName_Grant() { return Get(ScriptTerms::UpName_Grant); }
    static std::string UpName_LongBoost() { return Get(ScriptTerms::UpName_LongBoost); }
    static std::string UpName_Packaging() { return Get(ScriptTerms::UpName_Packaging); }
    static std::string UpName_Sales() { return Get(ScriptTerms::UpName_Sales); }
    static std::string UpName_Training() { return Get(ScriptTerms::UpName_Training); }
    static std::string Upgrade() { return Get(ScriptTerms::Upgrade); }
    static std::string Upgrade_factory() { return Get(ScriptTerms::Upgrade_factory); }
    static std::string Upgrade_floors__0__times() { return Get(ScriptTerms::Upgrade_floors__0__times); }
    static std::string Upgrade_Empty() { return Get(ScriptTerms::Upgrade_Empty); }
    static std::string Upgrades() { return Get(ScriptTerms::Upgrades); }
    static std::string Vibration() { return Get(ScriptTerms::Vibration); }
    static std::string Watch() { return Get(ScriptTerms::Watch); }
    static std::string Watch_a_short_ad_to_collect() { return Get(ScriptTerms::Watch_a_short_ad_to_collect); }
    static std::string Watch_to_the_end_for_your_reward() { return Get(ScriptTerms::Watch_to_the_end_for_your_reward); }
    static std::string Yes() { return Get(ScriptTerms::Yes); }
    static std::string Your_factory_kept_working() { return Get(ScriptTerms::Your_factory_kept_working); }
    static std::string level__0_() { return Get(ScriptTerms::level__0_); }
    // A leading underscore followed by a digit is reserved for the implementation only in the
    // global namespace, so the name is allowed here as a member. Both placeholders are still open
    // in the returned text.
    static std::string _0_min__1_min() { return Get(ScriptTerms::_0_min__1_min); }
};

#pragma once
// Short messages to the player (the message-tip window), reachable from every folder. The
// window installs itself; without it (tests of one subsystem) the neutral form logs the text.

#include <string>

#include "framework/Seam.h"

class MessageTips {
public:
    virtual ~MessageTips() = default;
    // A literal text ("Please wait, AD not ready").
    virtual void ShowTip(const std::string& text);
    // A localization term ("Msg_CheckFailed", "Msg_NoEnoughtDiamond").
    virtual void ShowTipTerm(const std::string& term);

    // What the caller uses.
    static void Show(const std::string& text) { Seam<MessageTips>::Get().ShowTip(text); }
    static void ShowTerm(const std::string& term) { Seam<MessageTips>::Get().ShowTipTerm(term); }
};
inline const bool kMessageTipsSeam = SeamRegistry::Declare<MessageTips>("MessageTips");

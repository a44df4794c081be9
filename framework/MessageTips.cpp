/*
 * Writes tips to the log at info level, with terms left untranslated.
 */
#include "framework/MessageTips.h"

#include "platform/Log.h"

void MessageTips::ShowTip(const std::string& text) { platform::Log::Info("Tip: " + text); }

void MessageTips::ShowTipTerm(const std::string& term) { platform::Log::Info("Tip " + term); }

#pragma once
// Test doubles for the seams (framework/Seam.h): install one for a scope, and a recorder of
// the player's message tips.
//
//   RecordedTips tips;              // installed while it lives (make it after a boot,
//                                   // which installs the real message window)
//   ...
//   EXPECT_EQ(tips.terms, (std::vector<std::string>{"Msg_CheckFailed"}));

#include <functional>
#include <string>
#include <vector>

#include "framework/MessageTips.h"
#include "framework/Seam.h"
#include "framework/TutorialGuide.h"

// Installs `impl` for the lifetime of the guard, then puts back what was there.
template <class Interface>
class ScopedSeam {
public:
    explicit ScopedSeam(Interface* impl) : mPrevious(Seam<Interface>::Installed()) { Seam<Interface>::Install(impl); }
    ~ScopedSeam() { Seam<Interface>::Install(mPrevious); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Interface* mPrevious;
};

class RecordedTips : public MessageTips {
public:
    RecordedTips() : mGuard(this) {}
    void ShowTip(const std::string& text) override {
        texts.push_back(text);
        if (onTip) onTip(text);
    }
    void ShowTipTerm(const std::string& term) override { terms.push_back(term); }

    std::vector<std::string> texts;
    std::vector<std::string> terms;
    std::function<void(const std::string&)> onTip;

private:
    ScopedSeam<MessageTips> mGuard;
};

// The tutorial as a recorder: its level is settable, every trigger is kept.
class RecordedGuide : public TutorialGuide {
public:
    RecordedGuide() : mGuard(this) {}
    int mGuideLevel() const override { return level; }
    void TriggerGuide(int conditionLevel, bool) override { triggers.push_back(conditionLevel); }

    int level = 0;
    std::vector<int> triggers;

private:
    ScopedSeam<TutorialGuide> mGuard;
};

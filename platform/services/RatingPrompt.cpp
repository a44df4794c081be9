/*
 * Keeps the current rating prompt in a function-local static that starts as a LoggingRatingPrompt.
 * Passing null to SetRating installs a new one, whose request count starts at zero.
 */
#include "platform/services/RatingPrompt.h"

#include "platform/Log.h"

namespace platform {

void LoggingRatingPrompt::ShowRate() {
    ++mRequests;
    Log::Info("Rating prompt requested");
}

namespace {
std::shared_ptr<RatingPrompt>& Current() {
    static std::shared_ptr<RatingPrompt> prompt = std::make_shared<LoggingRatingPrompt>();
    return prompt;
}
}  // namespace

RatingPrompt& Rating() { return *Current(); }

void SetRating(std::shared_ptr<RatingPrompt> prompt) {
    Current() = prompt ? std::move(prompt) : std::make_shared<LoggingRatingPrompt>();
}

}  // namespace platform

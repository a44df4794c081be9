#pragma once
// The store's in-app rating dialog: one call, no result. The desktop has no store, so the
// shipped prompt only logs the request ("Rating prompt requested").

#include <memory>

namespace platform {

class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    virtual void ShowRate() = 0;
};

class LoggingRatingPrompt : public RatingPrompt {
public:
    void ShowRate() override;
    int Requests() const { return mRequests; }

private:
    int mRequests = 0;
};

// The prompt the game uses; a LoggingRatingPrompt until another is installed.
RatingPrompt& Rating();
void SetRating(std::shared_ptr<RatingPrompt> prompt);

}  // namespace platform

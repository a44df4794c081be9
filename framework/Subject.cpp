/*
 * Keeps a list of observers and calls ReCompute on them in registration order. Removal during a
 * Notify only blanks the entry; the outermost Notify closes the gaps after nested ones have ended.
 */
#include "framework/Subject.h"

#include <algorithm>

void Subject::Register(Observer* observer) {
    if (observer) mObservers.push_back(observer);
}

void Subject::UnRegister(Observer* observer) {
    auto it = std::find(mObservers.begin(), mObservers.end(), observer);
    if (it == mObservers.end() || observer == nullptr) return;
    if (mNotifyDepth > 0) {
        *it = nullptr;  // keep indices stable for the running Notify
        mHasHoles = true;
    } else {
        mObservers.erase(it);
    }
}

unsigned long long Subject::NextStamp() {
    static unsigned long long last = 0;  // main thread only, as the subjects are
    return ++last;
}

void Subject::Notify() {
    mStamp = NextStamp();
    ++mNotifyDepth;
    // Indexing up to the starting size lets a ReCompute register more observers, although
    // push_back may move the vector's storage.
    const size_t count = mObservers.size();
    for (size_t i = 0; i < count; ++i) {
        if (Observer* observer = mObservers[i]) observer->ReCompute();
    }
    if (--mNotifyDepth == 0 && mHasHoles) {
        std::erase(mObservers, nullptr);
        mHasHoles = false;
    }
}

int Subject::ObserverCount() const {
    return static_cast<int>(std::count_if(mObservers.begin(), mObservers.end(), [](Observer* o) { return o != nullptr; }));
}

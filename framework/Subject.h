#pragma once
// Observers told to recompute when their subject changes (the reactive values use it).
// Synchronous, main thread only. The subject does not own its observers.

#include <vector>

class Observer {
public:
    virtual ~Observer() = default;
    virtual void ReCompute() = 0;
};

class Subject {
public:
    Subject() : mStamp(NextStamp()) {}
    virtual ~Subject() = default;

    // Register appends without a duplicate check (registered twice: told twice);
    // UnRegister removes the first occurrence. During Notify, an observer unregistered is
    // not told any more and one registered is first told by the next Notify.
    void Register(Observer* observer);
    void UnRegister(Observer* observer);
    void Notify();

    int ObserverCount() const;
    // Changes at every Notify (before the observers are told) and differs between subjects,
    // a new one made where an old one was included: a value worked out from what a subject
    // watches can be kept with the stamp it was worked out at.
    unsigned long long Stamp() const { return mStamp; }

protected:
    std::vector<Observer*> mObservers;  // null marks an entry removed during Notify

private:
    static unsigned long long NextStamp();

    unsigned long long mStamp;
    int mNotifyDepth = 0;
    bool mHasHoles = false;
};

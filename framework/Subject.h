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
    virtual ~Subject() = default;

    // Register appends without a duplicate check (registered twice: told twice);
    // UnRegister removes the first occurrence. During Notify, an observer unregistered is
    // not told any more and one registered is first told by the next Notify.
    void Register(Observer* observer);
    void UnRegister(Observer* observer);
    void Notify();

    int ObserverCount() const;

protected:
    std::vector<Observer*> mObservers;  // null marks an entry removed during Notify

private:
    int mNotifyDepth = 0;
    bool mHasHoles = false;
};

#pragma once
// A logic manager's IsEnabled: true while the manager runs, that is while it is switched on
// and the session (or its class) holds one. Assigning sets the switch; the start-up sets it
// for the features before it creates them and reads it alone with Switch(). Closing the
// session switches its managers off again.
//
//   static inline EnabledFlag<TipMgr> IsEnabled;
//   TipMgr::IsEnabled = true;                        // the feature is on in this game
//   if (TipMgr::IsEnabled.Switch()) TipMgr::Create();
//   if (TipMgr::IsEnabled) TipMgr::Instance()->...   // a manager is there to ask

template <class T>
class EnabledFlag {
public:
    operator bool() const { return mSwitch && T::HasInstance(); }
    EnabledFlag& operator=(bool on) {
        mSwitch = on;
        return *this;
    }
    bool Switch() const { return mSwitch; }

private:
    bool mSwitch = false;
};

/*
 * Binds the manager to the shared status stack and, in Init, records the resource folder before
 * the settings start.
 */
#include "launch/BaseDataMgr.h"

#include "launch/DataMgr.h"
#include "platform/PrefsStore.h"

// The event member is a reference to the stack's own event, so subscribing through either reaches
// the same one.
template <class T>
BaseDataMgr<T>::BaseDataMgr() : ActGameStatusChange(GameStatusStack::Instance().ActGameStatusChange) {}

template <class T>
BaseDataMgr<T>::~BaseDataMgr() = default;

template <class T>
void BaseDataMgr<T>::Init(const std::string& resDir) {
    mProjectShortName = resDir;
    ProjectRes::SetShortName(resDir);
    Settings().Init();
}

template <class T>
void BaseDataMgr<T>::ClearData() {
    platform::Prefs().DeleteAll();
}

template <class T>
void BaseDataMgr<T>::LogicUpdate() {}

template class BaseDataMgr<DataMgr>;

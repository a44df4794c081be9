#pragma once
// Identity of a subscriber callback: the target object and the method (or free function),
// so the call that removes a subscription can name it the same way the call that added it did.

#include <array>
#include <cstring>
#include <typeindex>

class CallbackKey {
public:
    // A member function of an object.
    template <class Obj, class Method>
    static CallbackKey Of(const Obj* target, Method method) {
        static_assert(sizeof(Method) <= kMaxBytes, "member function pointer larger than expected");
        CallbackKey key;
        key.mTarget = target;
        std::memcpy(key.mBytes.data(), &method, sizeof(Method));
        return key;
    }
    // A free (or static member) function.
    template <class Fn>
    static CallbackKey OfFunction(Fn* fn) {
        static_assert(sizeof(Fn*) <= kMaxBytes);
        CallbackKey key;
        std::memcpy(key.mBytes.data(), &fn, sizeof(Fn*));
        return key;
    }
    // An owner tag alone (one lambda per owner and record class).
    static CallbackKey OfOwner(const void* owner) {
        CallbackKey key;
        key.mTarget = owner;
        return key;
    }

    const void* Target() const { return mTarget; }
    bool operator==(const CallbackKey& other) const {
        return mTarget == other.mTarget && mBytes == other.mBytes;
    }

private:
    static constexpr std::size_t kMaxBytes = 2 * sizeof(void*);
    const void* mTarget = nullptr;
    std::array<unsigned char, kMaxBytes> mBytes{};
};

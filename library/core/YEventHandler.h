#pragma once

#include "core/YEventSubscriber.h"

#include <cstring>
#include <type_traits>

// One subscription to an event whose argument record is T: the target, the member
// function (kept as bytes, so subscriptions can be compared and copied) and the function
// that calls it.
template <typename T>
struct YEventHandler
{
    using Invoker = void (*)(YEventSubscriber* target, const unsigned char* method, T& argument);

    YEventSubscriber* Target = nullptr;
    Invoker Invoke = nullptr;
    alignas(void*) unsigned char Method[16] = {};

    template <typename C, typename R>
    static YEventHandler Make(C* target, R (C::*method)(T&))
    {
        static_assert(std::is_base_of_v<YEventSubscriber, C>, "targets derive from YEventSubscriber");
        static_assert(sizeof(method) <= sizeof(Method), "member function pointer too large");
        YEventHandler handler;
        handler.Target = target;
        handler.Invoke = &InvokeMember<C, R>;
        std::memcpy(handler.Method, &method, sizeof(method));
        return handler;
    }

    bool SameAs(const YEventHandler& other) const
    {
        return Target == other.Target && Invoke == other.Invoke && std::memcmp(Method, other.Method, sizeof(Method)) == 0;
    }

    void Call(T& argument) const { Invoke(Target, Method, argument); }

private:
    template <typename C, typename R>
    static void InvokeMember(YEventSubscriber* target, const unsigned char* method, T& argument)
    {
        R (C::*member)(T&);
        std::memcpy(&member, method, sizeof(member));
        (static_cast<C*>(target)->*member)(argument);
    }
};

#pragma once

#include "core/YEvent.h"

// The subscriber function that passes an argument of one event on to another event and
// keeps its way of delivery: an argument that was posted (it names its dispatcher) is
// posted to the target through that same dispatcher, so the target's subscribers get it
// when the dispatcher runs again; an argument delivered at once reaches the target's
// subscribers at once, as a copy. Editors re-publish an inner control's event as their own
// this way.
template <typename T>
void YEventRelay(YEvent<T>& target, T& argument)
{
    T copy(argument);
    if (argument.Dispatcher)
        target.Post(argument.Dispatcher, copy);
    else
        target.ExecuteImmediately(copy);
}

// Subscribes the relay to the source on behalf of the target. The target is the
// subscription's target object, so destroying it ends the relay.
template <typename T>
void SubscribeRelay(YEvent<T>& source, YEvent<T>& target)
{
    typename YEvent<T>::Handler handler;
    handler.Target = &target;
    handler.Invoke = [](YEventSubscriber* relayTarget, const unsigned char*, T& argument) {
        YEventRelay(*static_cast<YEvent<T>*>(relayTarget), argument);
    };
    source.Subscribe(handler);
}

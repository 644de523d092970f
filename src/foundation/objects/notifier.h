#pragma once

#include "engine/engine.h"

/// Messages from the framework to whoever cares. The world has one, as a service.
class Notifier final {
public:
    enum class MessageType { Ps4ControllerLimitReached };

    static Notifier& Instance() { return Service<Notifier>(); }
    static Observable<MessageType> OnMessage() { return Instance()._onMessageSent; }
    static void SendMessage(MessageType message) { Instance()._onMessageSent.OnNext(message); }

private:
    Subject<MessageType> _onMessageSent;
};

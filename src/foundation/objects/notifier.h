#pragma once

#include "engine/scene/world.h"

/// Messages from the framework to whoever cares. The world has one, as a service.
class Notifier final {
public:
    enum class MessageType { Ps4ControllerLimitReached };

    static Notifier& Instance() { return Engine::Service<Notifier>(); }
    static Engine::Observable<MessageType> OnMessage() { return Instance()._onMessageSent; }
    static void SendMessage(MessageType message) { Instance()._onMessageSent.OnNext(message); }

private:
    Engine::Subject<MessageType> _onMessageSent;
};

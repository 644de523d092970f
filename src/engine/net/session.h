#pragma once

#include "engine/reactive/subject.h"

namespace Engine {

enum class SessionMode {
    Offline,
    Server,
    Client,
    Host, ///< A server and its own client, in one process.
};

/// This program's role in a room, as `Service<NetworkSession>()`. The network layer sets it; everyone may ask.
class NetworkSession {
public:
    const ReadOnlyReactiveProperty<SessionMode>& ModeProperty() const { return _mode; }
    SessionMode Mode() const { return _mode.Value(); }
    void SetMode(SessionMode mode) { _mode.SetValue(mode); }

    bool IsActive() const { return Mode() != SessionMode::Offline; }
    bool IsHost() const { return Mode() == SessionMode::Host; }

private:
    ReactiveProperty<SessionMode> _mode;
};

} // namespace Engine

#pragma once

#include "engine/scene/node.h"

namespace Networking {

struct ServerPauseMessage {
    static constexpr std::string_view WireName = "Networking.ServerPauseMessage";
    bool Value = false; ///< Whether the host's application is paused.

    friend auto WireFields(ServerPauseMessage& message) { return std::tie(message.Value); }
};

/// Beside the network manager: tells every member when the host takes the headset off, and when it is put on again.
class VrNetworkManager : public Engine::Component {
public:
    Engine::Observable<bool> ServerPaused() const { return _serverPaused; }

protected:
    virtual void OnClientServerPaused(bool /*paused*/) {}

private:
    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void Listen();

    Engine::Subject<bool> _serverPaused;
};

} // namespace Networking

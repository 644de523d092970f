#pragma once

#include "engine/net/behaviour.h"

namespace Presenters {
class OsmiraPlayerHandler;
}

namespace Networking {

/// On a headset member's player object: while the host's application is paused, this member's controllers rest and its
/// view says so ("labelserverpaused"). Only the member's own player listens; the copies of others do nothing.
class ServerPauseHandler final : public Engine::Net::Behaviour {
public:
    /// The rig's, below this object; looked up again once it has gone.
    Engine::Ref<Presenters::OsmiraPlayerHandler> PlayerHandler();
    void OnServerPaused(bool value);

private:
    void OnStartLocalPlayer() override;

    Engine::Ref<Presenters::OsmiraPlayerHandler> _playerHandler;
};

} // namespace Networking

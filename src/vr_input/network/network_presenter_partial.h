#pragma once

#include "engine/net/behaviour.h"
#include "engine/scene/node.h"

/// On a player object: where an application adds models of its own to a room.
class NetworkPresenterPartial : public Engine::Net::Behaviour {
public:
    /// Runs on the server.
    virtual void LoadAdditionalModels() = 0;
};

namespace Presenters {

/// Osmira's rooms need nothing beyond their scene.
class OsmiraNetworkPresenter final : public NetworkPresenterPartial {
public:
    void LoadAdditionalModels() override {}
};

} // namespace Presenters

#pragma once

#include "engine/engine.h"
#include "vr_input/controllers/controller_info.h"

/// The local player's line to the server of a room, in which hands are the server's to make. A component implements
/// it; the answers come back through `PlayerHandler::InitController`, `ActivateController` and `DeactivateController`.
class IHandNetwork {
public:
    virtual ~IHandNetwork() = default;

    /// Each member's player has one; only this one's is used.
    virtual bool IsLocalPlayer() const = 0;
    virtual void CmdSpawnController(const ControllerInfo& info) = 0;
    virtual void CmdSetControllerActive(const ControllerInfo& info, Node& source, bool active) = 0;
    virtual void CmdDespawnObject(Node& object) = 0;
};

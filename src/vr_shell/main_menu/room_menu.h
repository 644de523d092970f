#pragma once

#include "vr_shell/environments/scene_environments_asset.h"

#include <optional>
#include <string>
#include <vector>

namespace Presenters {

/// What the main menu needs of a room. With none wired, the room's keys stay hidden.
class IRoomMenu {
public:
    virtual ~IRoomMenu() = default;

    // The same for every member; the menu reads them each frame.
    virtual bool InteractionEnabled() const = 0;
    virtual bool AvatarEnabled() const = 0;
    /// Once the teacher has chosen one.
    virtual std::optional<Views::EnvironmentType> EnvironmentType() const = 0;

    virtual void CmdSetInteractionEnabled(bool value) = 0;
    virtual void CmdSetAvatarEnabled(bool value) = 0;
    virtual void CmdSetEnvironmentType(int value) = 0;

    /// Whether this device may send commands yet.
    virtual bool IsClientReady() const = 0;
    virtual bool IsInternetRoom() const = 0;
    /// With the host: the students in the room, observers not among them.
    virtual std::vector<std::string> StudentNames() const = 0;
    /// How many of them there are, which the menu reads each frame.
    virtual std::size_t StudentCount() const { return StudentNames().size(); }
    /// A client leaves; the host closes the room.
    virtual void Disconnect() = 0;
};

} // namespace Presenters

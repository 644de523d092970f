#pragma once

#include "engine/scene/node.h"
#include "engine/tasks/task.h"

namespace Networking {
class IServerInfo;

/// Whether a room is announced on the local network or on the internet.
enum class ServerType { LAN, WAN };
} // namespace Networking

namespace Presenters {

using ListedRoom = std::shared_ptr<const Networking::IServerInfo>;
/// The rooms that a matchmaker lists; absent when it could not list them, such as when the internet is out of reach.
using RoomList = std::optional<std::vector<ListedRoom>>;

/// A room of the headset edition that is to be opened.
struct RoomRequest {
    std::string name, domainId;
    std::uint8_t maxConnections = 0;
    Networking::ServerType serverType = Networking::ServerType::LAN;
    bool locationsEnabled = false;
};

/// Which of the headset edition's rooms are listed.
struct RoomFilter {
    std::string domainId;
    bool onlyWithLocations = false;
};

/// What went wrong with a room, as its user is told: why a room could not be opened or entered, or why one that this
/// device was in ended without its leaving it.
enum class RoomFailure {
    None,
    /// Nothing more is known.
    Other,
    Full,
    /// The school's file that lets this device call the services is missing, or cannot be read.
    NoAuthority,
    /// The services did not answer.
    NoServices,
    /// Another program holds the port on which rooms are opened.
    PortTaken,
    /// The host left, or went silent.
    HostGone,
    /// The services, through which the room ran, went away.
    ServicesLost,
    /// The relay's room let in only the members of its lesson, and this device was not one as the services knew it.
    NotLetIn,
};

/// The id of the text that tells the user what happened and what to do; none for `None`.
std::string_view FailureTextId(RoomFailure failure);

/// What the start menu needs to find, open and enter rooms. With none wired, it offers no rooms.
class IRoomLobby {
public:
    virtual ~IRoomLobby() = default;

    /// Whether this device can open and find rooms of that type: on the internet, only with the school's services.
    virtual bool Offers(Networking::ServerType type) const = 0;
    /// Unless it is ready.
    virtual void ConnectMatchmaker(Networking::ServerType type) = 0;
    /// Polls one matchmaker, in place of its earlier polling, and gives each list that it gets, or that it got none.
    virtual void StartRefresh(Networking::ServerType type, const RoomFilter& filter,
                              std::function<void(const RoomList&)> listed) = 0;
    virtual void StopRefreshAll() = 0;
    /// The number of the connection's state: the present one, and then each change.
    virtual Engine::Observable<int> State() = 0;

    // Each gives false if it was refused, and throws if cancelled or on an error.
    virtual Engine::Task<bool> CreateServer(RoomRequest room, Engine::CancellationToken token) = 0;
    virtual Engine::Task<bool> Connect(ListedRoom room, Engine::CancellationToken token) = 0;
    /// Why the last of the two that gave false was refused.
    virtual RoomFailure LastFailure() const = 0;
    /// Each end of a room that this device did not leave itself, once: one that came before the call, and then each
    /// later one. The same room may end twice, when more is learnt of why, as that its services went too.
    virtual Engine::Observable<RoomFailure> RoomEnded() = 0;

    /// Takes the host and every member to that scene.
    virtual void ServerChangeScene(const std::string& scene) = 0;
    /// Closes the room that this device hosts.
    virtual void Disconnect() = 0;
};

/// The list of rooms on the start menu's join panel.
class IRoomList {
public:
    virtual ~IRoomList() = default;
    /// An empty list shows that there are no rooms, and an absent one that they could not be listed.
    virtual void DisplayServerInfos(const RoomList& rooms) = 0;
    virtual void OnStateChanged(int state) = 0;
    virtual Engine::Observable<ListedRoom> ServerSelected() = 0;
};

} // namespace Presenters

#pragma once

#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "rooms/matchmaking/room_lobby.h"

#include <variant>

namespace Networking {

/// The places that a room keeps for observers, apart from its `MaxConnections`, which are its teacher's and students'.
inline constexpr int ObserverPlaces = 4;

/// The edition that hosts a room. Travels as int32.
enum class ApplicationMode : std::int32_t { VR = 0, Mobile = 1 };

/// A room as the lists show it and the connection manager hosts or joins it. Read-only; `ServerInfo` is the one to
/// fill.
class IServerInfo {
public:
    virtual ~IServerInfo() = default;
    /// Absent and empty differ, on the wire as here.
    virtual const std::optional<std::string>& Name() const = 0;
    virtual const std::optional<std::string>& DomainId() const = 0;
    /// Where a member calls the room.
    virtual const std::optional<Engine::Net::TransportAddress>& Uri() const = 0;
    virtual std::uint8_t ActiveConnections() const = 0;
    virtual std::uint8_t MaxConnections() const = 0;
    virtual ::Networking::ServerType ServerType() const = 0;
    virtual ::Networking::ApplicationMode ApplicationMode() const = 0;
    virtual bool LocationsEnabled() const = 0;
    /// What tells two rooms that are otherwise alike apart: on the internet, the match that lists the room. 0 for none.
    virtual std::uint64_t MatchId() const { return 0; }
};

/// The plain room description: a local-network room of the headset edition, with nothing set, until filled in.
class ServerInfo final : public IServerInfo {
public:
    ServerInfo() = default;
    explicit ServerInfo(const IServerInfo& other);

    const std::optional<std::string>& Name() const override { return _name; }
    const std::optional<std::string>& DomainId() const override { return _domainId; }
    const std::optional<Engine::Net::TransportAddress>& Uri() const override { return _uri; }
    std::uint8_t ActiveConnections() const override { return _activeConnections; }
    std::uint8_t MaxConnections() const override { return _maxConnections; }
    ::Networking::ServerType ServerType() const override { return _serverType; }
    ::Networking::ApplicationMode ApplicationMode() const override { return _applicationMode; }
    bool LocationsEnabled() const override { return _locationsEnabled; }

    ServerInfo& SetName(std::optional<std::string> value) { return _name = std::move(value), *this; }
    ServerInfo& SetDomainId(std::optional<std::string> value) { return _domainId = std::move(value), *this; }
    ServerInfo& SetUri(std::optional<Engine::Net::TransportAddress> value) { return _uri = std::move(value), *this; }
    ServerInfo& SetActiveConnections(std::uint8_t value) { return _activeConnections = value, *this; }
    ServerInfo& SetMaxConnections(std::uint8_t value) { return _maxConnections = value, *this; }
    ServerInfo& SetServerType(::Networking::ServerType value) { return _serverType = value, *this; }
    ServerInfo& SetApplicationMode(::Networking::ApplicationMode value) { return _applicationMode = value, *this; }
    ServerInfo& SetLocationsEnabled(bool value) { return _locationsEnabled = value, *this; }

private:
    std::optional<std::string> _name, _domainId;
    std::optional<Engine::Net::TransportAddress> _uri;
    std::uint8_t _activeConnections = 0, _maxConnections = 0;
    ::Networking::ServerType _serverType = ::Networking::ServerType::LAN;
    ::Networking::ApplicationMode _applicationMode = ::Networking::ApplicationMode::VR;
    bool _locationsEnabled = false;
};

using ServerInfoPtr = std::shared_ptr<const IServerInfo>;

/// "Name:host:port:active/max:edition:locations", as the room's log lines end.
std::string ToString(const IServerInfo& serverInfo);
std::string_view ToString(ApplicationMode mode);

} // namespace Networking

namespace Networking::Matchmaking {

enum class OperationType : std::int32_t { Equals, NotEquals, Like, NotLike, Less, Greater };

/// A filter's value keeps its kind: a filter of the 32-bit number 10 never equals a room of 10 places.
using FilterValue =
    std::variant<std::monostate, std::string, std::uint8_t, std::int32_t, bool, ::Networking::ApplicationMode,
                 ::Networking::ServerType, Engine::Net::TransportAddress>;

/// One condition of a list request, on a property of `IServerInfo` named by `Key`.
struct ServerInfoFilter {
    std::string Key;
    FilterValue Value;
    OperationType Operation = OperationType::Equals;

    static ServerInfoFilter Name(std::string value, OperationType operation) { return {"Name", value, operation}; }
    static ServerInfoFilter DomainId(std::string value, OperationType operation) {
        return {"DomainId", value, operation};
    }
    static ServerInfoFilter ActiveConnections(std::uint8_t value, OperationType operation) {
        return {"ActiveConnections", value, operation};
    }
    static ServerInfoFilter MaxConnections(std::uint8_t value, OperationType operation) {
        return {"MaxConnections", value, operation};
    }
    static ServerInfoFilter ApplicationMode(::Networking::ApplicationMode value, OperationType operation) {
        return {"ApplicationMode", value, operation};
    }
    static ServerInfoFilter LocationsEnabled(bool value, OperationType operation) {
        return {"LocationsEnabled", value, operation};
    }
};

/// No list at all: the matchmaker could not ask. An empty one: there are no rooms.
using MatchList = std::optional<std::vector<ServerInfoPtr>>;

/// Whether two lists hold alike rooms in the same order, alike in all that a row shows and a join uses, or both failed.
/// A list that comes again unchanged is not shown anew, since the rows made afresh would drop a click under way.
bool SameRooms(const MatchList& a, const MatchList& b);

/// Publishes, finds and joins rooms. Every operation completes on the main thread; one that fails completes with no
/// description, no list or false, rather than an error. Cancellation is the one error that they throw.
class IMatchmaker {
public:
    virtual ~IMatchmaker() = default;

    virtual Engine::Observable<Engine::Unit> ConnectionLost() = 0;
    /// The published description, or none.
    virtual Engine::Task<ServerInfoPtr> CreateMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) = 0;
    virtual Engine::Task<ServerInfoPtr> JoinMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) = 0;
    virtual Engine::Task<ServerInfoPtr> UpdateMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token) = 0;
    virtual Engine::Task<bool> LeaveMatch(Engine::CancellationToken token) = 0;
    virtual Engine::Task<bool> DestroyMatch(Engine::CancellationToken token) = 0;
    virtual Engine::Task<MatchList> GetMatchList(Engine::CancellationToken token, int pageNumber, int resultsPerPage,
                                                 std::vector<ServerInfoFilter> filters) = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool IsReady() const = 0;
    virtual void Reset() = 0;
};

class IMatchmakerFactory {
public:
    virtual ~IMatchmakerFactory() = default;
    /// Throws `std::out_of_range` naming "serverType" for a type it does not know.
    virtual IMatchmaker& GetMatchmaker(::Networking::ServerType serverType) = 0;
};

} // namespace Networking::Matchmaking

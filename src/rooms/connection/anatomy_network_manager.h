#pragma once

#include "engine/net/manager.h"
#include "engine/reactive/subject.h"
#include "engine/scene/world.h"
#include "foundation/application/room_route.h"
#include "rooms/connection/room_players.h"
#include "rooms/matchmaking/matchmaker_refresh_helper.h"
#include "rooms/wire/room_messages.h"

namespace Networking::Matchmaking {
class MatchServiceMatchmaker;
class VrNetworkDiscovery;
} // namespace Networking::Matchmaking

namespace Networking {

/// The room's one connection manager, beside the network layer's `Net::Manager` on the node that outlives scenes. It
/// hosts a room and announces it through the matchmaker of its kind, joins a listed room with retries and time-outs,
/// leaves, keeps the announced player count up to date, and gives each member the player object of its role. The
/// start menu drives it through `IRoomLobby`; whoever shows a state listens to `StateChanged`.
class AnatomyNetworkManager final : public Engine::Component,
                                    public Presenters::IRoomLobby,
                                    public Matchmaking::IMatchmakerFactory {
public:
    enum class State : std::int32_t {
        Disconnected,
        StartingHost,
        ServerPrepared,
        CreatingMatch,
        ServerRunning,
        ConnectionLost,
        JoiningMatch,
        MatchJoined,
        StartingClient,
        ClientConnected,
    };

    struct Setup {
        ::Networking::ClientMode clientMode = ::Networking::ClientMode::Interactive;
        /// What gives the members of each edition's rooms their player objects.
        std::map<::Networking::ApplicationMode, std::shared_ptr<IRoomPlayers>> players;
        Engine::Ref<Matchmaking::VrNetworkDiscovery> vrNetworkDiscovery;
        /// The internet's matchmaker and the relay that serves its rooms, if this device can reach the services.
        Engine::Ref<Matchmaking::MatchServiceMatchmaker> matchServiceMatchmaker;
        std::shared_ptr<const Engine::Net::TransportFactory> relayTransport;
        /// Where a local room listens; 0 takes any free port.
        std::uint16_t localPort = 47810;

        int createMatchMaxAttempts = 10;
        Engine::Seconds createMatchRepeatInterval{1};
        int updateMatchMaxAttempts = 10;
        Engine::Seconds updateMatchRepeatInterval{1};
        int joinMatchMaxAttempts = 10;
        Engine::Seconds joinMatchRepeatInterval{1};
        Engine::Seconds clientConnectTimeout{5};
        int clientConnectMaxAttempts = 3;
        Engine::Seconds updateMatchTimeout{5};
        /// After a lost matchmaker, the wait before checking the server, and then before closing the room.
        Engine::Seconds lostCheckDelay{3}, lostCloseDelay{5};
    };

    explicit AnatomyNetworkManager(Setup setup);

    /// Empty when there is none.
    static Engine::Ref<AnatomyNetworkManager> Instance();

    const ServerInfo& CurrentServerInfo() const { return _serverInfo; }
    enum State CurrentState() const { return _state; }
    Engine::Observable<enum State> StateChanged() const { return _stateChanged; }
    /// On the server, after a member's objects have gone.
    Engine::Observable<Engine::Ref<Engine::Net::Connection>> ClientDisconnected() const { return _clientDisconnected; }
    bool NetworkingActive() const { return InRoom(); }
    ::Networking::ClientMode GetClientMode() const { return _setup.clientMode; }
    /// New at every server start.
    const std::string& Id() const { return _id; }

    Engine::Task<bool> CreateServer(ServerInfoPtr serverInfo, Engine::CancellationToken token);
    /// Joins a listed room.
    Engine::Task<bool> Connect(ServerInfoPtr serverInfo, Engine::CancellationToken token) override;
    void Disconnect() override;

    Matchmaking::IMatchmaker& GetMatchmaker(::Networking::ServerType serverType) override;

    // The start menu's view of it.
    bool Offers(::Networking::ServerType type) const override;
    void ConnectMatchmaker(::Networking::ServerType type) override;
    void StartRefresh(::Networking::ServerType type, const Presenters::RoomFilter& filter,
                      std::function<void(const Presenters::RoomList&)> listed) override;
    void StopRefreshAll() override { _refresh.StopRefreshAll(); }
    Engine::Observable<int> State() override;
    Engine::Task<bool> CreateServer(Presenters::RoomRequest room, Engine::CancellationToken token) override;
    Presenters::RoomFailure LastFailure() const override { return _failure; }
    Engine::Observable<Presenters::RoomFailure> RoomEnded() override;
    void ServerChangeScene(const std::string& scene) override;

    /// The request for this member's player object, as it is sent.
    CreatePlayerMessage AddPlayerMessage() const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetState(enum State state);
    /// None if this device has no matchmaker of that type.
    Matchmaking::IMatchmaker* FindMatchmaker(::Networking::ServerType type);
    Engine::Net::Manager& Network() const;
    void OnModeChanged(Engine::SessionMode mode);
    void OnCreatePlayer(Engine::Net::Connection& sender, const CreatePlayerMessage& message);
    void SendAddPlayerMessage();
    Engine::Task<> SendAddPlayerMessageWhenJoined();

    /// Connects the internet's matchmaker, whose session the relay asks of a host; false if it cannot in time.
    Engine::Task<bool> MatchmakerReady(Engine::CancellationToken token);
    Engine::Task<bool> CreateMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token);
    Engine::Task<ServerInfoPtr> JoinMatch(ServerInfoPtr serverInfo, Engine::CancellationToken token);
    Engine::Task<bool> StartConnect(ServerInfoPtr serverInfo, Engine::CancellationToken token);
    Engine::Task<bool> UpdateMatch(Engine::CancellationToken token);
    Engine::Task<> OnNumPlayersChanged(int count);
    void OnMatchmakerConnectionLost();
    /// Any loss of the internet's matchmaker, a member's too.
    void OnServicesLost();
    /// False, for why the room could not be opened or entered.
    bool Fail(Presenters::RoomFailure why);
    void EndRoom(Presenters::RoomFailure why);
    void LeaveJoinedMatch();
    Engine::Task<> CloseAfterLossAsync(Engine::CancellationToken token);
    void CancelLossTimers() { _lossTimers.Cancel(); }

    Setup _setup;
    ServerInfo _serverInfo;
    enum State _state = State::Disconnected;
    int _lastNumPlayers = 0;
    bool _matchCreated = false;
    /// A member's match, which it leaves however its membership ends.
    bool _matchJoined = false;
    Engine::SessionMode _lastMode = Engine::SessionMode::Offline;
    std::string _id;
    Engine::CancellationSource _updateMatch, _lossTimers;
    Engine::SerialDisposable _matchmakerLost;
    Engine::CompositeDisposable _sideSubscriptions;
    Matchmaking::MatchmakerRefreshHelper _refresh;
    Engine::Subject<enum State> _stateChanged;
    Engine::Subject<Engine::Ref<Engine::Net::Connection>> _clientDisconnected;
    bool _refusedPlayer = false;
    Presenters::RoomFailure _failure = Presenters::RoomFailure::None;
    /// Why the room that this device was last in ended, and that end if nobody has been told of it yet.
    Presenters::RoomFailure _roomEnd = Presenters::RoomFailure::None, _untoldEnd = Presenters::RoomFailure::None;
    Engine::Subject<Presenters::RoomFailure> _roomEnded;
};

std::string_view ToString(enum AnatomyNetworkManager::State state);

} // namespace Networking

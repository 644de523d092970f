#include "rooms/connection/anatomy_network_manager.h"

#include "engine/net/wire.h"
#include "engine/reactive/frame_streams.h"
#include "engine/tasks/waits.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/services/player_identity.h"
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "rooms/matchmaking/vr_network_discovery.h"

using namespace Engine;

namespace Networking {
namespace {

using Matchmaking::IMatchmaker;
using Presenters::RoomFailure;

struct Registration {
    Ref<AnatomyNetworkManager> manager;
};

bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

bool HasServer(SessionMode mode) {
    return mode == SessionMode::Server || mode == SessionMode::Host;
}

bool HasClient(SessionMode mode) {
    return mode == SessionMode::Client || mode == SessionMode::Host;
}

} // namespace

std::string_view ToString(enum AnatomyNetworkManager::State state) {
    using enum AnatomyNetworkManager::State;
    switch (state) {
    case Disconnected: return "Disconnected";
    case StartingHost: return "StartingHost";
    case ServerPrepared: return "ServerPrepared";
    case CreatingMatch: return "CreatingMatch";
    case ServerRunning: return "ServerRunning";
    case ConnectionLost: return "ConnectionLost";
    case JoiningMatch: return "JoiningMatch";
    case MatchJoined: return "MatchJoined";
    case StartingClient: return "StartingClient";
    case ClientConnected: return "ClientConnected";
    }
    return "?";
}

Ref<AnatomyNetworkManager> AnatomyNetworkManager::Instance() {
    return Service<Registration>().manager;
}

AnatomyNetworkManager::AnatomyNetworkManager(Setup setup) : _setup(std::move(setup)) {
    Service<Registration>().manager = *this;
}

void AnatomyNetworkManager::OnCreate() {
    Service<NetworkSession>()
        .ModeProperty()
        .Subscribe([this](SessionMode mode) { OnModeChanged(mode); })
        .AddTo(Disposable());
    EveryFrame(Phase::Frame)
        .Subscribe([this] {
            const Net::Server* server = Net::ActiveServer();
            const int count = server ? server->PlayerCount() : 0;
            if (count == std::exchange(_lastNumPlayers, count)) return;
            OnNumPlayersChanged(count);
        })
        .AddTo(Disposable());
    if (_setup.matchServiceMatchmaker)
        _setup.matchServiceMatchmaker->ConnectionLost().Subscribe([this] { OnServicesLost(); }).AddTo(Disposable());
}

void AnatomyNetworkManager::OnDestroy() {
    _refresh.StopRefreshAll();
    _updateMatch.Cancel();
    CancelLossTimers();
}

Net::Manager& AnatomyNetworkManager::Network() const {
    const Ref<Net::Manager> manager = Net::Manager::Instance();
    if (!manager) throw std::logic_error("The room needs the network manager");
    return *manager;
}

void AnatomyNetworkManager::SetState(enum State state) {
    _state = state;
    _stateChanged.OnNext(state);
}

Observable<int> AnatomyNetworkManager::State() {
    return _stateChanged.Select([](enum State state) { return int(state); }).StartWith(int(_state));
}

IMatchmaker& AnatomyNetworkManager::GetMatchmaker(ServerType serverType) {
    switch (serverType) {
    case ServerType::LAN:
        if (!_setup.vrNetworkDiscovery) throw std::logic_error("The room has no matchmaker of the local network");
        return *_setup.vrNetworkDiscovery;
    case ServerType::WAN:
        if (_setup.matchServiceMatchmaker) return *_setup.matchServiceMatchmaker;
        throw std::logic_error("This device reaches no services, so it has no rooms on the internet");
    }
    throw std::out_of_range("serverType");
}

// --- Hosting ---

Task<bool> AnatomyNetworkManager::CreateServer(ServerInfoPtr serverInfo, CancellationToken token) {
    CancelLossTimers();
    _failure = _roomEnd = _untoldEnd = RoomFailure::None;
    _serverInfo = ServerInfo(*serverInfo);
    const bool internet = serverInfo->ServerType() == ServerType::WAN;
    if (!FindMatchmaker(serverInfo->ServerType()) || (internet && !_setup.relayTransport)) {
        Log::Warning("This device reaches no services, so it cannot open a room on the internet");
        co_return Fail(RoomFailure::NoServices);
    }
    // Without the school's file no session can come, however long it is waited for.
    if (internet && !_setup.matchServiceMatchmaker->HasAuthority()) {
        Log::Warning("This device has not the school's file that its services ask for");
        co_return Fail(RoomFailure::NoAuthority);
    }
    if (internet && !co_await MatchmakerReady(token)) {
        Log::Warning("This device has no session with the services, which the relay asks of a host");
        co_return Fail(RoomFailure::NoServices);
    }
    Net::Manager& network = Network();
    Net::Settings& settings = network.GetSettings();
    settings.roomScene.clear();
    settings.maxConnections = std::max(1, int(serverInfo->MaxConnections()));
    settings.maxWatchers = ObserverPlaces;
    // Members on the internet call the relay, which forwards to this host; on the local network they call it directly.
    settings.port = _setup.localPort;
    settings.transport = internet ? _setup.relayTransport : Net::DirectTransport();

    std::optional<Net::TransportAddress> prepared;
    const Subscription watch =
        network.ServerPrepared().Subscribe([&prepared](const Net::TransportAddress& address) { prepared = address; });
    try {
        network.StartHost();
    } catch (const std::exception& error) {
        watch.Dispose();
        Log::Error("The room could not be opened: {}", error.what());
        co_return Fail(std::string_view(error.what()).starts_with("Cannot listen") ? RoomFailure::PortTaken
                                                                                   : RoomFailure::Other);
    }
    SetState(State::StartingHost);
    try {
        co_await WaitUntil([&prepared] { return prepared.has_value(); }, token);
    } catch (...) {
        watch.Dispose();
        throw;
    }
    watch.Dispose();
    SetState(State::ServerPrepared);
    _serverInfo.SetUri(prepared);
    const bool created = co_await CreateMatch(std::make_shared<ServerInfo>(_serverInfo), token);
    if (!created) co_return Fail(internet ? RoomFailure::NoServices : RoomFailure::Other);
    // A phone's room stays in the scene where it was opened, so no change of scene asks for the host's player.
    if (_serverInfo.ApplicationMode() == ApplicationMode::Mobile) (void)SendAddPlayerMessageWhenJoined();
    co_return true;
}

Task<bool> AnatomyNetworkManager::MatchmakerReady(CancellationToken token) {
    IMatchmaker& matchmaker = GetMatchmaker(ServerType::WAN);
    matchmaker.Connect();
    CancellationSource waiting({token});
    // A session may take a few attempts.
    waiting.CancelAfter(3 * _setup.clientConnectTimeout);
    try {
        co_await WaitUntil([&matchmaker] { return matchmaker.IsReady(); }, waiting.Token());
    } catch (const OperationCancelled&) {
        token.ThrowIfCancellationRequested();
    }
    co_return matchmaker.IsReady();
}

Task<bool> AnatomyNetworkManager::CreateMatch(ServerInfoPtr serverInfo, CancellationToken token) {
    IMatchmaker& matchmaker = GetMatchmaker(serverInfo->ServerType());
    // What an earlier room listened for would take the reconnection below for this room's loss.
    _matchmakerLost.Clear();
    if (!matchmaker.IsReady()) {
        try {
            matchmaker.Disconnect();
            matchmaker.Connect();
        } catch (const std::exception&) {
            matchmaker.Reset();
            matchmaker.Connect();
            Log::Warning("Failed to disconnect.");
        }
    }
    SetState(State::CreatingMatch);
    for (int attempt = 0; attempt < _setup.createMatchMaxAttempts; ++attempt) {
        if (!Net::ActiveServer()) co_return false;
        Log::Info("Trying to create match {}", ToString(*serverInfo));
        if (co_await matchmaker.CreateMatch(serverInfo, token)) {
            _serverInfo = ServerInfo(*serverInfo);
            _matchCreated = true;
            // The matchmaker's reconnection above may have been heard as a loss: this room has its match.
            CancelLossTimers();
            _matchmakerLost = matchmaker.ConnectionLost().Subscribe([this] { OnMatchmakerConnectionLost(); });
            SetState(State::ServerRunning);
            Log::Info("Created match: {}", ToString(*serverInfo));
            co_return true;
        }
        co_await Delay(_setup.createMatchRepeatInterval, token, TimeBase::Real);
    }
    Log::Warning("Failed to create match {}", ToString(*serverInfo));
    OnMatchmakerConnectionLost();
    co_return false;
}

void AnatomyNetworkManager::OnMatchmakerConnectionLost() {
    SetState(State::ConnectionLost);
    Log::Info("Connection to matchmaker lost.");
    CancelLossTimers();
    _lossTimers = CancellationSource();
    CloseAfterLossAsync(_lossTimers.Token());
}

Task<> AnatomyNetworkManager::CloseAfterLossAsync(CancellationToken token) {
    co_await Delay(_setup.lostCheckDelay, token, TimeBase::Real);
    if (!Net::ActiveServer()) co_return;
    co_await Delay(_setup.lostCloseDelay, token, TimeBase::Real);
    // Its members are told that the teacher has gone; the teacher learns why.
    if (Net::ActiveServer()) EndRoom(RoomFailure::ServicesLost);
    Disconnect();
}

void AnatomyNetworkManager::OnServicesLost() {
    // A member's room through the relay has gone with the services, which its drop may have come before.
    if (_roomEnd == RoomFailure::HostGone && _serverInfo.ServerType() == ServerType::WAN)
        EndRoom(RoomFailure::ServicesLost);
}

bool AnatomyNetworkManager::Fail(RoomFailure why) {
    _failure = why;
    return false;
}

void AnatomyNetworkManager::EndRoom(RoomFailure why) {
    _roomEnd = why;
    // Whoever shows it now is told; otherwise the next to ask is.
    _untoldEnd = _roomEnded.HasObservers() ? RoomFailure::None : why;
    _roomEnded.OnNext(why);
}

Observable<RoomFailure> AnatomyNetworkManager::RoomEnded() {
    const RoomFailure untold = std::exchange(_untoldEnd, RoomFailure::None);
    const Observable<RoomFailure> later = _roomEnded;
    return untold == RoomFailure::None ? later : later.StartWith(untold);
}

// --- Joining ---

Task<bool> AnatomyNetworkManager::Connect(ServerInfoPtr serverInfo, CancellationToken token) {
    CancelLossTimers();
    _failure = _roomEnd = _untoldEnd = RoomFailure::None;
    _serverInfo = ServerInfo(*serverInfo);
    SetState(State::JoiningMatch);
    if (!co_await JoinMatch(serverInfo, token)) {
        // Left in JoiningMatch, the room lists would hide their panel and wait for ever.
        SetState(State::Disconnected);
        const IMatchmaker* matchmaker = FindMatchmaker(serverInfo->ServerType());
        co_return Fail(matchmaker && !matchmaker->IsReady() ? RoomFailure::NoServices : RoomFailure::Other);
    }
    _serverInfo = ServerInfo(*serverInfo);
    _matchJoined = true;
    SetState(State::MatchJoined);
    if (!co_await StartConnect(serverInfo, token))
        co_return Fail(Network().Refusal() == Net::Refusals::Full       ? RoomFailure::Full
                       : Network().Refusal() == Net::Refusals::NotLetIn ? RoomFailure::NotLetIn
                                                                        : RoomFailure::Other);
    SetState(State::ClientConnected);
    if (_serverInfo.ApplicationMode() == ApplicationMode::Mobile) SendAddPlayerMessage();
    co_return true;
}

Task<ServerInfoPtr> AnatomyNetworkManager::JoinMatch(ServerInfoPtr serverInfo, CancellationToken token) {
    IMatchmaker& matchmaker = GetMatchmaker(serverInfo->ServerType());
    for (int attempt = 0;; ++attempt) {
        if (attempt >= _setup.joinMatchMaxAttempts || token.IsCancellationRequested()) {
            Log::Warning("Failed to join match {}", ToString(*serverInfo));
            co_return nullptr;
        }
        Log::Info("Trying to join match {}", ToString(*serverInfo));
        if (ServerInfoPtr joined = co_await matchmaker.JoinMatch(serverInfo, token)) {
            Log::Info("Joined match {}", ToString(*serverInfo));
            co_return joined;
        }
        co_await Delay(_setup.joinMatchRepeatInterval, token, TimeBase::Real);
    }
}

Task<bool> AnatomyNetworkManager::StartConnect(ServerInfoPtr serverInfo, CancellationToken token) {
    Net::Manager& network = Network();
    const auto& uri = serverInfo->Uri();
    for (int attempt = 0;; ++attempt) {
        // A join that is given up (its time is over, or its screen is gone) makes no more attempts.
        if (attempt >= _setup.clientConnectMaxAttempts || !uri || token.IsCancellationRequested()) {
            Log::Warning("Failed to connect {}", ToString(*serverInfo));
            Disconnect();
            co_return false;
        }
        Log::Info("Trying to connect {}", ToString(*serverInfo));
        Net::Settings& settings = network.GetSettings();
        settings.address = uri->host;
        settings.port = uri->port;
        settings.roomCode = uri->code;
        settings.watching = _setup.clientMode == ClientMode::Observer;
        // Members reach a room that is served through a relay as they reach any other, but show it their tickets.
        settings.transport = serverInfo->ServerType() == ServerType::WAN && _setup.relayTransport
                                 ? _setup.relayTransport
                                 : Net::DirectTransport();
        try {
            network.StartClient();
        } catch (const std::exception& error) {
            Log::Error("Trying to connect failed: {}", error.what());
        }
        SetState(State::StartingClient);
        CancellationSource attemptTime({token});
        attemptTime.CancelAfter(_setup.clientConnectTimeout);
        const auto connected = [] {
            const Net::Client* client = Net::ActiveClient();
            return client && client->IsConnected();
        };
        try {
            // A room that turns this device away says why, and it is no use to wait then.
            co_await WaitUntil([&] { return connected() || !network.Refusal().empty(); }, attemptTime.Token());
        } catch (const OperationCancelled&) {
            // The start menu goes, and its token with it, in the very frame in which the room lets this member in.
            // A busy host or relay may answer late, and the next attempt may reach it: only the last one's silence
            // is an error.
            if (!connected()) {
                const bool last = attempt + 1 >= _setup.clientConnectMaxAttempts;
                Log::Write(last ? Log::Level::Error : Log::Level::Warning,
                           fmt::format("Connection attempt timed out ({} of {})", attempt + 1,
                                       _setup.clientConnectMaxAttempts));
            }
        }
        if (connected()) {
            Log::Info("Connected {}", ToString(*serverInfo));
            co_return true;
        }
        network.Stop();
        // Asking again would be turned away again.
        if (!network.Refusal().empty()) {
            Log::Warning("{} turned this device away: {}", ToString(*serverInfo), network.Refusal());
            Disconnect();
            co_return false;
        }
    }
}

void AnatomyNetworkManager::Disconnect() {
    SetState(State::Disconnected);
    // A loss of the matchmaker concerns the room that had a match; the next room listens for its own.
    _matchmakerLost.Clear();
    CancelLossTimers();
    LeaveJoinedMatch();
    const SessionMode mode = Service<NetworkSession>().Mode();
    if (mode == SessionMode::Offline || mode == SessionMode::Server) return;
    if (mode == SessionMode::Host)
        Log::Guarded("Withdrawing the match", [&] { (void)GetMatchmaker(_serverInfo.ServerType()).DestroyMatch({}); });
    Network().Stop();
}

void AnatomyNetworkManager::LeaveJoinedMatch() {
    if (std::exchange(_matchJoined, false))
        Log::Guarded("Leaving the match", [&] { (void)GetMatchmaker(_serverInfo.ServerType()).LeaveMatch({}); });
}

// --- The player count ---

Task<> AnatomyNetworkManager::OnNumPlayersChanged(int count) {
    _updateMatch.Cancel();
    if (!Net::ActiveServer()) co_return;
    _serverInfo.SetActiveConnections(std::uint8_t(count));
    _updateMatch = CancellationSource();
    _updateMatch.CancelAfter(_setup.updateMatchTimeout);
    try {
        co_await UpdateMatch(_updateMatch.Token());
    } catch (const OperationCancelled&) {
    }
}

Task<bool> AnatomyNetworkManager::UpdateMatch(CancellationToken token) {
    IMatchmaker& matchmaker = GetMatchmaker(_serverInfo.ServerType());
    for (int attempt = 0;;) {
        if (attempt >= _setup.updateMatchMaxAttempts) {
            Log::Warning("Failed to update match. {}", ToString(_serverInfo));
            co_return false;
        }
        if (!Net::ActiveServer()) co_return false;
        if (_matchCreated) {
            Log::Info("Trying to update match {}", ToString(_serverInfo));
            if (ServerInfoPtr updated =
                    co_await matchmaker.UpdateMatch(std::make_shared<ServerInfo>(_serverInfo), token)) {
                _serverInfo = ServerInfo(*updated);
                Log::Info("Updated match: {}", ToString(*updated));
                co_return true;
            }
        } else {
            Log::Info("Trying to update match, but match has not been created yet {}", ToString(_serverInfo));
        }
        ++attempt;
        co_await Delay(_setup.updateMatchRepeatInterval, token, TimeBase::Real);
    }
}

// --- Sides and players ---

void AnatomyNetworkManager::OnModeChanged(SessionMode mode) {
    const SessionMode was = std::exchange(_lastMode, mode);
    _sideSubscriptions.Clear();
    if (mode == SessionMode::Offline) {
        // Whoever leaves on purpose is Disconnected by then; a room that ends otherwise is told of.
        const bool internet = _serverInfo.ServerType() == ServerType::WAN;
        const IMatchmaker* matchmaker = FindMatchmaker(ServerType::WAN);
        const bool servicesGone =
            internet && (_state == State::ConnectionLost || !matchmaker || !matchmaker->IsReady());
        if (HasServer(was) && (_state == State::ServerRunning || _state == State::ConnectionLost) && internet)
            EndRoom(RoomFailure::ServicesLost);
        else if (was == SessionMode::Client && _state == State::ClientConnected)
            EndRoom(servicesGone ? RoomFailure::ServicesLost : RoomFailure::HostGone);
        if (HasServer(was))
            Log::Guarded("Withdrawing the match",
                         [&] { (void)GetMatchmaker(_serverInfo.ServerType()).DestroyMatch({}); });
        // A member that the room dropped, or lost, leaves its match too, or the service keeps it there and refuses
        // it when it joins again; between two attempts to connect it stays.
        // Between two attempts to connect the join goes on, and the lists should not show it as ended each time.
        if (was == SessionMode::Client && _state == State::StartingClient) return;
        if (was == SessionMode::Client) LeaveJoinedMatch();
        if (HasClient(was)) SetState(State::Disconnected);
        return;
    }
    if (Net::Server* server = Net::ActiveServer()) {
        _id = Net::Guid::New().ToString();
        server->Handle<CreatePlayerMessage>(
            [this](Net::Connection& sender, const CreatePlayerMessage& message) { OnCreatePlayer(sender, message); });
        server->MemberLeft()
            .Subscribe([this](const Ref<Net::Connection>& member) { _clientDisconnected.OnNext(member); })
            .AddTo(_sideSubscriptions);
    }
    if (Net::Client* client = Net::ActiveClient())
        client->SceneChanged()
            .Subscribe([this](const std::string&) { SendAddPlayerMessage(); })
            .AddTo(_sideSubscriptions);
}

CreatePlayerMessage AddPlayerMessageFor(bool host, ClientMode mode) {
    CreatePlayerMessage message{.ClientMode = mode};
    if (host) {
        message.SelectedRole = SelectedRole::Teacher;
        message.PlayerModel.Name = Localization::Translate("labelteacher");
    } else {
        const std::string name = OsmiraUser::PlayerIdentity::Instance().Name();
        message.SelectedRole = SelectedRole::Student;
        message.PlayerModel.Name = IsBlank(name) ? "Empty" : name;
    }
    return message;
}

CreatePlayerMessage AnatomyNetworkManager::AddPlayerMessage() const {
    CreatePlayerMessage message = AddPlayerMessageFor(Service<NetworkSession>().IsHost(), _setup.clientMode);
    // A phone has no login, and the others list its user by name.
    if (_serverInfo.ApplicationMode() == ApplicationMode::Mobile && message.PlayerModel.Name == "Empty")
        message.PlayerModel.Name = Localization::Translate("labelstudent");
    return message;
}

void AnatomyNetworkManager::SendAddPlayerMessage() {
    // Only a room that this manager hosted or joined has players of roles; others give theirs by themselves.
    if (_state == State::Disconnected) return;
    if (Net::Client* client = Net::ActiveClient()) client->Send(AddPlayerMessage());
}

Task<> AnatomyNetworkManager::SendAddPlayerMessageWhenJoined() {
    // Even a host's own client is let in only at the next frame.
    CancellationSource patience;
    patience.CancelAfter(_setup.clientConnectTimeout);
    try {
        co_await WaitUntil(
            [] {
                const Net::Client* client = Net::ActiveClient();
                return !client || client->IsConnected();
            },
            patience.Token());
    } catch (const OperationCancelled&) {
        co_return;
    }
    SendAddPlayerMessage();
}

void AnatomyNetworkManager::OnCreatePlayer(Net::Connection& sender, const CreatePlayerMessage& message) {
    const auto refuse = [&](std::string_view why) {
        if (!std::exchange(_refusedPlayer, true))
            Log::Warning("A request for a player from member {} was refused: {}", sender.Id(), why);
    };
    if (!IsKnown(message.SelectedRole) || !IsKnown(message.ClientMode)) return refuse("it names no role or mode");
    if (sender.Player()) return refuse("it has one already");
    // An observer's place is not a student's: a member is given the player of the place that it joined in.
    if (sender.IsWatching() != (message.ClientMode == ClientMode::Observer))
        return refuse("it joined in another kind of place");
    // The host is the teacher, whatever a member says of itself.
    const SelectedRole role = sender.IsHost() ? SelectedRole::Teacher : SelectedRole::Student;
    const auto players = _setup.players.find(_serverInfo.ApplicationMode());
    if (players == _setup.players.end() || !players->second) return;
    if (const Ref<Node> node = players->second->Create(Network(), message, role))
        Net::ActiveServer()->SpawnPlayer(*node, sender);
}

// --- The start menu ---

IMatchmaker* AnatomyNetworkManager::FindMatchmaker(ServerType type) {
    if (type == ServerType::LAN) return _setup.vrNetworkDiscovery.Get();
    return _setup.matchServiceMatchmaker.Get();
}

bool AnatomyNetworkManager::Offers(ServerType type) const {
    return type == ServerType::LAN ? bool(_setup.vrNetworkDiscovery)
                                   : _setup.matchServiceMatchmaker && _setup.relayTransport;
}

void AnatomyNetworkManager::ConnectMatchmaker(ServerType type) {
    // A device that reaches no services lists no rooms on the internet.
    if (IMatchmaker* matchmaker = FindMatchmaker(type); matchmaker && !matchmaker->IsReady()) matchmaker->Connect();
}

void AnatomyNetworkManager::StartRefresh(ServerType type, const Presenters::RoomFilter& filter,
                                         std::function<void(const Presenters::RoomList&)> listed) {
    using Matchmaking::OperationType;
    using Matchmaking::ServerInfoFilter;
    std::vector<ServerInfoFilter> filters{
        ServerInfoFilter::DomainId(filter.domainId, OperationType::Equals),
        ServerInfoFilter::ApplicationMode(ApplicationMode::VR, OperationType::Equals)};
    if (filter.onlyWithLocations) filters.push_back(ServerInfoFilter::LocationsEnabled(true, OperationType::Equals));
    IMatchmaker* matchmaker = FindMatchmaker(type);
    if (!matchmaker) return;
    _refresh.StartRefresh(*matchmaker, std::move(listed), std::move(filters));
}

Task<bool> AnatomyNetworkManager::CreateServer(Presenters::RoomRequest room, CancellationToken token) {
    auto info = std::make_shared<ServerInfo>();
    info->SetName(room.name)
        .SetDomainId(room.domainId)
        .SetMaxConnections(room.maxConnections)
        .SetServerType(room.serverType)
        .SetApplicationMode(ApplicationMode::VR)
        .SetLocationsEnabled(room.locationsEnabled);
    co_return co_await CreateServer(ServerInfoPtr(info), token);
}

void AnatomyNetworkManager::ServerChangeScene(const std::string& scene) {
    if (Net::Server* server = Net::ActiveServer()) (void)server->ChangeScene(scene);
}

} // namespace Networking

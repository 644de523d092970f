/*
 * Lets a watching device choose a room and join it. The view draws the rows, the status line and
 * the waiting image, and sends a clicked row's room out through its subject. The lobby sets the
 * filters, keeps the list refreshing and answers a selected room with a join through the network
 * manager, writing a failure to its notice. A return to Disconnected starts the refresh again, so
 * that another room can be chosen.
 */
#include "vr_rooms/screen_ui/observer_matchmaker_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/nodes/node_extensions.h"
#include "vr_rooms/screen_ui/loading_sprite_animation.h"

using namespace Engine;
using Networking::ServerInfoPtr;
using State = enum Networking::AnatomyNetworkManager::State;

namespace Screen::UI {
namespace {

// True for an empty string as well; the unsigned char keeps isspace defined for bytes above 127.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

std::string_view StatusText(State state) {
    switch (state) {
    case State::Disconnected: return "";
    case State::StartingHost: return "Starting host";
    case State::ServerPrepared: return "Server prepared";
    case State::CreatingMatch: return "Creating match";
    case State::ServerRunning: return "Server running";
    case State::ConnectionLost: return "Connection lost";
    case State::JoiningMatch: return "Joining match";
    case State::MatchJoined: return "Match joined";
    case State::StartingClient: return "Starting client";
    case State::ClientConnected: return "Client connected";
    }
    // Reached by a value outside the enumeration, before OnStateChanged has altered the panel.
    throw std::out_of_range("state");
}

} // namespace

void ServerField::SetName(const std::string& name) {
    if (_setup.nameText) _setup.nameText->SetText(name);
}

void ServerField::SetActiveConnections(std::uint8_t count) {
    _activeConnections = count;
    ShowUsers();
}

void ServerField::SetMaxConnections(std::uint8_t count) {
    _maxConnections = count;
    ShowUsers();
}

// Both counts share one label but arrive separately, so each setter stores its own and writes the
// whole text again: 2 of 8 reads "2/8".
void ServerField::ShowUsers() {
    if (_setup.usersText) _setup.usersText->SetText(fmt::format("{}/{}", _activeConnections, _maxConnections));
}

void ObserverMatchmakerView::DisplayServerInfos(const Networking::Matchmaking::MatchList& serverInfos) {
    const bool any = serverInfos && !serverInfos->empty();
    // A room counts as the same only if both its id and its name match, so a renamed room has the
    // rows built anew. A missing name compares as an empty one.
    const auto key = [](const ServerInfoPtr& room) { return std::pair(room->MatchId(), room->Name().value_or("")); };
    // The same rooms keep their rows, which only show the new counts, so that a click begun on a row ends on it.
    if (any && _fields.size() == serverInfos->size() &&
        std::ranges::equal(*serverInfos, _fields, {}, key, &std::pair<RoomKey, ServerField>::first)) {
        // Bind subscribes again, so without this a click would send its room once for every
        // refresh. Pairing by index holds because the comparison above is in order; the same rooms
        // in another order are rebuilt.
        _rows.Clear();
        for (std::size_t i = 0; i < _fields.size(); ++i) Bind(_fields[i].second, (*serverInfos)[i]);
        return;
    }
    // From here the list is rebuilt: subscriptions and fields are dropped before the nodes they
    // belong to are destroyed.
    _rows.Clear();
    _fields.clear();
    if (const Ref<Node>& content = _setup.content) Extensions::DestroyChildren(*content);
    if (_setup.content) _setup.content->SetActive(any);
    if (const Ref<Ui::Text>& none = _setup.noServersFoundText) {
        none->GetNode().SetActive(!any);
        // A null list means that fetching it failed, an empty one that there are no rooms.
        if (!any) none->SetText(Localization::Translate(serverInfos ? "Rooms_NoneFound" : "Rooms_ListFailed"));
    }
    if (!any || !_setup.content || !_setup.serverFieldTemplate) return;
    for (const ServerInfoPtr& room : *serverInfos) {
        // The subscription made in Bind captures the room and not the field, so it does not matter
        // if the row moves as _fields grows.
        Bind(_fields.emplace_back(key(room), _setup.serverFieldTemplate(*_setup.content)).second, room);
    }
}

void ObserverMatchmakerView::Bind(ServerField& field, const ServerInfoPtr& room) {
    const std::string name = room->Name().value_or("");
    // Only the label falls back to "Server"; the key keeps the name as the room gave it.
    field.SetName(IsBlank(name) ? "Server" : name);
    field.SetMaxConnections(room->MaxConnections());
    field.SetActiveConnections(room->ActiveConnections());
    if (field.Button())
        field.Button()->Clicked().Subscribe([this, room] { _serverSelected.OnNext(room); }).AddTo(_rows);
}

void ObserverMatchmakerView::OnStateChanged(State state) {
    const std::string_view text = StatusText(state);
    const auto& loading = _setup.loadingSpriteAnimation;
    switch (state) {
    case State::Disconnected:
        ToggleConnectionPanel(true);
        if (loading) loading->StopAnimation();
        break;
    case State::JoiningMatch:
        ToggleConnectionPanel(false);
        if (loading) loading->StartAnimation();
        break;
    case State::MatchJoined:
    case State::StartingClient:
    case State::ClientConnected: ToggleConnectionPanel(false); break;
    // The hosting states and ConnectionLost change the status line alone.
    default: break;
    }
    DisplayInfo(text);
}

void ObserverMatchmakerView::DisplayInfo(std::string_view text) {
    if (!_setup.text) return;
    _setup.text->SetText(Localization::Translate(text));
    // The untranslated text is tested, so Disconnected hides the line whatever the translation of
    // an empty string gives.
    _setup.text->GetNode().SetActive(!IsBlank(text));
}

void ObserverMatchmakerView::ToggleConnectionPanel(bool value) {
    if (_setup.connectionPanel) _setup.connectionPanel->SetActive(value);
}

void ObserverLobby::OnFirstFrame() {
    auto& ui = *_setup.matchmakingUi;
    // The filters must be in place before the Refresh at the end, so that the first list is
    // already limited to this domain and to VR rooms.
    ui.filters = {Networking::Matchmaking::ServerInfoFilter::DomainId(_setup.domainId,
                                                                      Networking::Matchmaking::OperationType::Equals),
                  Networking::Matchmaking::ServerInfoFilter::ApplicationMode(
                      Networking::ApplicationMode::VR, Networking::Matchmaking::OperationType::Equals)};
    ui.ServerSelected().Subscribe([this](const ServerInfoPtr& room) { JoinAsync(room); }).AddTo(Disposable());
    Tell(Presenters::RoomFailure::None);
    if (const auto manager = Networking::AnatomyNetworkManager::Instance()) {
        manager->StateChanged().WhereIs(State::Disconnected).Subscribe([this] { Refresh(); }).AddTo(Disposable());
        manager->RoomEnded().Subscribe([this](Presenters::RoomFailure end) { Tell(end); }).AddTo(Disposable());
    }
    Refresh();
}

void ObserverLobby::Tell(Presenters::RoomFailure failure) {
    if (!_setup.notice) return;
    _setup.notice->SetText(Localization::Translate(Presenters::FailureTextId(failure)));
    // None hides the notice, which is how a new attempt clears the failure of the last one.
    _setup.notice->GetNode().SetActive(failure != Presenters::RoomFailure::None);
}

void ObserverLobby::Refresh() {
    auto& ui = *_setup.matchmakingUi;
    ui.SetMode(ui.View().SelectedServerType());
    ui.StartRefresh(Seconds(1));
}

// The room is taken by value because the coroutine can outlive the click that started it; a
// reference could dangle after the co_await.
Task<> ObserverLobby::JoinAsync(ServerInfoPtr room) {
    const Ref<Networking::AnatomyNetworkManager> manager = Networking::AnatomyNetworkManager::Instance();
    if (!manager) co_return;
    // Each attempt gets a source of its own, so its timeout counts from this click.
    _joining = CancellationSource();
    _joining.CancelAfter(_setup.timeout);
    Tell(Presenters::RoomFailure::None);
    // This value stands when Connect throws, since LastFailure is then not read.
    Presenters::RoomFailure failure = Presenters::RoomFailure::Other;
    try {
        // After a success the notice stays cleared.
        if (co_await manager->Connect(room, _joining.Token())) co_return;
        Log::Info("The room could not be joined");
        failure = manager->LastFailure();
    } catch (const std::exception& error) {
        Log::Error("The room could not be joined: {}", error.what());
    }
    // A failed join with no recorded cause is told as Other, because None would hide the notice.
    Tell(failure == Presenters::RoomFailure::None ? Presenters::RoomFailure::Other : failure);
}

} // namespace Screen::UI

#include "engine/net/manager.h"
#include "engine/reactive/frame_streams.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/services/build_settings.h"
#include "foundation/services/player_identity.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_shell/start_menu/login_ui_presenter.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/text/interactive_input_field.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

constexpr Seconds RoomTimeout = 15s;
/// Long enough to read what went wrong and what to do.
constexpr Seconds FailureTime = 12s;

bool LocationsForced() {
    return Service<VR::Utils::BuildConfiguration>().locationsEnabled;
}

/// What went wrong, and what to do where the user can do something; a bare refusal goes by itself.
void DisplayFailure(RoomFailure failure) {
    if (failure == RoomFailure::None || failure == RoomFailure::Other || failure == RoomFailure::Full)
        return MenuPlayer::Tell(
            Localization::Translate(FailureTextId(failure == RoomFailure::Full ? failure : RoomFailure::Other)), 3s);
    MenuPlayer::Advise(FailureTextId(failure), FailureTime);
}

} // namespace

void LoginUiPresenter::BindRooms() {
    if (_setup.multiUserButton) _setup.multiUserButton->SetActive(bool(_setup.rooms));
    if (_setup.serverModeToggle) _setup.serverModeToggle->SetActive(!LocationsForced());
    if (_setup.createRoomWebToggle)
        _setup.createRoomWebToggle->SetActive(_setup.rooms && _setup.rooms->Offers(Networking::ServerType::WAN));
    if (const auto input = _setup.playerNameInput)
        Watch(*input, [input] {
            return input->InputField().GetText();
        }).Subscribe([](const std::string& name) {
              OsmiraUser::PlayerIdentity::Instance().LoggedUser().name = name;
          }).AddTo(Disposable());
    if (!_setup.rooms) return;

    OnClick(_setup.multiUserButton, [this] {
        _setup.rooms->ConnectMatchmaker(Networking::ServerType::WAN);
        AddPanelToStack(_setup.multiUserPanel);
    });
    // A room shows each member by name, and the first time it is the user's own to choose.
    OnClick(_setup.openCreateRoomButton, [this] { WithOwnName([this] { AddPanelToStack(_setup.createRoomPanel); }); });
    OnClick(_setup.openJoinRoomButton, [this] { WithOwnName([this] { OpenJoinPanel(); }); });
    OnClick(_setup.createRoomButton, [this] { OnCreateRoomClicked(); });
    if (const auto panel = _setup.joinRoomPanel)
        Watch(*panel, [panel] { return panel->IsActiveInHierarchy(); })
            .WhereIs(false)
            .Subscribe([this] {
                if (_setup.rooms) _setup.rooms->StopRefreshAll();
                _listedRooms.clear();
            })
            .AddTo(Disposable());
    if (_setup.matchmakerView) _setup.matchmakerView->DisplayServerInfos(std::vector<ListedRoom>());
    AddMatchmakingListeners();
    // Whoever comes back here from a room that ended without them learns why.
    _setup.rooms->RoomEnded().Subscribe([this](RoomFailure end) { TellRoomEnd(end); }).AddTo(Disposable());
}

Task<> LoginUiPresenter::TellRoomEnd(RoomFailure end) {
    // Once the view has come out of the dark in which a scene begins, where it would go unread.
    if (const auto player = OsmiraPlayerHandler::Instance())
        co_await WaitUntil([player] { return !player || player->IsRevealed(); });
    DisplayFailure(end);
}

void LoginUiPresenter::AddMatchmakingListeners() {
    RemoveMatchmakingListeners();
    const Ref<IRoomList> view = _setup.matchmakerView;
    if (!view || !_setup.rooms) return;
    view->ServerSelected()
        .Subscribe([this](const ListedRoom& room) { MatchmakingUiOnServerSelected(room); })
        .AddTo(_matchmakingListeners);
    _setup.rooms->State()
        .Subscribe([view](int state) {
            if (view) view->OnStateChanged(state);
        })
        .AddTo(_matchmakingListeners);
}

void LoginUiPresenter::OpenJoinPanel() {
    const RoomFilter filter{.domainId = _setup.domainId, .onlyWithLocations = LocationsForced()};
    for (const auto type : {Networking::ServerType::LAN, Networking::ServerType::WAN})
        _setup.rooms->StartRefresh(type, filter, [this, type](const RoomList& listed) {
            _listedRooms[type] = listed;
            if (_setup.matchmakerView) _setup.matchmakerView->DisplayServerInfos(JoinedRooms());
        });
    AddPanelToStack(_setup.joinRoomPanel);
}

RoomList LoginUiPresenter::JoinedRooms() const {
    std::vector<ListedRoom> all;
    bool failed = false;
    for (const auto& [type, rooms] : _listedRooms) {
        if (rooms) all.insert(all.end(), rooms->begin(), rooms->end());
        failed = failed || !rooms;
    }
    // The rooms of the local network are still worth joining when the internet is out of reach.
    if (failed && all.empty()) return std::nullopt;
    return all;
}

Networking::ServerType LoginUiPresenter::ServerType() const {
    const bool internet = _setup.createRoomWebToggle && _setup.createRoomWebToggle->IsOn();
    return internet ? Networking::ServerType::WAN : Networking::ServerType::LAN;
}

RoomRequest LoginUiPresenter::RequestedRoom() const {
    return {.name = _setup.serverNameInput ? _setup.serverNameInput->InputField().GetText() : "",
            .domainId = _setup.domainId,
            .maxConnections = _setup.maxConnections,
            .serverType = ServerType(),
            .locationsEnabled = LocationsForced() || (_setup.serverModeToggle && _setup.serverModeToggle->IsOn())};
}

CancellationToken LoginUiPresenter::BeginRoomOperation() {
    _roomOperation = CancellationSource();
    _roomOperation.CancelAfter(RoomTimeout);
    return _roomOperation.Token();
}

Task<> LoginUiPresenter::CreateRoom() {
    const Setup::Button button = _setup.createRoomButton;
    if (button) button->SetInteractable(false);
    const CancellationToken token = BeginRoomOperation();
    bool created = false;
    try {
        created = co_await _setup.rooms->CreateServer(RequestedRoom(), token);
        if (created) {
            co_await FadeOut();
            token.ThrowIfCancellationRequested();
            _setup.rooms->ServerChangeScene(_setup.mainScene);
            co_return;
        }
    } catch (const std::exception& error) {
        Log::Error("The room could not be created: {}", error.what());
    }
    // A refusal can come after the host has started: close whatever was begun, so that the next try starts afresh
    // rather than finding the network active already.
    if (_setup.rooms) _setup.rooms->Disconnect();
    if (created) FadeIn();
    DisplayFailure(created ? RoomFailure::Other : _setup.rooms->LastFailure());
    if (button) button->SetInteractable(true);
}

Task<> LoginUiPresenter::JoinRoom(ListedRoom room) {
    const CancellationToken token = BeginRoomOperation();
    try {
        co_await FadeOut();
        token.ThrowIfCancellationRequested();
        // The faded view says that the room is on its way, which may take some seconds.
        MenuPlayer::ShowLoading();
        if (co_await _setup.rooms->Connect(room, token)) co_return;
    } catch (const std::exception& error) {
        Log::Error("The room could not be joined: {}", error.what());
    }
    MenuPlayer::HideLoading();
    DisplayFailure(_setup.rooms ? _setup.rooms->LastFailure() : RoomFailure::Other);
    FadeIn();
}

} // namespace Presenters

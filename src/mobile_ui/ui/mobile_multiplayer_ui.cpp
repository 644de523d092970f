/*
 * Wires the room screens' buttons to panel switches and to two kinds of attempt, creating and
 * joining a room. Each attempt starts in `NewAttempt`, which cancels whatever ran before, and then
 * hands its token to the room manager. Failures end in `ShowFailure`, which replaces the modal
 * panel's notice. The player's name is read from a field, saved in the preferences and copied to
 * the other screen before a room is entered.
 */
#include "mobile_ui/ui/mobile_multiplayer_ui.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/services/device_type_identifier.h"
#include "foundation/settings/preference_keys.h"
#include "mobile_ui/ui/modal_panel.h"

using namespace Engine;
using ::Networking::Matchmaking::OperationType;
using ::Networking::Matchmaking::ServerInfoFilter;

namespace Mobile::UI {
namespace {

// True for an empty text too, as `all_of` holds for no characters. The `unsigned char` matters:
// `std::isspace` is undefined for negative values, which the bytes of UTF-8 letters can be.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

/// Why the manager's last attempt failed, as the user is told it.
std::string FailureText(const Ref<::Networking::AnatomyNetworkManager>& manager) {
    using ::Presenters::RoomFailure;
    // A missing manager and a failure without a recorded reason both come out as `Other`, so the
    // user still gets a text.
    const RoomFailure failure = manager ? manager->LastFailure() : RoomFailure::None;
    return std::string(::Presenters::FailureTextId(failure == RoomFailure::None ? RoomFailure::Other : failure));
}

void SetActive(const Ref<Node>& node, bool value) {
    if (node) node->SetActive(value);
}

// A missing component gives an empty node, which `SetActive` ignores, so the button handlers need
// no checks of their own.
template <class C>
Ref<Node> NodeOf(const Ref<C>& component) {
    return component ? Ref<Node>(component->GetNode()) : Ref<Node>();
}

} // namespace

void MobileMultiplayerUi::OnFirstFrame() {
    Layout(false);
    _isHorizontal = false;
    if (const auto& list = _setup.matchmakingUi) {
        // Only rooms of phones and tablets of this school: a headset's room has another application's state.
        list->filters = {
            ServerInfoFilter::DomainId(_setup.domainId, OperationType::Equals),
            ServerInfoFilter::ApplicationMode(::Networking::ApplicationMode::Mobile, OperationType::Equals)};
        // The name comes first: with a blank one `JoinServer` is not called, and so an attempt
        // already running is not cancelled.
        list->ServerSelected()
            .Subscribe([this](const ::Networking::ServerInfoPtr& room) {
                if (TakePlayerName(_setup.joinPlayerNameText)) JoinServer(room);
            })
            .AddTo(_disposable);
    }
    for (const auto& field : {_setup.createPlayerNameText, _setup.joinPlayerNameText})
        if (field) field->SetText(Prefs().GetString(OsmiraSettings::PreferenceKeys::PlayerName));
    // Skips a missing button. The handlers capture `this`, so their subscriptions go into
    // `_disposable`, which `OnDestroy` empties.
    const auto bind = [this](const Ref<Ui::Button>& button, std::function<void()> clicked) {
        if (button) button->Clicked().Subscribe(std::move(clicked)).AddTo(_disposable);
    };
    bind(_setup.openJoinRoomButton, [this] {
        SetActive(NodeOf(_setup.gamePanel), false);
        SetActive(NodeOf(_setup.matchmakingUi), true);
    });
    bind(_setup.openCreateRoomButton, [this] {
        SetActive(NodeOf(_setup.gamePanel), false);
        SetActive(_setup.createRoomPanel, true);
    });
    bind(_setup.launchVrButton, [this] { World::Current().LoadScene(_setup.launchScene); });
    bind(_setup.backButton, [this] {
        SetActive(NodeOf(_setup.gamePanel), true);
        SetActive(NodeOf(_setup.matchmakingUi), false);
        SetActive(_setup.createRoomPanel, false);
    });
    // The notice must come before `CreateServer`: both use the same dialog, and in the other order
    // it would cover a failure shown at once, such as a blank name.
    bind(_setup.createServerButton, [this] {
        if (const auto panel = ModalPanel::Instance())
            panel->DisplayModalPanel({.Text = Localization::Translate("Rooms_Loading")});
        CreateServer(_setup.roomNameText ? _setup.roomNameText->GetText() : std::string());
    });
}

// Compares with the last orientation, so that the panels are placed again on a change and not on
// every frame.
void MobileMultiplayerUi::OnLateFrame() {
    const bool horizontal = DeviceTypeIdentifier::IsScreenHorizontal();
    if (_isHorizontal == horizontal) return;
    _isHorizontal = horizontal;
    Layout(horizontal);
}

// Both anchors and the pivot share one point, so the position is an offset from it: in landscape
// 100 units in from the middle of the left edge, in portrait none from the centre. The rest of the
// placement is read and written back unchanged.
void MobileMultiplayerUi::Layout(bool horizontal) {
    for (const auto& panel : {_setup.gamePanel, _setup.matchMakerPanel}) {
        if (!panel) continue;
        Ui::Placement placement = panel->GetPlacement();
        const Vec2 anchor = horizontal ? Vec2(0, 0.5f) : Vec2(0.5f, 0.5f);
        placement.anchorMin = placement.anchorMax = placement.pivot = anchor;
        placement.position = horizontal ? Vec2(100, 0) : Vec2(0, 0);
        panel->SetPlacement(placement);
    }
}

void MobileMultiplayerUi::OnDisable() {
    SetActive(_setup.joinRoomPanel, false);
    SetActive(_setup.createRoomPanel, false);
}

// Cancelling tells a pending create or join to stop, as its coroutine still uses this component.
void MobileMultiplayerUi::OnDestroy() {
    _createServerCancellationTokenSource.Cancel();
    _joinServerCancellationTokenSource.Cancel();
    _disposable.Dispose();
}

// The domain and the application mode match the filters set in `OnFirstFrame`; change one without
// the other and phones no longer list each other's rooms. A name that is not blank keeps its outer
// spaces.
Networking::ServerInfo MobileMultiplayerUi::RoomOf(std::string roomName) const {
    ::Networking::ServerInfo room;
    room.SetServerType(::Networking::ServerType::WAN)
        .SetDomainId(_setup.domainId)
        .SetMaxConnections(_setup.maxConnections)
        .SetName(IsBlank(roomName) ? std::string("Room") : std::move(roomName))
        .SetLocationsEnabled(false)
        .SetApplicationMode(::Networking::ApplicationMode::Mobile);
    return room;
}

// `kind` is one of the two members, so it is replaced after both were cancelled; the other way
// round, the old attempt would lose its source uncancelled. The count lets an older attempt see
// that it was overtaken: a create that began as number 4 finds 5 and leaves the network alone.
CancellationToken MobileMultiplayerUi::NewAttempt(CancellationSource& kind) {
    _createServerCancellationTokenSource.Cancel();
    _joinServerCancellationTokenSource.Cancel();
    kind = CancellationSource();
    kind.CancelAfter(_setup.timeout);
    ++_attempts;
    return kind.Token();
}

Task<> MobileMultiplayerUi::CreateServer(std::string roomName) {
    const CancellationToken token = NewAttempt(_createServerCancellationTokenSource);
    // Read before the first `co_await`, while the count is still this attempt's own.
    const std::uint64_t attempt = _attempts;
    const auto room = std::make_shared<::Networking::ServerInfo>(RoomOf(std::move(roomName)));
    const auto manager = ::Networking::AnatomyNetworkManager::Instance();
    // Without the school's services there is nothing to try again, and the user should learn what they need.
    if (manager && !manager->Offers(room->ServerType())) {
        Log::Warning("This device reaches no services, so it cannot open a room on the internet");
        ShowFailure("Rooms_NoServices");
        co_return;
    }
    // A blank name ends the attempt here, with the request for a name in place of the loading
    // notice.
    if (!TakePlayerName(_setup.createPlayerNameText)) co_return;
    try {
        if (!manager) throw std::logic_error("There is no room manager");
        // Success leaves the notice open until the room runs, when the presenter closes it.
        if (co_await manager->CreateServer(room, token)) co_return;
    } catch (const OperationCancelled&) {
        Log::Error("Creating the room {} was cancelled", room->Name().value_or(""));
    }
    // A host started for the room would keep running without one, and keep this device from any other room. A newer
    // attempt cancels this one too, and has taken the network over by then.
    if (manager && attempt == _attempts && manager->NetworkingActive()) manager->Disconnect();
    ShowFailure(FailureText(manager));
}

Task<> MobileMultiplayerUi::JoinServer(::Networking::ServerInfoPtr room) {
    const CancellationToken token = NewAttempt(_joinServerCancellationTokenSource);
    const auto manager = ::Networking::AnatomyNetworkManager::Instance();
    try {
        // A token that is already cancelled skips the connection and goes the same way as one
        // cancelled during it.
        if (token.IsCancellationRequested()) throw OperationCancelled();
        if (!manager) throw std::logic_error("There is no room manager");
        if (!co_await manager->Connect(room, token)) ShowFailure(FailureText(manager));
    } catch (const OperationCancelled&) {
        Log::Error("Joining the room {} was cancelled", room ? room->Name().value_or("") : "");
        ShowFailure();
    }
}

// A screen without a name field passes, and the saved name stays as it was. The name is stored as
// typed, with its outer spaces.
bool MobileMultiplayerUi::TakePlayerName(const Ref<Ui::InputField>& field) {
    if (!field) return true;
    const std::string name = field->GetText();
    if (IsBlank(name)) {
        ShowFailure("Rooms_NameFirst");
        return false;
    }
    Prefs().SetString(OsmiraSettings::PreferenceKeys::PlayerName, name);
    // The other screen offers the same.
    for (const auto& other : {_setup.createPlayerNameText, _setup.joinPlayerNameText})
        if (other && other != field) other->SetText(name);
    return true;
}

void MobileMultiplayerUi::ShowFailure(const std::string& textId) {
    const auto panel = ModalPanel::Instance();
    if (!panel) return;
    panel->DisplayModalPanel({.Text = Localization::Translate(textId),
                              .Button1Details = EventButtonDetails{.Text = Localization::Translate("Rooms_Ok")}});
}

} // namespace Mobile::UI

/*
 * Shows a room list and the progress of a connection on one panel. Each new list replaces the rows
 * together with their click subscriptions, and a click sends that row's room out through the
 * subject behind ServerSelected. Separately, a state change sets the status line and, for some
 * states, the panel's visibility and the waiting image. Parts of the setup that are empty are
 * skipped.
 */
#include "vr_rooms/matchmaking/vr_matchmaker_view.h"

#include "engine/core/log.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/nodes/node_extensions.h"
#include "vr_rooms/screen_ui/loading_sprite_animation.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;

namespace Networking::Matchmaking {

using State = enum AnatomyNetworkManager::State;

std::string_view VrMatchmakerView::StatusText(State state) {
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
    // A number cast from int may match no case and ends here. OnStateChanged asks for the text
    // first, so the view and the last state are then left as they were.
    throw std::out_of_range("newValue");
}

void VrMatchmakerView::DisplayServerInfos(const MatchList& rooms) {
    // The old rows' click subscriptions end before their nodes are destroyed.
    _rows.Clear();
    if (const Ref<Node>& content = _setup.content) {
        Extensions::DestroyChildren(*content);
        content->SetActive(rooms && !rooms->empty());
    }
    if (rooms && !rooms->empty()) {
        if (_setup.noServersFoundText) _setup.noServersFoundText->GetNode().SetActive(false);
        if (!_setup.content || !_setup.serverFieldTemplate) return;
        for (const ServerInfoPtr& room : *rooms) {
            const ServerField field = _setup.serverFieldTemplate(*_setup.content);
            if (field.name) field.name->SetText(room->Name().value_or(""));
            if (field.players)
                field.players->SetText(fmt::format("{}/{}", room->ActiveConnections(), room->MaxConnections()));
            // The click captures its own room, and _rows holds the subscription until the next
            // list.
            if (field.button)
                field.button->OnClickAsObservable()
                    .Subscribe([this, room] { _serverSelected.OnNext(room); })
                    .AddTo(_rows);
        }
        return;
    }
    if (const Ref<Ui::Text>& none = _setup.noServersFoundText) {
        // A null list means that fetching it failed, an empty one that there are no rooms.
        none->SetText(Localization::Translate(rooms ? "Rooms_NoneFound" : "Rooms_ListFailed"));
        none->GetNode().SetActive(true);
    }
}

void VrMatchmakerView::OnStateChanged(int value) {
    const auto state = State(value);
    const std::string_view text = StatusText(state);
    // The previous state tells a failed attempt from other ways to Disconnected: only a fall from
    // StartingClient is logged.
    const State was = std::exchange(_lastState, state);
    const auto& loading = _setup.loadingSpriteAnimation;
    switch (state) {
    case State::Disconnected:
        ToggleConnectionPanel(true);
        if (loading) loading->StopAnimation();
        if (was == State::StartingClient) Log::Info("Connection failed.");
        break;
    case State::JoiningMatch:
        ToggleConnectionPanel(false);
        if (loading) loading->StartAnimation();
        break;
    case State::MatchJoined:
    case State::StartingClient:
    case State::ClientConnected: ToggleConnectionPanel(false); break;
    // The remaining states, such as ServerRunning, change the status line alone.
    default: break;
    }
    DisplayInfo(text);
}

void VrMatchmakerView::DisplayInfo(std::string_view text) {
    if (!_setup.text) return;
    _setup.text->SetText(Localization::Translate(text));
    // Blank text hides the line, and all_of is true for an empty one, as Disconnected gives. The
    // unsigned char keeps isspace defined for bytes above 127.
    _setup.text->GetNode().SetActive(!std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); }));
}

void VrMatchmakerView::ToggleConnectionPanel(bool value) {
    if (_setup.connectionPanel) _setup.connectionPanel->SetActive(value);
}

} // namespace Networking::Matchmaking

/*
 * Rebuilds the list of rooms from scratch on each call and publishes the room whose button is
 * clicked.
 */
#include "mobile_ui/ui/mobile_matchmaker_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/nodes/node_extensions.h"

using namespace Engine;

namespace Mobile::UI {

void MobileMatchmakerView::DisplayServerInfos(const ::Networking::Matchmaking::MatchList& serverInfos) {
    // The old buttons' subscriptions go before the buttons themselves are destroyed.
    _rows.Clear();
    if (const Ref<Node>& content = _setup.content) Extensions::DestroyChildren(*content);
    const bool any = serverInfos && !serverInfos->empty();
    if (const Ref<Ui::Text>& none = _setup.noRoomsText) {
        none->GetNode().SetActive(!any);
        // A null list means that the request failed and an empty one that there are no rooms, so
        // each gets its own text.
        if (!any) none->SetText(Localization::Translate(serverInfos ? "Rooms_NoneFound" : "Rooms_ListFailed"));
    }
    if (!any || !_setup.content || !_setup.roomRowTemplate) return;
    for (const ::Networking::ServerInfoPtr& room : *serverInfos) {
        const RoomRow row = _setup.roomRowTemplate(*_setup.content);
        if (row.nameText) row.nameText->SetText(room->Name().value_or(""));
        if (row.usersText)
            row.usersText->SetText(fmt::format("{}/{}", room->ActiveConnections(), room->MaxConnections()));
        // The handler keeps its own copy of the room's pointer and does not depend on the list
        // passed in.
        if (row.button) row.button->Clicked().Subscribe([this, room] { _serverSelected.OnNext(room); }).AddTo(_rows);
    }
}

} // namespace Mobile::UI

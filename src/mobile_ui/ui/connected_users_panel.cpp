/*
 * Polls the room's users and mirrors them onto a list of rows until cancelled. Starting the panel
 * launches a loop in which each pass refreshes the users and the voice, drops surplus rows, builds
 * lacking ones and rewrites what every row shows. Users, row fields and toggle subscriptions
 * correspond by index, and a toggle's handler relies on that index when it fires.
 */
#include "mobile_ui/ui/connected_users_panel.h"

#include "engine/tasks/waits.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/text.h"

using namespace Engine;
using namespace Mobile::Networking::Modules;

namespace Mobile::UI {

void ConnectedUsersPanel::StartUpdateConnectedUsers(Ref<::Modules::NetworkModuleProviderFactory> factory,
                                                    std::chrono::milliseconds interval) {
    _updateCancellationTokenSource = CancellationSource();
    UpdateAsync(std::move(factory), interval, _updateCancellationTokenSource.Token());
}

void ConnectedUsersPanel::OnDestroy() {
    StopUpdate();
    for (const Subscription& row : _rows) row.Dispose();
}

Task<> ConnectedUsersPanel::UpdateAsync(Ref<::Modules::NetworkModuleProviderFactory> factory,
                                        std::chrono::milliseconds interval, CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // Tested on every pass, as the reference is used again after each wait; an empty one ends
        // the loop.
        if (!factory) co_return;
        Rebuild(*factory);
        // A stopped loop ends after the wait that it is in.
        co_await Delay(interval);
    }
}

void ConnectedUsersPanel::Rebuild(::Modules::NetworkModuleProviderFactory& factory) {
    const auto& provider = factory.NetworkModuleProvider();
    const auto usersModule = provider.GetModule<INetworkUsersModule>();
    // The panel is opened only in a room, whose provider holds both.
    if (!usersModule) throw std::logic_error("The room's users are listed only while a room is active");
    _users.clear();
    for (auto& user : usersModule->GetConnectedUsers())
        if (!user->IsLocalPlayer()) _users.push_back(std::move(user));
    _voice = provider.GetModule<IVoiceChatModule>();
    if (!_setup.connectedUsersListContent || !_setup.connectedUserFieldTemplate) return;

    // The rows that stand are filled anew in place: one built again under a finger would lose its tap.
    while (_connectedUserFields.size() > _users.size()) {
        if (const Ref<ConnectedUserField>& gone = _connectedUserFields.back())
            gone->GetNode().SetActive(false).Destroy();
        // Fields and subscriptions shrink together, from the end: with five rows and three users,
        // rows 4 and 3 go and rows 0 to 2 stay.
        _connectedUserFields.pop_back();
        _rows.back().Dispose();
        _rows.pop_back();
    }
    for (std::size_t i = 0; i < _users.size(); ++i) {
        if (i == _connectedUserFields.size()) {
            ConnectedUserField& field = _setup.connectedUserFieldTemplate(*_setup.connectedUsersListContent);
            _connectedUserFields.emplace_back(field);
            const Ref<Ui::Toggle>& toggle = field.MuteToggle();
            // Captures the index, not the user: if the first user leaves, row 0 shows the next one
            // and its toggle acts on that one. A row without a toggle stores an empty subscription
            // to keep the indices aligned.
            _rows.push_back(toggle ? toggle->ValueChanged().Subscribe([this, i](bool heard) {
                if (_voice && i < _users.size()) _voice->SetMuted(_users[i]->NetId(), !heard);
            })
                                   : Subscription());
        }
        const ConnectedUserField& field = *_connectedUserFields[i];
        if (field.OrderText()) field.OrderText()->SetText(std::to_string(i + 1));
        if (field.NameText()) field.NameText()->SetText(_users[i]->Name());
        // Set without notifying, or this write would run the handler above and send the state back
        // to the voice. Without a voice module the toggle shows on.
        if (const Ref<Ui::Toggle>& toggle = field.MuteToggle())
            toggle->SetIsOn(!(_voice && _voice->IsMuted(_users[i]->NetId())), Ui::Notify::No);
    }
}

} // namespace Mobile::UI

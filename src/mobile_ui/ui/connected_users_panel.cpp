#include "mobile_ui/ui/connected_users_panel.h"

#include "engine/tasks/waits.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/text.h"
#include "foundation/nodes/node_extensions.h"
#include "mobile/networking/room_users_modules.h"

using namespace Engine;
using namespace Mobile::Networking::Modules;

namespace Mobile::UI {

void ConnectedUsersPanel::StartUpdateConnectedUsers(Ref<::Modules::NetworkModuleProviderFactory> factory,
                                                    std::chrono::milliseconds interval) {
    _updateCancellationTokenSource = CancellationSource();
    UpdateAsync(std::move(factory), interval, _updateCancellationTokenSource.Token());
}

Task<> ConnectedUsersPanel::UpdateAsync(Ref<::Modules::NetworkModuleProviderFactory> factory,
                                        std::chrono::milliseconds interval, CancellationToken token) {
    while (!token.IsCancellationRequested()) {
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
    std::vector<std::shared_ptr<INetworkUser>> users;
    for (auto& user : usersModule->GetConnectedUsers())
        if (!user->IsLocalPlayer()) users.push_back(std::move(user));
    const auto voice = provider.GetModule<IVoiceChatModule>();

    _rows.Clear();
    _connectedUserFields.clear();
    if (!_setup.connectedUsersListContent || !_setup.connectedUserFieldTemplate) return;
    Extensions::DestroyChildren(*_setup.connectedUsersListContent);
    for (std::size_t i = 0; i < users.size(); ++i) {
        const std::shared_ptr<INetworkUser>& user = users[i];
        ConnectedUserField& field = _setup.connectedUserFieldTemplate(*_setup.connectedUsersListContent);
        _connectedUserFields.emplace_back(field);
        if (field.OrderText()) field.OrderText()->SetText(std::to_string(i + 1));
        if (field.NameText()) field.NameText()->SetText(user->Name());
        const Ref<Ui::Toggle>& toggle = field.MuteToggle();
        if (!toggle) continue;
        toggle->SetIsOn(!(voice && voice->IsMuted(user->NetId())), Ui::Notify::No);
        toggle->ValueChanged()
            .Subscribe([voice, netId = user->NetId()](bool heard) {
                if (voice) voice->SetMuted(netId, !heard);
            })
            .AddTo(_rows);
    }
}

} // namespace Mobile::UI

#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "mobile/networking/room_users_modules.h"

namespace Engine::Ui {
class Button;
class Text;
class Toggle;
} // namespace Engine::Ui

namespace Mobile::UI {

/// One row of the room's users: its number, the user's name, and whether this device hears the user.
class ConnectedUserField final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> orderText, nameText;
        Engine::Ref<Engine::Ui::Toggle> muteToggle;
    };
    explicit ConnectedUserField(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<Engine::Ui::Text>& OrderText() const { return _setup.orderText; }
    const Engine::Ref<Engine::Ui::Text>& NameText() const { return _setup.nameText; }
    const Engine::Ref<Engine::Ui::Toggle>& MuteToggle() const { return _setup.muteToggle; }

private:
    Setup _setup;
};

/// The others in the room, numbered from 1, each with a toggle that silences that user on this device alone. While
/// it is open it fills its rows again at a fixed interval, so that it follows joins, leaves and names, keeping the rows
/// that still stand; a toggle's change goes to the voice at once, for the user that its row shows, and is read back
/// from the voice at the next pass. The presenter opens and closes it.
class ConnectedUsersPanel final : public Engine::Component {
public:
    /// Builds a row under the list's content.
    using FieldTemplate = std::function<ConnectedUserField&(Engine::Node& content)>;
    struct Setup {
        FieldTemplate connectedUserFieldTemplate;
        Engine::Ref<Engine::Node> connectedUsersListContent;
        Engine::Ref<Engine::Ui::Button> closeButton;
    };
    explicit ConnectedUsersPanel(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<Engine::Ui::Button>& CloseButton() const { return _setup.closeButton; }
    /// In place of a loop that runs.
    void StartUpdateConnectedUsers(Engine::Ref<::Modules::NetworkModuleProviderFactory> factory,
                                   std::chrono::milliseconds interval);
    void StopUpdate() { _updateCancellationTokenSource.Cancel(); }
    /// The rows of the last pass.
    const std::vector<Engine::Ref<ConnectedUserField>>& Fields() const { return _connectedUserFields; }

private:
    void OnDestroy() override;
    Engine::Task<> UpdateAsync(Engine::Ref<::Modules::NetworkModuleProviderFactory> factory,
                               std::chrono::milliseconds interval, Engine::CancellationToken token);
    void Rebuild(::Modules::NetworkModuleProviderFactory& factory);

    Setup _setup;
    std::vector<Engine::Ref<ConnectedUserField>> _connectedUserFields;
    /// Whom the rows show, row by row, as of the last pass, and the voice that silences them.
    std::vector<std::shared_ptr<Mobile::Networking::Modules::INetworkUser>> _users;
    std::shared_ptr<Mobile::Networking::Modules::IVoiceChatModule> _voice;
    Engine::CancellationSource _updateCancellationTokenSource;
    /// Each row's toggle's subscription, which goes with its row.
    std::vector<Engine::Subscription> _rows;
};

} // namespace Mobile::UI

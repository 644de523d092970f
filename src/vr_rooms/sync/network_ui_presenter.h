#pragma once

#include "engine/net/calls.h"
#include "engine/net/synced.h"
#include "foundation/lifetime/disposable_network_behaviour.h"
#include "vr_input/network/network_interaction_presenter.h"
#include "vr_shell/main_menu/room_menu.h"

namespace Networking {

/// The three switches that the teacher sets for a whole room: whether students may take hold of things, whether they
/// are shown at all, and the environment around everyone. The server holds them, and a member who joins gets them
/// with the rest of the room. One stands in the room's scene, owned by nobody; the main menu reads it each frame.
///
/// Only the host's own client may change them. The server also asks it who may move things, so a locked-out student's
/// grab is refused there as well as on the student's device.
class NetworkUiPresenter final : public DisposableNetworkBehaviour,
                                 public Presenters::IRoomMenu,
                                 public IInteractionRights {
public:
    bool InteractionEnabled() const override { return _interactionEnabled.Value(); }
    bool AvatarEnabled() const override { return _avatarEnabled.Value(); }
    std::optional<Views::EnvironmentType> EnvironmentType() const override;

    void CmdSetInteractionEnabled(bool value) override { _cmdSetInteractionEnabled(value); }
    void CmdSetAvatarEnabled(bool value) override { _cmdSetAvatarEnabled(value); }
    void CmdSetEnvironmentType(int value) override { _cmdSetEnvironmentType(value); }

    bool IsClientReady() const override;
    bool IsInternetRoom() const override;
    std::vector<std::string> StudentNames() const override;
    std::size_t StudentCount() const override;
    void Disconnect() override;

    bool MayInteract(const Engine::Net::Connection& member) const override;

private:
    using Self = NetworkUiPresenter;
    using Sender = Engine::Net::Connection;
    static constexpr Engine::Net::CallName Call(std::string_view name) {
        return {"Networking.NetworkUiPresenter", name};
    }
    /// The byte of an environment that has not been chosen.
    static constexpr std::uint8_t NoEnvironment = 255;

    /// Logs the first command from each member other than the host.
    static bool FromHost(Sender& sender, std::string_view call);
    void OnSetInteractionEnabled(Sender& sender, bool value);
    void OnSetAvatarEnabled(Sender& sender, bool value);
    void OnSetEnvironmentType(Sender& sender, std::int32_t value);

    Engine::Net::Synced<bool> _interactionEnabled{*this, {}, false};
    Engine::Net::Synced<bool> _avatarEnabled{*this, {}, true};
    Engine::Net::Synced<std::uint8_t> _environmentType{*this, {}, NoEnvironment};

    Engine::Net::Command<bool> _cmdSetInteractionEnabled{*this, Call("CmdSetInteractionEnabled"),
                                                         &Self::OnSetInteractionEnabled, Engine::Net::From::Anyone};
    Engine::Net::Command<bool> _cmdSetAvatarEnabled{*this, Call("CmdSetAvatarEnabled"), &Self::OnSetAvatarEnabled,
                                                    Engine::Net::From::Anyone};
    Engine::Net::Command<std::int32_t> _cmdSetEnvironmentType{*this, Call("CmdSetEnvironmentType"),
                                                              &Self::OnSetEnvironmentType, Engine::Net::From::Anyone};
};

} // namespace Networking

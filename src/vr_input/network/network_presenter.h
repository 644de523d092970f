#pragma once

#include "engine/engine.h"
#include "engine/net/calls.h"
#include "vr_input/network/wire_forms.h"

#include <unordered_map>

class NetworkController;
class NetworkPresenterPartial;

namespace Presenters {

class NetworkPlayerHandler;

/// On a member's player object: carries that member's requests about its hands to the server, and answers them there.
class NetworkPresenter : public Net::Behaviour {
public:
    struct Setup {
        Ref<NetworkPlayerHandler> player;
        /// The name under which the network manager knows the template of a hand.
        std::string networkControllerTemplate;
        Ref<::NetworkPresenterPartial> networkPresenterPartial;
    };
    explicit NetworkPresenter(Setup setup) : _setup(std::move(setup)) {}

    const Ref<::NetworkPresenterPartial>& NetworkPresenterPartial() const { return _setup.networkPresenterPartial; }

    void CmdLoadModels() { _cmdLoadModels(); }
    void CmdSpawnController(const ControllerInfo& info) { _cmdSpawnController(info); }
    void CmdSetControllerActive(const ControllerInfo& info, Node& source, bool active);
    void CmdDespawnObject(Node& object);

protected:
    void OnFirstFrame() override;
    void OnLeaveRoom() override;

private:
    static constexpr std::string_view WireClass = "Presenters.NetworkPresenter";

    void LoadModels();
    void SpawnController(Net::Connection& sender, const ControllerInfo& key);
    void DespawnObject(Net::Connection& sender, const Ref<Node>& object);
    void SetControllerActive(Net::Connection& sender, const ControllerInfo& key, const Ref<Node>& source, bool active);

    Setup _setup;
    /// On the server.
    std::unordered_map<ControllerInfo, Ref<NetworkController>> _hands;

    Net::Command<> _cmdLoadModels{*this, {WireClass, "CmdLoadModelsInternal"}, &NetworkPresenter::LoadModels};
    Net::Command<ControllerInfo> _cmdSpawnController{
        *this, {WireClass, "CmdSpawnControllerInternal"}, &NetworkPresenter::SpawnController};
    Net::Command<Ref<Node>> _cmdDespawnObject{
        *this, {WireClass, "CmdDespawnObjectInternal"}, &NetworkPresenter::DespawnObject};
    Net::Command<ControllerInfo, Ref<Node>, bool> _cmdSetControllerActive{
        *this, {WireClass, "CmdSetControllerActiveInternal"}, &NetworkPresenter::SetControllerActive};
};

/// The way to the presenter of this program's own player.
struct LocalNetworkPresenter {
    /// Empty outside a room, and until the player has been spawned.
    static Ref<NetworkPresenter> Instance();
};

} // namespace Presenters

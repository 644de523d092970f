#pragma once

#include "engine/net/calls.h"
#include "engine/scene/node.h"
#include "vr_input/network/wire_forms.h"

#include <unordered_map>

class NetworkController;
class NetworkPresenterPartial;

namespace Presenters {

class NetworkPlayerHandler;

/// On a member's player object: carries that member's requests about its hands to the server, and answers them there.
class NetworkPresenter : public Engine::Net::Behaviour {
public:
    struct Setup {
        Engine::Ref<NetworkPlayerHandler> player;
        /// The name under which the network manager knows the template of a hand.
        std::string networkControllerTemplate;
        Engine::Ref<::NetworkPresenterPartial> networkPresenterPartial;
    };
    explicit NetworkPresenter(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<::NetworkPresenterPartial>& NetworkPresenterPartial() const {
        return _setup.networkPresenterPartial;
    }

    void CmdLoadModels() { _cmdLoadModels(); }
    void CmdSpawnController(const ControllerInfo& info) { _cmdSpawnController(info); }
    void CmdSetControllerActive(const ControllerInfo& info, Engine::Node& source, bool active);
    void CmdDespawnObject(Engine::Node& object);

protected:
    void OnFirstFrame() override;
    void OnLeaveRoom() override;

private:
    static constexpr std::string_view WireClass = "Presenters.NetworkPresenter";

    void LoadModels();
    void SpawnController(Engine::Net::Connection& sender, const ControllerInfo& key);
    void DespawnObject(Engine::Net::Connection& sender, const Engine::Ref<Engine::Node>& object);
    void SetControllerActive(Engine::Net::Connection& sender, const ControllerInfo& key,
                             const Engine::Ref<Engine::Node>& source, bool active);

    Setup _setup;
    /// On the server.
    std::unordered_map<ControllerInfo, Engine::Ref<NetworkController>> _hands;

    Engine::Net::Command<> _cmdLoadModels{*this, {WireClass, "CmdLoadModelsInternal"}, &NetworkPresenter::LoadModels};
    Engine::Net::Command<ControllerInfo> _cmdSpawnController{
        *this, {WireClass, "CmdSpawnControllerInternal"}, &NetworkPresenter::SpawnController};
    Engine::Net::Command<Engine::Ref<Engine::Node>> _cmdDespawnObject{
        *this, {WireClass, "CmdDespawnObjectInternal"}, &NetworkPresenter::DespawnObject};
    Engine::Net::Command<ControllerInfo, Engine::Ref<Engine::Node>, bool> _cmdSetControllerActive{
        *this, {WireClass, "CmdSetControllerActiveInternal"}, &NetworkPresenter::SetControllerActive};
};

/// The way to the presenter of this program's own player.
struct LocalNetworkPresenter {
    /// Empty outside a room, and until the player has been spawned.
    static Engine::Ref<NetworkPresenter> Instance();
};

} // namespace Presenters

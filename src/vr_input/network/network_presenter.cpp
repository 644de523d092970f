/*
 * Takes a member's requests about its hands and carries them out on the server, which keeps one
 * entry per controller key for each player. A spawned hand is announced to the members through the
 * player handler, while switching one on or off is answered to the sender alone.
 */
#include "vr_input/network/network_presenter.h"

#include "engine/net/manager.h"
#include "foundation/application/application_controller.h"
#include "vr_input/network/network_controller.h"
#include "vr_input/network/network_player_handler.h"
#include "vr_input/network/network_presenter_partial.h"
#include "vr_input/network/network_source.h"

using namespace Engine;

namespace Presenters {
namespace {

// The key comes off the wire, so its three enum values are checked before it is used to index
// _hands.
bool IsValid(const ControllerInfo& key) {
    return IsKnown(key.controllerType) && IsKnown(key.handedness) && IsKnown(key.model);
}

} // namespace

void NetworkPresenter::CmdSetControllerActive(const ControllerInfo& info, Node& source, bool active) {
    _cmdSetControllerActive(info, Networking::NetworkedSource(source), active);
}

void NetworkPresenter::CmdDespawnObject(Node& object) {
    _cmdDespawnObject(Networking::NetworkedSource(object));
}

void NetworkPresenter::OnFirstFrame() {
    if (!IsLocalPlayer()) return;
    if (const auto application = ApplicationController::Instance()) application->SetLocalNetworkPresenter(*this);
    // Whatever the application adds to a room comes once each member's player is there.
    CmdLoadModels();
}

void NetworkPresenter::OnLeaveRoom() {
    // Other members' player objects leave as well; the comparison keeps them from clearing the
    // entry of this program's own player.
    if (LocalNetworkPresenter::Instance() == this) ApplicationController::Instance()->SetLocalNetworkPresenter({});
}

void NetworkPresenter::LoadModels() {
    if (_setup.networkPresenterPartial) _setup.networkPresenterPartial->LoadAdditionalModels();
}

void NetworkPresenter::SpawnController(Net::Connection& sender, const ControllerInfo& key) {
    if (!IsValid(key)) return Log::Warning("Connection {} asked for a controller that does not exist", sender.Id());
    // A reference into the map, so the assignment below fills the entry. A new key starts empty,
    // and an entry whose controller is no longer on the server may be filled again.
    Ref<NetworkController>& controller = _hands[key];
    if (controller && controller->IsServer())
        return Log::Warning("Connection {} has that controller already", sender.Id());

    Node& hand = Net::Manager::Instance()->Instantiate(_setup.networkControllerTemplate);
    controller = hand.Get<NetworkController>();
    // With no NetworkController on the template the entry stays empty, so a later request for the
    // same key tries again.
    if (!controller) return hand.Destroy();
    controller->Init(key, *_setup.player);
    // Spawning comes before the broadcast, which passes the hand by reference: InitController does
    // nothing for a member to whom that reference arrives empty.
    Net::ActiveServer()->Spawn(hand, sender);
    _setup.player->_rpcInitController(key, hand);
}

void NetworkPresenter::DespawnObject(Net::Connection& sender, const Ref<Node>& object) {
    Networking::DespawnFor(sender, object);
}

void NetworkPresenter::SetControllerActive(Net::Connection& sender, const ControllerInfo& key, const Ref<Node>& source,
                                           bool active) {
    if (!Networking::Owns(sender, source))
        return Log::Warning("Connection {} may switch only its own controllers", sender.Id());
    if (const auto controller = source->Get<NetworkController>()) controller->SetControllerActive(active);
    // Only the sender has the rig, so the switch there goes to it alone, after the networked
    // controller has been switched here.
    _setup.player->_targetSetControllerActive(sender, key, active);
}

} // namespace Presenters

/*
 * Carries a panel's commands through the server to all members. A `Cmd` method sends its command,
 * the matching `On` method runs on the server and sends the broadcast, and the broadcast's handler
 * calls the panel's local form on each member. The sender's panel takes the same way as the
 * others, so nothing is applied ahead of the broadcast.
 */
#pragma once

#include "anatomy/animations/animation_relay.h"
#include "engine/net/calls.h"
#include "engine/scene/node.h"

class AnimationsPanelController;

/// Makes the animations panels of a room show the same thing: the server broadcasts what any member asks for, and each
/// panel acts when that arrives. One stands in the scene, owned by nobody.
class AnimationsNetworkController final : public Engine::Net::Behaviour, public IAnimationRelay {
public:
    struct Setup {
        // Used without a check whenever a broadcast arrives, so it has to be set.
        Engine::Ref<AnimationsPanelController> animationsPanel;
    };
    explicit AnimationsNetworkController(Setup setup) : _setup(std::move(setup)) {}

    void CmdSpawnAnimation(const std::string& name) override { _cmdSpawn(name); }
    void CmdRemoveAnimation() override { _cmdRemove(); }
    void CmdSetAnimationState(bool playing) override { _cmdSetState(playing); }
    void CmdSetAnimationSpeed(float speed) override { _cmdSetSpeed(speed); }
    void CmdSetAnimationTime(float time) override { _cmdSetTime(time); }

private:
    using Self = AnimationsNetworkController;
    // Commands and broadcasts share this class name, and the prefixes `Cmd` and `Rpc` keep the two
    // halves of a call apart.
    static constexpr Engine::Net::CallName Call(std::string_view name) { return {"AnimationsNetworkController", name}; }

    // On the server.
    void OnSpawn(const std::string& name) { _rpcSpawn(name); }
    void OnRemove() { _rpcRemove(); }
    void OnSetState(bool playing) { _rpcSetState(playing); }
    void OnSetSpeed(float speed) { _rpcSetSpeed(speed); }
    void OnSetTime(float time) { _rpcSetTime(time); }

    // On every member. The panel checks the values.
    void Spawn(const std::string& name);
    void Remove();
    void SetState(bool playing);
    void SetSpeed(float speed);
    void SetTime(float time);

    Setup _setup;

    // As no member owns this object, its commands must be open to all, or a member's request would
    // not be accepted.
    static constexpr Engine::Net::From Anyone = Engine::Net::From::Anyone;
    // The argument types here must match those of the handler and of the broadcast that passes the
    // value on.
    Engine::Net::Command<std::string> _cmdSpawn{*this, Call("CmdSpawnAnimation"), &Self::OnSpawn, Anyone};
    Engine::Net::Command<> _cmdRemove{*this, Call("CmdRemoveAnimation"), &Self::OnRemove, Anyone};
    Engine::Net::Command<bool> _cmdSetState{*this, Call("CmdSetAnimationState"), &Self::OnSetState, Anyone};
    Engine::Net::Command<float> _cmdSetSpeed{*this, Call("CmdSetAnimationSpeed"), &Self::OnSetSpeed, Anyone};
    Engine::Net::Command<float> _cmdSetTime{*this, Call("CmdSetAnimationTime"), &Self::OnSetTime, Anyone};

    // These handlers run on every member and must only act locally. Sending a command from one
    // would start another round.
    Engine::Net::Broadcast<std::string> _rpcSpawn{*this, Call("RpcSpawnAnimation"), &Self::Spawn};
    Engine::Net::Broadcast<> _rpcRemove{*this, Call("RpcRemoveAnimation"), &Self::Remove};
    Engine::Net::Broadcast<bool> _rpcSetState{*this, Call("RpcSetAnimationState"), &Self::SetState};
    Engine::Net::Broadcast<float> _rpcSetSpeed{*this, Call("RpcSetAnimationSpeed"), &Self::SetSpeed};
    Engine::Net::Broadcast<float> _rpcSetTime{*this, Call("RpcSetAnimationTime"), &Self::SetTime};
};

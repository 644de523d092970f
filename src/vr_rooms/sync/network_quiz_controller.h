#pragma once

#include "engine/net/calls.h"
#include "foundation/lifetime/disposable_network_behaviour.h"

namespace Networking {

/// What the room's quiz control asks of the quiz on each member.
class IRoomQuiz {
public:
    virtual ~IRoomQuiz() = default;
    /// A quiz as the host drew it, in its JSON form, which the quiz checks before it plays it.
    virtual void StartTest(std::string_view json) = 0;
    /// Harmless while none runs.
    virtual void CancelTest() = 0;
};

/// Starts and ends the quiz of choices for a whole room. The quiz sends its command here; the server takes it from
/// the host alone, the teacher, and broadcasts it to every member, the host too, whose quiz acts only then. One stands
/// in the room's scene, owned by nobody.
class NetworkTestController final : public DisposableNetworkBehaviour {
public:
    struct Setup {
        Engine::Ref<IRoomQuiz> testController;
    };
    explicit NetworkTestController(Setup setup = {}) : _setup(std::move(setup)) {}
    void SetTestController(Engine::Ref<IRoomQuiz> quiz) { _setup.testController = std::move(quiz); }

    void CmdStartTest(const std::string& json) { _cmdStartTest(json); }
    void CmdCancelTest() { _cmdCancelTest(); }

private:
    using Self = NetworkTestController;
    using Sender = Engine::Net::Connection;
    static constexpr Engine::Net::CallName Call(std::string_view name) {
        return {"Networking.NetworkTestController", name};
    }

    // On the server.
    static bool FromHost(Sender& sender, std::string_view call);
    void OnStartTest(Sender& sender, const std::string& json);
    void OnCancelTest(Sender& sender);

    // On every member.
    void StartTest(const std::string& json);
    void CancelTest();

    Setup _setup;

    Engine::Net::Command<std::string> _cmdStartTest{*this, Call("CmdStartTest"), &Self::OnStartTest,
                                                    Engine::Net::From::Anyone};
    Engine::Net::Command<> _cmdCancelTest{*this, Call("CmdCancelTest"), &Self::OnCancelTest, Engine::Net::From::Anyone};
    Engine::Net::Broadcast<std::string> _rpcStartTest{*this, Call("RpcStartTest"), &Self::StartTest};
    Engine::Net::Broadcast<> _rpcCancelTest{*this, Call("RpcCancelTest"), &Self::CancelTest};
};

} // namespace Networking

/*
 * Gives the tests a component that has synced values, a synced map and calls of each kind, and
 * that writes what happens to it into one list of strings. A command runs on the server and from
 * there changes a value, broadcasts or answers the sender; the handlers on the clients add to
 * their own lists.
 */
#pragma once

#include "engine/net/calls.h"
#include "engine/net/synced.h"

#include <fmt/format.h>

namespace Testing {

/// A networked component with one of everything, which notes what happens to it.
class Probe final : public Engine::Net::Behaviour {
    using Connection = Engine::Net::Connection;

    void OnStartServer() override { heard.push_back("server"); }
    // The value shows whether the synced state was already there when the client started.
    void OnStartClient() override { heard.push_back(fmt::format("client {}", number.Value())); }
    void OnStartLocalPlayer() override { heard.push_back("local"); }
    void OnFirstFrame() override { heard.push_back("first frame"); }

    void Say(Connection& sender, const std::string& text) {
        // The broadcast goes out before the answer, so the sender hears its own text first and
        // "thanks" after it.
        tell(fmt::format("{} from {}", text, sender.Id()));
        answer(sender, "thanks");
    }
    void Set(std::int32_t value) {
        number.Set(value);
        tellOthers("set");
    }
    void Hear(const std::string& text) { heard.push_back(text); }
    // Puts the answer off: the reply waits in `replies` until a test calls it or drops it.
    void Ask(Connection& sender) { replies.push_back(answer.Later(sender)); }

public:
    std::vector<std::string> heard;
    /// The answers to `ask`, in the order of the questions.
    std::vector<Engine::Net::Reply<std::string>> replies;

    // The order of these three is their order on the wire, which the tests spell out byte by byte.
    Engine::Net::Synced<std::int32_t> number{*this, [this](int was, int is) { Hear(fmt::format("{}>{}", was, is)); }};
    Engine::Net::SyncedMap<std::string, std::int32_t> table{*this};
    Engine::Net::Synced<bool> flag{*this};

    Engine::Net::Command<std::string> say{*this, {"Probe", "CmdSay"}, &Probe::Say, Engine::Net::From::Anyone};
    Engine::Net::Command<> ask{*this, {"Probe", "CmdAsk"}, &Probe::Ask, Engine::Net::From::Anyone};
    // Without `From::Anyone`, a command is taken only from the owner of the object.
    Engine::Net::Command<std::int32_t> set{*this, {"Probe", "CmdSet"}, &Probe::Set};
    Engine::Net::Broadcast<std::string> tell{*this, {"Probe", "RpcTell"}, &Probe::Hear};
    Engine::Net::Broadcast<std::string> tellOthers{
        *this, {"Probe", "RpcTellOthers"}, &Probe::Hear, Engine::Net::To::AllButOwner};
    Engine::Net::TargetedCall<std::string> answer{*this, {"Probe", "TargetAnswer"}, &Probe::Hear};
};

} // namespace Testing

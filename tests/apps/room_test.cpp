#include "engine/core/math.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <chrono>
#include <deque>
#include <sstream>

namespace {

using namespace Engine;
using namespace std::chrono_literals;

/// A member in a process of its own; see room_peer/main.cpp.
class Peer {
public:
    explicit Peer(const std::string& port) : _process({Folders::Share() / "../../bin/room-peer", port}) {}
    /// Unless it was killed, it quits as its user would, and must end cleanly.
    ~Peer() {
        if (!_ended) EXPECT_TRUE(Quit().Clean()) << _log;
    }

    /// Empty if the line failed.
    std::optional<std::string> Ask(const std::string& line) {
        _process.WriteLine(line);
        for (;; _log += _lastReply + '\n') {
            _lastReply = _process.ReadLine();
            if (_lastReply.starts_with("ok ")) return _lastReply.substr(3);
            if (_lastReply.starts_with("failed ")) return std::nullopt;
        }
    }
    void Do(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines)
            if (!Ask(line)) throw std::runtime_error(_log + line + ": " + _lastReply);
    }
    /// The processes run side by side, so the limit is in real time. Each question takes one of this peer's frames.
    void Await(const std::string& what, const std::function<bool()>& holds) {
        for (const auto limit = std::chrono::steady_clock::now() + 60s; !holds();)
            if (std::chrono::steady_clock::now() > limit) throw std::runtime_error(_log + what + ": " + _lastReply);
    }
    void Await(const std::string& condition) {
        Await(condition, [&] { return Ask("expect " + condition).has_value(); });
    }

    /// Its position, the way it faces, and its size.
    std::array<float, 7> PoseOf(const std::string& node) {
        std::array<float, 7> pose{};
        std::istringstream numbers(Ask("pose " + node).value());
        for (float& number : pose) numbers >> number;
        return pose;
    }
    void AwaitSamePose(Peer& other, const std::string& node) {
        Await("the same pose of " + node, [&] {
            return testing::Matches(testing::Pointwise(testing::FloatNear(0.005f), other.PoseOf(node)))(PoseOf(node));
        });
    }

    void Choose(const std::string& shape) {
        Do({"aim " + shape, "aim point 0 5 0", "aim " + shape});
        Await("scene \"Local room\"");
        Await("exists Right/Touch");
    }
    /// As a crash would end it.
    void Kill() { _ended = true, _process.Kill(); }
    Testing::ChildProcess::Result Quit() {
        _ended = true;
        try {
            _process.WriteLine("quit");
        } catch (const std::runtime_error&) { // It has ended already, and the result says how.
        }
        _process.EndWithin(30s);
        return _process.Finish();
    }

private:
    Testing::ChildProcess _process;
    std::string _log, _lastReply;
    bool _ended = false;
};

// The relay is object 1 and the host's player 2, with hands 3 and 4; the guest's player is 5. They stand 1.3 m before
// and behind the ball, which is at (0, 1.25, 0), and face each other.
TEST(RoomOfProcesses, MembersShareHandsAndItemsAndSurviveEachOther) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    Peer host("0");
    host.Do({"timeout 4"});
    host.Choose("Host");
    const std::string port = host.Ask("port").value();
    Peer guest(port), late(port);
    guest.Choose("Join");

    // Each sees the other's hands.
    host.Do({"move right to 0.3 1.5 0.5"});
    guest.Do({"move left to -0.4 1.7 0.3"});
    guest.Await("position \"Player 2 Right/Controller model\" 0.3 1.5 -0.8");
    host.Await("position \"Player 5 Left/Controller model\" 0.4 1.7 1");

    // The guest takes the ball in both hands, doubles its size, and throws it.
    guest.Do({"turn left to 0 0 0", "turn right to 0 0 0", "move left to -0.1 1.25 1.27", "move right to 0.1 1.25 1.27",
              "wait 0.1", "press right.grip"});
    host.Await("under Ball \"Player 5 Right\"");
    guest.Do({"press left.grip"});
    for (Peer* peer : {&host, &guest}) peer->Await("under Ball ScaleTransform-2");
    guest.Do({"move left by -0.1 0.5 0 over 0.2", "move right by 0.1 0.5 0 over 0.2"});
    host.Await("scale Ball 2");
    guest.Do({"release left.grip"});
    guest.Await("under Ball \"Player 5 Right\"");
    guest.Do({"turn right by 0 40 0 over 0.2"});
    guest.Do({"move right by 0.3 0.2 0 over 0.2", "release right.grip"});
    for (Peer* peer : {&host, &guest}) {
        peer->Await("under Ball Moved");
        peer->Do({"wait 6", "expect scale Ball 2", "expect not position Ball 0 1.25 0 within 0.5"});
    }
    host.AwaitSamePose(guest, "Ball");

    late.Choose("Join");
    late.AwaitSamePose(host, "Ball");

    guest.Do({"tap right.b"});
    for (Peer* peer : {&host, &guest, &late}) {
        peer->Await("position Ball 0 1.25 0");
        peer->Await("scale Ball 1");
    }

    for (const auto& [worn, paused] : {std::pair("worn off", "yes"), std::pair("worn on", "no")}) {
        host.Do({worn});
        late.Await(worn, [&] { return late.Ask("paused") == paused; });
    }

    // The guest is killed with the box in its hand.
    guest.Do({"move right to 0.3 1.25 1.2", "wait 0.1", "press right.grip"});
    for (Peer* peer : {&host, &guest, &late}) peer->Await("under Box \"Player 5 Right\"");
    guest.Do({"move right by 0 0.6 0 over 0.2"});
    host.Await("position Box -0.3 1.85 0");
    guest.Kill();
    for (Peer* peer : {&host, &late}) {
        peer->Await("not exists \"Player 5\"");
        peer->Do({"expect under Box Moved", "expect position Box -0.3 1.85 0"});
    }

    // The room ends with its host.
    const Testing::ChildProcess::Result closed = host.Quit();
    EXPECT_TRUE(closed.Clean()) << closed.output;
    late.Await("scene Offline");
    const Testing::ChildProcess::Result left = late.Quit();
    EXPECT_TRUE(left.Clean()) << left.output;
}

/// An osmira-services with its relay and the matchmaking that gives its hosts their tickets, on loopback, at ports of
/// the system's choice, and a session of the matchmaking's in a process of its own, with a match; each member's
/// session, in that match, is in a process of its own too.
class RelayProcess {
public:
    RelayProcess()
        : _process({(Folders::Share() / "../../bin/osmira-services").string(), "--parts", "matchmaking,relay",
                    "--listen", "127.0.0.1", "--port", "0", "--relay-port", "0", "--room-ports", "0",
                    "--public-address", "127.0.0.1", "--name", "127.0.0.1", "--data-dir", _folder.Path().string()}) {
        for (std::string line; (line = _process.ReadLine()) != "Ready";) {
            if (line.starts_with("Relay on 127.0.0.1:")) _port = line.substr(19, line.find(' ', 19) - 19);
            if (line.starts_with("Matchmaking on 127.0.0.1:")) _call = line.substr(25, line.find(' ', 25) - 25);
        }
        _ticket = Session("Relayed");
    }
    /// What a host says to serve through it.
    std::string Use() const { return fmt::format("relay 127.0.0.1 {} {}", _port, _ticket); }
    /// What a member says to show the relay's room a ticket of the host's match.
    std::string Member() { return fmt::format("relay 127.0.0.1 {} {}", _port, Session("--join", _match)); }
    /// Unless it was killed, it stops as its operator would stop it, and must stop cleanly.
    ~RelayProcess() {
        if (_killed) return;
        _process.Terminate();
        _process.EndWithin(30s);
        const Testing::ChildProcess::Result ended = _process.Finish();
        EXPECT_TRUE(ended.Clean()) << ended.output;
    }
    /// As a crash would end it.
    void Kill() { _killed = true, _process.Kill(); }

private:
    /// The ticket of a session that `arguments` make of the match-peer's.
    std::string Session(const std::string& name, const std::string& match = {}) {
        std::vector<std::string> command{(Folders::Share() / "../../bin/match-peer").string(), "127.0.0.1:" + _call,
                                         (_folder / "tls/device.pem").string(), name};
        if (!match.empty()) command.push_back(match);
        Testing::ChildProcess& session = _sessions.emplace_back(command);
        std::istringstream said(session.ReadLine());
        std::string ok, ticket;
        said >> ok >> _match >> ticket;
        return ticket;
    }

    Testing::TemporaryFolder _folder;
    Testing::ChildProcess _process;
    std::deque<Testing::ChildProcess> _sessions;
    std::string _port, _call, _match, _ticket;
    bool _killed = false;
};

// A room whose host its members cannot reach: everything travels through the relay, and ends when the relay dies.
TEST(RoomOfProcesses, ARelayCarriesTheRoomUntilItDies) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    auto relay = std::make_unique<RelayProcess>();
    Peer host("0");
    host.Do({"timeout 4", relay->Use()});
    host.Choose("Host");
    std::string port;
    host.Await("the relay's room", [&] { return (port = host.Ask("port").value()) != "0"; });
    // The room lets in only a member that gives its code, as its match would tell it, and shows a ticket of its match.
    const std::string code = "code " + host.Ask("code").value();
    Peer guest(port), late(port);
    guest.Do({"timeout 4", code, relay->Member()});
    guest.Choose("Join");

    // Hands travel unreliably, grips as commands, the ball's size and place as synchronised state.
    host.Do({"move right to 0.3 1.5 0.5"});
    guest.Await("position \"Player 2 Right/Controller model\" 0.3 1.5 -0.8");
    guest.Do({"turn left to 0 0 0", "turn right to 0 0 0", "move left to -0.1 1.25 1.27", "move right to 0.1 1.25 1.27",
              "wait 0.1", "press right.grip", "press left.grip"});
    for (Peer* peer : {&host, &guest}) peer->Await("under Ball ScaleTransform-2");
    guest.Do({"move left by -0.1 0.5 0 over 0.2", "move right by 0.1 0.5 0 over 0.2", "release left.grip",
              "release right.grip"});
    host.Await("scale Ball 2");
    late.Do({"timeout 4", code, relay->Member()});
    late.Choose("Join");
    late.AwaitSamePose(host, "Ball");
    guest.Do({"tap right.b"});
    for (Peer* peer : {&host, &guest, &late}) peer->Await("scale Ball 1");
    for (const auto& [worn, paused] : {std::pair("worn off", "yes"), std::pair("worn on", "no")}) {
        host.Do({worn});
        late.Await(worn, [&] { return late.Ask("paused") == paused; });
    }

    // The relay dies without a word: the members see the room end, and so does the host, which opens it again on
    // another.
    relay->Kill();
    for (Peer* peer : {&host, &guest, &late}) peer->Await("scene Offline");
    relay = std::make_unique<RelayProcess>();
    host.Do({relay->Use()});
    host.Choose("Host");
    host.Await("the second relay's room", [&] { return (port = host.Ask("port").value()) != "0"; });
    Peer again(port);
    again.Do({"code " + host.Ask("code").value(), relay->Member()});
    again.Choose("Join");
}

} // namespace

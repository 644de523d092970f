#include "support/child_process.h"
#include "support/test_support.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace Engine;
using namespace std::chrono_literals;

/// A UDP port that nobody holds now, on which the programs look for each other's rooms.
std::uint16_t FreeUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    return ntohs(address.sin_port);
}

/// A user at the start menu, in a process of its own; see room_peer/main.cpp.
class Member {
public:
    explicit Member(std::uint16_t discoveryPort)
        : _process({Folders::Share() / "../../bin/room-peer", "0", "Login", std::to_string(discoveryPort)}) {}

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
    /// The processes run side by side, so the limit is in real time.
    void Await(const std::string& condition, std::chrono::seconds limit = 60s) {
        for (const auto end = std::chrono::steady_clock::now() + limit; !Ask("expect " + condition);)
            if (std::chrono::steady_clock::now() > end) throw std::runtime_error(_log + condition + ": " + _lastReply);
    }
    void OpenRoomList() {
        Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"Find room\"",
            "wait 1"});
    }

private:
    Testing::ChildProcess _process;
    std::string _log, _lastReply;
};

TEST(Lobby, HostListsALocalRoomThatMembersFindAndJoin) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery), guest(discovery), late(discovery);

    guest.OpenRoomList();
    guest.Await("text \"No servers available\"");

    host.Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"New room\"",
             "wait 1", "click \"Room name\"", "type Room", "click \"Create room\""});
    host.Await("scene \"Main 1\"");
    // Under the sanitizers the body takes a while to load, and a host that is loading answers nobody.
    host.Do({"wait 4"});

    guest.Await("text \"1/16\"", 10s);
    guest.Do({"click \"Room list/Join\""});
    guest.Await("scene \"Main 1\"");

    late.OpenRoomList();
    late.Await("text \"2/16\"", 10s);
}

} // namespace

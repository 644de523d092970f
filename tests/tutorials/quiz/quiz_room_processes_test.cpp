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

/// A user in a headset at the start menu, in a process of its own.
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
    void OpenRoomMenu() { Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1"}); }
    /// The left wrist is raised, and the right hand's ray reaches its menu.
    void RaiseMenu() {
        Do({"wait until active \"Left/Hand menu\"", "move left to -0.3 1.2 0.3", "turn left to -50 -25 0",
            "move right to 0.15 1.3 0.1", "wait 0.8"});
    }

private:
    Testing::ChildProcess _process;
    std::string _log, _lastReply;
};

TEST(QuizRoomOfProcesses, TheTeacherStartsItWatchesTheResultsComeInAndEndsItForEveryone) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = FreeUdpPort();
    Member teacher(discovery), student(discovery);

    teacher.OpenRoomMenu();
    teacher.Do({"click \"New room\"", "wait 1", "click \"Room name\"", "type Lesson", "click \"Create room\""});
    teacher.Await("scene \"Main 1\"");
    teacher.Do({"wait 4"});
    student.OpenRoomMenu();
    student.Do({"click \"Find room\"", "wait 1"});
    student.Await("text Lesson", 10s);
    student.Do({"click \"Room list/Join\""});
    student.Await("scene \"Main 1\"");
    student.Await("active structure \"Left femur\"");
    teacher.Await("active structure \"Left femur\"");

    teacher.RaiseMenu();
    teacher.Do({"click \"Hand menu/More\"", "wait 1.2", "click \"Hand menu/Quiz\""});
    teacher.Await("text containing \"The students are answering.\"");
    teacher.Do({"expect not text \"1 / 9\"", "expect text \"9.\""});
    student.Await("text \"1 / 9\"");
    student.Do({"expect not text containing \"The students are answering.\""});
    for (int question = 1; question <= 9; ++question) {
        student.Await(fmt::format("text \"{} / 9\"", question));
        if (question == 2) student.Do({"screenshot quiz_room_student.png"});
        student.Do({"click \"Option 1\"", "wait 1.6"});
    }
    student.Await("text \"Results\"");
    teacher.Await("text player");
    teacher.Do(
        {"click \"Players/Player\"", "wait 0.3", "expect text \"player answers\"", "screenshot quiz_room_teacher.png"});

    teacher.Do({"click \"Hand menu/End quiz\""});
    student.Await("not text \"Results\"");
    teacher.Await("not text \"player answers\"");
}

} // namespace

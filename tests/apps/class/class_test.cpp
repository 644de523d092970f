// A teacher and a class of thirty, each the whole application in a process of its own, in one room of the local
// network, with an observer beside them.
//
// Some thirty programs under the sanitizers hold some 16 GiB. OSMIRA_CLASS_PROGRAM names another room-peer to start
// for the students, such as the optimised build's, where that does not fit.

#include "support/room_peer.h"
#include "support/test_support.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int ClassSize = 30, RoomSize = ClassSize + 1;
/// Students that start and join at one time: the machine is shared, and each of them starts the whole application.
constexpr int Wave = 6;

class Member : public Testing::RoomPeer {
public:
    explicit Member(std::uint16_t discovery, const std::string& scene = "Login", std::string program = "")
        : RoomPeer({.discoveryPort = discovery,
                    .scene = scene,
                    .roomSize = RoomSize,
                    .program = std::move(program),
                    .patience = 180s}) {}
};

/// Each line to every member at once, and then every answer, so that their programs work side by side.
void Together(const std::vector<Member*>& members, const std::string& line) {
    for (Member* member : members) member->Tell(line);
    for (Member* member : members) ASSERT_TRUE(member->Hear()) << line << ": " << member->Log();
}

std::string StudentProgram() {
    const char* program = std::getenv("OSMIRA_CLASS_PROGRAM");
    return program ? program : "";
}

const std::vector<std::string> OpenRoomList{R"(wait until exists "Multi user" timeout 120)", "wait 1",
                                            R"(click "Multi user")", "wait 1", R"(click "Find room")"};

TEST(Class, ThirtyStudentsJoinTheThirtyFirstIsToldTheRoomIsFullAndAnObserverTakesNoStudentsPlace) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    // So many programs under the sanitizers: each keeps less of its freed memory back, and says less of where.
    const Testing::ScopedVariable lighter("ASAN_OPTIONS", "quarantine_size_mb=16:malloc_context_size=10");
    const std::uint16_t discovery = Testing::FreeUdpPort();
    Member teacher(discovery);
    teacher.Do({R"(wait until exists "Multi user" timeout 120)", "wait 1", R"(click "Multi user")", "wait 1",
                R"(click "New room")", "wait 1", R"(click "Room name")", "type Class", R"(click "Create room")"});
    teacher.Await("scene \"Main 1\"");
    teacher.Do({R"(wait until exists structure "Left femur" timeout 120)", "wait 2"});

    std::vector<std::unique_ptr<Member>> students;
    for (int first = 0; first < ClassSize; first += Wave) {
        std::vector<Member*> wave;
        for (int i = first; i < std::min(first + Wave, ClassSize); ++i)
            wave.push_back(students.emplace_back(std::make_unique<Member>(discovery, "Login", StudentProgram())).get());
        // Frames as long as a device's, so that an optimised program's time-outs pass no faster than the network's.
        Together(wave, "pace");
        for (const std::string& line : OpenRoomList) Together(wave, line);
        Together(wave, fmt::format(R"(wait until text containing "/{}" timeout 60)", RoomSize));
        Together(wave, R"(click "Room list/Join")");
        Together(wave, R"(wait until scene "Main 1" timeout 180)");
        // Who only waits from now on runs few frames, and leaves the machine to those that join.
        Together(wave, "idle 250");
    }
    teacher.AwaitAnswer("players", fmt::format("1 teacher {} students", ClassSize), 180s);

    Member observer(discovery, "Observer");
    observer.Await("scene Observer");
    observer.Do({"watch " + teacher.Answer("port")});
    observer.Await("scene \"Main 1\"");
    teacher.AwaitAnswer("observers", "1", 60s);
    EXPECT_EQ(teacher.Answer("players"), fmt::format("1 teacher {} students", ClassSize));
    teacher.RaiseWrist();
    teacher.Await(fmt::format("text \"{}\"", ClassSize));

    // The observer takes no place of the list's either.
    Member late(discovery);
    for (const std::string& line : OpenRoomList) late.Do({line});
    late.Await(fmt::format("text \"{0}/{0}\"", RoomSize));
    late.Do({R"(click "Room list/Join")"});
    late.Await("text \"The room is full\"");
    EXPECT_EQ(teacher.Answer("players"), fmt::format("1 teacher {} students", ClassSize));
}

} // namespace

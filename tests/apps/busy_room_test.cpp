// A lesson played at random: a teacher, two students and an observer, each the whole application in a process of its
// own, meet in a room over the internet through the school's services, and each plays at random, in turns with pauses
// of the teacher's, while the students and the observer leave and come back. At every pause, everyone has the
// teacher's body, what was taken out of it where the teacher has it, and the teacher's scans.
//
// OSMIRA_BUSY_ROOM_MINUTES sets how many minutes of the devices' clocks the teacher plays, OSMIRA_BUSY_ROOM_STUDENTS
// how many students there are (two unless set), and OSMIRA_BUSY_ROOM_SEED the first seed; a failure names them.

#include "support/room_peer.h"
#include "support/test_support.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace std::chrono_literals;

using Testing::FreeUdpPort;

constexpr float TurnSeconds = 20;
/// Caches that fill as more is seen, from one logout to the next: a student that has seen all six systems and two scans
/// keeps some 260 MB more under the sanitizers than after its first visits, and no more however often it comes back.
constexpr int SpareMegabytes = 320;
/// A first visit may end before the body has loaded; the heap is measured against the largest of a member's first
/// visits, and its nodes and subscriptions against the first.
constexpr int VisitsThatFillTheCaches = 3;

double Setting(const char* name, double otherwise) {
    const char* value = std::getenv(name);
    return value ? std::atof(value) : otherwise;
}

class Member : public Testing::RoomPeer {
public:
    Member(std::string name, std::uint16_t discovery, const std::string& services, bool observer = false,
           int roomSize = 10)
        : RoomPeer({.discoveryPort = discovery,
                    .scene = observer ? "Observer" : "Login",
                    .services = services,
                    .voice = true,
                    .roomSize = roomSize,
                    .patience = 120s}),
          _name(std::move(name)),
          _observer(observer),
          _roomSize(roomSize) {}

    const std::string& Name() const { return _name; }

    void Host() {
        Do({"wait until exists \"Multi user\"", "wait 1", "microphone tone", "click \"Multi user\"", "wait 1",
            "click \"New room\"", "wait 1", "click \"Room name\"", "type Lesson", "click Internet", "wait 0.5",
            "click \"Create room\""});
        Await("scene \"Main 1\"");
        Do({"wait until exists structure \"Left femur\" timeout 90", "wait 2"});
    }
    void Join() {
        if (_observer) {
            Await("text \"Watch a lesson\"");
            Await(fmt::format("text containing \"/{}\"", _roomSize));
            Do({"click Watch"});
        } else {
            Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"Find room\""});
            Await(fmt::format("text containing \"/{}\"", _roomSize));
            Do({"click \"Room list/Join\""});
        }
        Await("scene \"Main 1\"");
        // The teacher may have put the skeleton away.
        Await("the body", [&] { return Ask("anatomy").has_value(); });
    }
    /// Back where it started, and what its heap and scene hold there: "NODES SUBSCRIPTIONS MEGABYTES".
    std::string Leave() {
        if (_observer) {
            Do({"click Leave"});
            Await("scene Observer");
            // Its list of lessons shows the room again on the list's next refresh, which may come before or after
            // what it holds is counted: it is counted with the room listed, every time.
            Await(fmt::format("text containing \"/{}\"", _roomSize));
        } else {
            Do({"leave"});
            Await("scene Login");
        }
        Do({"wait 5"}); // Fades and sounds run out.
        return Answer("memory");
    }

    /// What must be as the teacher has it.
    struct Snapshot {
        std::string anatomy, volumes;
        std::vector<std::pair<std::string, std::array<float, 3>>> moved;
    };
    std::optional<Snapshot> Take() {
        Snapshot snapshot;
        const auto anatomy = Ask("anatomy"), volumes = Ask("volumes"), moved = Ask("moved");
        if (!anatomy || !volumes || !moved) return std::nullopt;
        snapshot.anatomy = *anatomy, snapshot.volumes = *volumes;
        std::istringstream items(*moved);
        for (std::string id, bar; items >> id;) {
            std::array<float, 3> at{};
            items >> at[0] >> at[1] >> at[2] >> bar;
            snapshot.moved.emplace_back(id, at);
        }
        return snapshot;
    }

private:
    std::string _name;
    bool _observer;
    int _roomSize;
};

/// What differs, or nothing. A structure that was let go a moment ago may still be settling by a millimetre or two.
std::string Difference(const Member::Snapshot& mine, const Member::Snapshot& teachers) {
    if (mine.anatomy != teachers.anatomy)
        return "the body: " + mine.anatomy + " where the teacher has " + teachers.anatomy;
    // Each member lists the scans in the order in which they reached it, which is its own.
    const auto scans = [](const std::string& volumes) {
        std::vector<std::string> each;
        std::istringstream list(volumes);
        for (std::string scan; std::getline(list, scan, '|');) {
            const auto first = scan.find_first_not_of(' '), last = scan.find_last_not_of(' ');
            if (first != std::string::npos) each.push_back(scan.substr(first, last - first + 1));
        }
        std::ranges::sort(each);
        return each;
    };
    if (scans(mine.volumes) != scans(teachers.volumes))
        return "the scans: " + mine.volumes + " where the teacher has " + teachers.volumes;
    const auto names = [](const Member::Snapshot& snapshot) {
        std::vector<std::string> ids;
        for (const auto& [id, at] : snapshot.moved) ids.push_back(id);
        return fmt::format("{}", fmt::join(ids, " "));
    };
    if (mine.moved.size() != teachers.moved.size())
        return fmt::format("{} structures out ({}) where the teacher has {} ({})", mine.moved.size(), names(mine),
                           teachers.moved.size(), names(teachers));
    // All that stand elsewhere, since one that is off may carry others.
    std::vector<std::string> elsewhere;
    for (std::size_t i = 0; i < mine.moved.size(); ++i) {
        const auto& [id, at] = mine.moved[i];
        const auto& [theirId, theirs] = teachers.moved[i];
        const float apart = std::hypot(at[0] - theirs[0], at[1] - theirs[1], at[2] - theirs[2]);
        if (id != theirId || apart > 0.01f)
            elsewhere.push_back(fmt::format("{} at {} {} {} where the teacher has {} at {} {} {}", id, at[0], at[1],
                                            at[2], theirId, theirs[0], theirs[1], theirs[2]));
    }
    return fmt::format("{}", fmt::join(elsewhere, "; "));
}

/// Until `member` has the teacher's state, for as long as a slow room may take; or else a failure that says what
/// differs, and what both have logged.
testing::AssertionResult AwaitTeachersState(Member& member, Member& teacher) {
    std::string difference = "nothing yet";
    for (const auto end = std::chrono::steady_clock::now() + 120s;
         !difference.empty() && std::chrono::steady_clock::now() < end; member.Do({"wait 0.5"})) {
        const auto mine = member.Take(), teachers = teacher.Take();
        difference = mine && teachers ? Difference(*mine, *teachers) : "no body";
    }
    if (difference.empty()) return testing::AssertionSuccess();
    const auto tail = [](const std::string& log) {
        return log.substr(log.size() - std::min<std::size_t>(log.size(), 6000));
    };
    return testing::AssertionFailure() << member.Name() << " differs from the teacher in " << difference << "\n"
                                       << member.Name() << " logged:\n"
                                       << tail(member.Log()) << "\nthe teacher logged:\n"
                                       << tail(teacher.Log());
}

TEST(BusyRoom, EveryoneEndsEachPauseWithTheTeachersBodyMovedStructuresAndScans) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const int turns = std::max(1, int(std::lround(Setting("OSMIRA_BUSY_ROOM_MINUTES", 1) * 60 / TurnSeconds)));
    const auto firstSeed = std::uint32_t(Setting("OSMIRA_BUSY_ROOM_SEED", 1));
    const int studentCount = std::max(1, int(Setting("OSMIRA_BUSY_ROOM_STUDENTS", 2)));
    const Testing::SchoolServices services;
    const std::uint16_t discovery = FreeUdpPort();
    // A room with a place for each student, and at least the ten of the lists' other tests.
    const int roomSize = std::max(10, studentCount + 1);
    Member teacher("the teacher", discovery, services.Where(), false, roomSize);
    std::vector<std::unique_ptr<Member>> students;
    for (int i = 0; i < studentCount; ++i)
        students.push_back(
            std::make_unique<Member>(fmt::format("student {}", i + 1), discovery, services.Where(), false, roomSize));
    Member observer("the observer", discovery, services.Where(), true, roomSize);
    std::vector<Member*> members, everyone{&teacher};
    for (const auto& student : students) members.push_back(student.get());
    members.push_back(&observer);
    everyone.insert(everyone.end(), members.begin(), members.end());
    // Frames as long as a device's, so that an optimised program's time-outs pass no faster than the network's.
    for (Member* member : everyone) member->Do({"pace"});
    teacher.Host();
    for (Member* member : members) member->Join();

    struct Leftovers {
        int nodes = 0, subscriptions = 0, megabytes = 0, visits = 0;
    };
    std::map<Member*, Leftovers> firstLeftovers;
    for (int turn = 0; turn < turns; ++turn) {
        const std::uint32_t seed = firstSeed + std::uint32_t(turn * everyone.size());
        SCOPED_TRACE(
            fmt::format("turn {} of {}, with OSMIRA_BUSY_ROOM_STUDENTS={} and OSMIRA_BUSY_ROOM_SEED={}; seeds {} "
                        "to {}",
                        turn + 1, turns, studentCount, firstSeed, seed, seed + everyone.size() - 1));
        for (std::size_t i = 0; i < everyone.size(); ++i)
            everyone[i]->Tell(fmt::format("random {} {}", seed + i, TurnSeconds));
        bool played = true;
        for (Member* member : everyone)
            if (!member->Hear()) {
                ADD_FAILURE() << member->Name() << " failed: " << member->Log();
                played = false;
            }
        ASSERT_TRUE(played);

        // The teacher pauses: everyone comes to the teacher's state, and stays there. Each is asked, so that a failure
        // says whether one member or all of them differ.
        bool same = true;
        for (Member* member : members)
            if (const auto result = AwaitTeachersState(*member, teacher); !result) {
                ADD_FAILURE() << result.message();
                same = false;
            }
        ASSERT_TRUE(same) << "The services logged:\n" << services.Log();
        const auto state = teacher.Take().value();
        std::cout << fmt::format("Turn {}: {} systems on, {} structures out, {} scans, {} bytes of state\n", turn + 1,
                                 nlohmann::json::parse(state.anatomy)["ActiveSystems"].size(), state.moved.size(),
                                 state.volumes.empty() ? 0 : std::ranges::count(state.volumes, '|') + 1,
                                 state.anatomy.size());

        // One of them leaves, and comes back; what it keeps between two visits does not grow.
        Member& leaver = *members[std::size_t(turn) % members.size()];
        std::istringstream answer(leaver.Leave());
        Leftovers now;
        answer >> now.nodes >> now.subscriptions >> now.megabytes;
        std::cout << fmt::format("  {} left {} nodes, {} subscriptions and {} MB\n", leaver.Name(), now.nodes,
                                 now.subscriptions, now.megabytes);
        Leftovers& first = firstLeftovers.try_emplace(&leaver, now).first->second;
        if (++first.visits <= VisitsThatFillTheCaches) first.megabytes = std::max(first.megabytes, now.megabytes);
        EXPECT_LE(now.nodes, first.nodes) << leaver.Name();
        EXPECT_LE(now.subscriptions, first.subscriptions + 20) << leaver.Name();
        EXPECT_LE(now.megabytes, first.megabytes + SpareMegabytes) << leaver.Name();
        leaver.Join();
    }
}

// The same room, and worse: a poor network, services and hosts that die, and a member whose program sends nonsense.
class RoomFaults : public testing::Test {
protected:
    static void ExpectSameState(Member& member, Member& teacher) { EXPECT_TRUE(AwaitTeachersState(member, teacher)); }
    /// The teacher's hand menu shows a second system, which a member that follows shows too.
    static void ShowMuscles(Member& teacher) {
        teacher.RaiseWrist();
        teacher.Do({"click \"Hand menu/Muscular\"", "wait until active structure \"Left rectus femoris\" timeout 60"});
    }

    const Testing::ScopedVariable _quietLeakCheck{"LSAN_OPTIONS", "print_suppressions=0"};
    const std::uint16_t _discovery = FreeUdpPort();
};

TEST_F(RoomFaults, ThroughARelayThatLosesAndDelaysPacketsARoomStaysUsableAndConverges) {
    const Testing::SchoolServices services({"--relay-loss", "0.05", "--relay-delay", "150"});
    Member teacher("the teacher", _discovery, services.Where()), student("the student", _discovery, services.Where());
    // The time-outs of connecting count the frames' clock, which must not outrun the relay's delay.
    for (Member* member : {&teacher, &student}) member->Do({"pace"});
    teacher.Host();
    student.Join();
    ExpectSameState(student, teacher);
    ShowMuscles(teacher);
    ExpectSameState(student, teacher);

    for (const std::uint32_t seed : {11u, 12u}) {
        SCOPED_TRACE(fmt::format("seeds {} and {}", seed, seed + 100));
        teacher.Tell(fmt::format("random {} 20", seed));
        student.Tell(fmt::format("random {} 20", seed + 100));
        ASSERT_TRUE(teacher.Hear()) << teacher.Log();
        ASSERT_TRUE(student.Hear()) << student.Log();
        ASSERT_TRUE(AwaitTeachersState(student, teacher)) << "The services logged:\n" << services.Log();
    }
}

TEST_F(RoomFaults, WhenTheServicesDieALocalRoomGoesOnAndAnInternetRoomEndsForEveryone) {
    auto services = std::make_unique<Testing::SchoolServices>();
    // Each pair finds only its own room.
    Member local("the local teacher", _discovery, ""), near("the local student", _discovery, ""),
        teacher("the internet teacher", FreeUdpPort(), services->Where()),
        student("the internet student", FreeUdpPort(), services->Where());
    teacher.Host();
    student.Join();
    local.Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"New room\"",
              "wait 1", "click \"Room name\"", "type Local", "click \"Create room\""});
    local.Await("scene \"Main 1\"");
    local.Do({"wait until exists structure \"Left femur\" timeout 90", "wait 2"});
    near.Join();

    services->Kill();
    for (Member* member : {&teacher, &student}) member->Await("scene Login", 40s);
    student.Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1"});
    // The local room has noticed nothing.
    ShowMuscles(local);
    ExpectSameState(near, local);
    near.Do({"expect scene \"Main 1\""});
}

TEST_F(RoomFaults, WhenTheHostDiesEveryMemberIsBackAtTheStartMenuWithinTheTimeOuts) {
    const Testing::SchoolServices services;
    Member teacher("the teacher", _discovery, services.Where()),
        first("the first student", _discovery, services.Where()),
        observer("the observer", _discovery, services.Where(), true);
    teacher.Host();
    first.Join();
    observer.Join();
    teacher.Kill();
    // A silent member counts as gone after 10 s; then the room's end takes a moment to show.
    first.Await("scene Login", 30s);
    observer.Await("scene Observer", 30s);
}

// What a changed or broken program sends changes nothing anywhere, and takes it out of the room.
TEST_F(RoomFaults, AMemberThatSendsNonsenseChangesNothingAndIsDropped) {
    const Testing::SchoolServices services;
    Member teacher("the teacher", _discovery, services.Where()), sender("the sender", _discovery, services.Where()),
        witness("the witness", _discovery, services.Where());
    teacher.Host();
    witness.Join();
    ExpectSameState(witness, teacher);
    const auto before = teacher.Take().value();
    for (const char* junk : {"truncated", "oversized", "random"}) {
        SCOPED_TRACE(junk);
        sender.Join();
        sender.Do({fmt::format("junk {}", junk)});
        sender.Await("scene Login", 30s);
        for (Member* member : {&teacher, &witness}) {
            EXPECT_EQ(Difference(member->Take().value(), before), "") << member->Name();
            EXPECT_EQ(member->Answer("players"), "1 teacher 1 students") << member->Name();
        }
    }
}

} // namespace

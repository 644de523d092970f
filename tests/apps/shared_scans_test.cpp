#include "support/child_process.h"
#include "support/room_peer.h"
#include "support/service_cluster.h"
#include "support/test_support.h"

#include <chrono>
#include <optional>

// Scans shared in a room of processes, through the shared-data part of the services.

namespace {

using namespace Engine;
using namespace std::chrono_literals;

using Testing::FreeUdpPort;

/// The shared-data part of the services alone, or every part, on loopback at ports of the system's choice.
class SharedDataProcess {
public:
    explicit SharedDataProcess(bool everyPart = false) : _everyPart(everyPart) { Start("0"); }
    /// Where a peer finds it: "HOST CALL-PORT RELAY-PORT SCHOOL-FILE".
    std::string Where() const {
        return fmt::format("127.0.0.1 {} {} {}", _call, _relay, (_folder.Path() / "tls/device.pem").string());
    }
    /// The blocks that it keeps.
    std::size_t Blocks() const {
        const Path shared = _folder.Path() / "shared";
        return std::filesystem::exists(shared)
                   ? std::size_t(std::distance(std::filesystem::directory_iterator(shared), {}))
                   : 0;
    }
    /// Unless it was killed, it stops as its operator would stop it, and must stop cleanly.
    ~SharedDataProcess() {
        if (_killed) return;
        _process->Terminate();
        _process->EndWithin(30s);
        const Testing::ChildProcess::Result ended = _process->Finish();
        EXPECT_TRUE(ended.Clean()) << ended.output;
    }
    /// As a crash would end it.
    void Kill() { _killed = true, _process->Kill(); }
    /// Killed, and started again at the same address with the same authority, as after a crash: it knows nothing
    /// of what it held.
    void Restart() {
        Kill();
        _process->Finish();
        _process.reset();
        Start(_call);
        _killed = false;
    }

private:
    static std::string Program() { return (Folders::Share() / "../../bin/osmira-services").string(); }

    void Start(const std::string& callPort) {
        const std::string folder = _folder.Path().string();
        _process.emplace(
            _everyPart ? std::vector<std::string>{Program(), "--listen", "127.0.0.1", "--port", callPort,
                                                  "--voice-port", "0", "--relay-port", "0", "--room-ports", "0",
                                                  "--public-address", "127.0.0.1", "--data-dir", folder}
                       : std::vector<std::string>{Program(), "--parts", "shared-data", "--listen", "127.0.0.1",
                                                  "--port", callPort, "--name", "127.0.0.1", "--data-dir", folder});
        const auto port = [](const std::string& line) {
            constexpr std::string_view Loopback = "127.0.0.1:";
            const auto at = line.find(Loopback) + Loopback.size();
            return std::to_string(std::stoi(line.substr(at, line.find_first_not_of("0123456789", at) - at)));
        };
        for (std::string line; (line = _process->ReadLine()) != "Ready";) {
            if (line.starts_with("Shared data on ") || line.starts_with("Matchmaking on ")) _call = port(line);
            if (line.starts_with("Relay on ")) _relay = port(line);
        }
    }

    bool _everyPart;
    Testing::TemporaryFolder _folder;
    std::optional<Testing::ChildProcess> _process;
    std::string _call, _relay = "0";
    bool _killed = false;
};

/// A user at the start menu, in a process of its own.
class Member : public Testing::RoomPeer {
public:
    /// "Observer" starts as an observer; with `voice`, it plays into a loopback device.
    Member(std::uint16_t discoveryPort, const std::string& services, const std::string& scene = "Login",
           bool voice = false)
        : RoomPeer(
              {.discoveryPort = discoveryPort, .scene = scene, .services = services, .voice = voice, .patience = 90s}) {
    }

    /// Each "OBJECT-ID HASH MIN MAX COLOUR SLICE FOCUS".
    std::vector<std::string> Volumes() {
        std::vector<std::string> volumes;
        const std::string list = Ask("volumes").value();
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t bar = std::min(list.find(" | ", start), list.size());
            volumes.push_back(list.substr(start, bar - start));
            start = bar + 3;
        }
        return volumes;
    }
    void AwaitVolumes(std::size_t count) {
        Await(fmt::format("{} volumes", count), [&] { return Volumes().size() == count; });
    }

    void Host(bool internet = false) {
        Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"New room\"",
            "wait 1", "click \"Room name\"", "type Scans"});
        if (internet) Do({"click Internet", "wait 0.5"});
        Do({"click \"Create room\""});
        Await("scene \"Main 1\"");
    }
    void Join(const std::string& members) {
        Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"Find room\"",
            "wait 1"});
        Await("text \"" + members + "\"", 30s);
        Do({"click \"Room list/Join\""});
        Await("scene \"Main 1\"");
    }
    /// From the hand menu on the raised left wrist, into the browser, and into a sample folder. The teacher's menu
    /// shows the further keys only after "More".
    void Browse(const std::string& folder, bool teacher = false) {
        Do({"wait until active \"Left/Hand menu\"", "move left to -0.3 1.2 0.3", "turn left to -50 -25 0",
            "move right to 0.15 1.3 0.1", "wait 1.5"});
        if (teacher) Do({"click \"Hand menu/More\"", "wait 1.2"});
        Do({"click \"Hand menu/DICOM\"", "wait 1", "wait until text " + folder, "click text " + folder, "wait 0.5",
            "click \"File browser/Open\""});
    }
};

TEST(SharedScans, AStudentsImportUploadsOnceAndAppearsOnEveryMemberAsObject10001) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    SharedDataProcess service;
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery, service.Where()), student(discovery, service.Where());
    host.Host();
    host.Do({"wait 4"});
    student.Join("1/10");

    student.Browse("Head-MR");
    student.Do({"wait until text \"50 files\"", "wait 0.6", "click \"View in 3D\""});
    student.AwaitVolumes(1);
    host.AwaitVolumes(1);
    const std::string shared = student.Volumes().front();
    EXPECT_TRUE(shared.starts_with("10001 ")) << shared;
    const auto idAndVoxels = [](const std::string& volume) { return volume.substr(0, volume.find(' ', 6)); };
    EXPECT_EQ(idAndVoxels(host.Volumes().front()), idAndVoxels(shared)) << "the voxels differ";
    EXPECT_EQ(service.Blocks(), 1u);
    student.Await("text \"Head MR T1, MR\"");
}

} // namespace

namespace {

/// The figures of a volume's view that a room shares: its window, colouring, slice plane and focus.
std::string ViewOf(const std::string& volume) {
    return volume.substr(volume.find(' ', volume.find(' ') + 1) + 1);
}

TEST(SharedScans, ViewChangesReachEveryMemberALateJoinerStartsFromTheHostsViewAndARemovalFromNone) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    SharedDataProcess service;
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery, service.Where()), student(discovery, service.Where());
    host.Host();
    host.Do({"wait 4"});
    student.Join("1/10");

    student.Browse("Chest-CT");
    student.Do({"wait until text \"50 files\"", "wait 0.6", "click \"View in 3D\""});
    student.AwaitVolumes(1);
    host.AwaitVolumes(1);
    // Pointing at it gives it the focus, on every member, and brings up its controls.
    student.Do({"aim \"Scan 10001\"", "wait until text \"Chest CT\"", "wait 1", "click \"Scan controls/Bone\"",
                "wait 0.8", "click \"Scan controls/Colour\"", "wait 0.8", "click \"Scan controls/Cut\"", "wait 0.8"});
    const std::string changed = ViewOf(student.Volumes().front());
    EXPECT_TRUE(changed.ends_with(" 1 on focused")) << changed;
    host.Await("the student's view", [&] { return ViewOf(host.Volumes().front()) == changed; });

    student.Do({"click Back", "wait 0.5", "click \"File browser/Up\"", "wait until text Head-MR", "click text Head-MR",
                "wait 0.5", "click \"File browser/Open\"", "wait until text \"50 files\"", "wait 0.6",
                "click \"View in 3D\""});
    host.AwaitVolumes(2);
    Member late(discovery, service.Where());
    late.Join("2/10");
    late.AwaitVolumes(2);
    late.Await("the host's view", [&] {
        const auto hosts = host.Volumes(), lates = late.Volumes();
        return ViewOf(lates[0]) == ViewOf(hosts[0]) && ViewOf(lates[1]) == ViewOf(hosts[1]);
    });
    EXPECT_EQ(late.Volumes()[0].substr(0, 5), "10001");
    EXPECT_EQ(late.Volumes()[1].substr(0, 5), "10002");
    EXPECT_EQ(service.Blocks(), 2u);

    student.Do({"aim \"Scan 10001\"", "wait until text \"Chest CT\"", "click \"Scan controls/Remove\""});
    for (Member* member : {&host, &student, &late}) member->AwaitVolumes(1);
    EXPECT_EQ(host.Volumes().front().substr(0, 5), "10002");
    host.Await("the block's deletion", [&] { return service.Blocks() == 1; });

    // The teacher, who may take hold of things, pulls it over and carries it away.
    const std::string at = host.Ask("position \"Scan 10002\"").value();
    host.Do({"drag \"Scan 10002\" by 0.2 0.3 0 over 0.6", "wait 1"});
    const std::string moved = host.Ask("position \"Scan 10002\"").value();
    EXPECT_NE(moved, at);
    for (Member* member : {&student, &late})
        member->Await("the carried volume",
                      [&] { return member->Ask("expect position \"Scan 10002\" " + moved).has_value(); });
}

} // namespace

namespace {

TEST(SharedScans, WithTheServiceDownTheRoomGoesOnAndAnImportSaysWhyItCannotBeShared) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    // A service that has gone, and left its authority behind.
    SharedDataProcess gone;
    gone.Kill();
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery, gone.Where()), student(discovery, gone.Where());
    host.Host();
    host.Do({"wait 4"});
    student.Join("1/10");
    student.Browse("Head-MR");
    student.Do({"wait until text \"50 files\"", "wait 0.6", "click \"View in 3D\""});
    student.Await("text containing \"Scans cannot be shared in this room\"", 30s);
    EXPECT_TRUE(student.Volumes().empty());
    // The rest of the room is as it was.
    for (Member* member : {&host, &student}) EXPECT_EQ(member->Ask("players"), "1 teacher 1 students");
}

} // namespace

namespace {

TEST(SharedScans, AnObserverSeesTheTeachersScan) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    SharedDataProcess services(true);
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery, services.Where()), observer(discovery, services.Where(), "Observer");
    host.Host(true);
    host.Do({"wait until exists structure \"Left femur\" timeout 60", "wait 2"});
    host.Browse("Head-MR", true);
    host.Do({"wait until text \"50 files\"", "wait 0.6", "click \"View in 3D\""});
    host.AwaitVolumes(1);

    observer.Await("text \"1/10\"", 30s);
    observer.Do({"click Watch"});
    observer.Await("scene \"Main 1\"");
    observer.AwaitVolumes(1);
    observer.Await("the host's scan and view", [&] { return observer.Volumes() == host.Volumes(); });
}

} // namespace

namespace {

TEST(SharedScans, AfterTheServiceStartsAgainAJoinerGetsTheScanAndTheViewAndANewImportReachesEveryone) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    SharedDataProcess service;
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery, service.Where()), student(discovery, service.Where());
    host.Host();
    host.Do({"wait 4"});
    student.Join("1/10");
    student.Browse("Chest-CT");
    student.Do({"wait until text \"50 files\"", "wait 0.6", "click \"View in 3D\""});
    host.AwaitVolumes(1);
    student.Do({"aim \"Scan 10001\"", "wait until text \"Chest CT\"", "wait 1", "click \"Scan controls/Bone\"",
                "wait 0.8", "click \"Scan controls/Colour\"", "wait 0.8"});
    host.Await("the student's view",
               [&] { return ViewOf(host.Volumes().front()) == ViewOf(student.Volumes().front()); });

    // It has lost the room's group and its block: the host makes a new group, and puts the scan into it again.
    service.Restart();
    host.Await("the scan uploaded again", [&] { return service.Blocks() == 1; }, 60s);

    Member late(discovery, service.Where());
    late.Join("2/10");
    late.AwaitVolumes(1);
    late.Await("the host's view", [&] { return late.Volumes() == host.Volumes(); });

    // The student who was there before shares through the new group too.
    student.Do({"click Back", "wait 0.5", "click \"File browser/Up\"", "wait until text Head-MR", "click text Head-MR",
                "wait 0.5", "click \"File browser/Open\"", "wait until text \"50 files\"", "wait 0.6",
                "click \"View in 3D\""});
    for (Member* member : {&host, &student, &late}) member->AwaitVolumes(2);
    EXPECT_EQ(late.Volumes()[1].substr(0, 5), "10002");
    EXPECT_EQ(service.Blocks(), 2u);
}

} // namespace

namespace {

/// Until the member is in its room's channel with `count` in all.
void AwaitVoices(Member& member, std::size_t count) {
    member.Await(fmt::format("{} in the room's voice", count),
                 [&] { return member.Ask("voice").value_or("").ends_with(fmt::format(" {}", count)); });
}

/// The teacher opens an internet room with its voice on, and shows the head's MR in it.
void HostWithScan(Member& teacher) {
    teacher.Do({"wait until exists \"Multi user\"", "microphone tone"});
    teacher.Host(true);
    teacher.Do({"wait until exists structure \"Left femur\" timeout 60", "wait 2"});
    AwaitVoices(teacher, 1);
    teacher.Browse("Head-MR", true);
    teacher.Do({"wait until text \"50 files\"", "wait 0.6", "click \"View in 3D\""});
    teacher.AwaitVolumes(1);
}

// Two service processes behind the balancer: the teacher's calls on one, the students' on the other.
TEST(SharedScans, ThroughTwoProcessesBehindTheBalancerTheRoomItsScanAndItsVoiceReachEveryMember) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    Testing::ServiceCluster services;
    const std::uint16_t discovery = FreeUdpPort();
    services.Steer(0);
    Member teacher(discovery, services.Where(), "Login", true);
    HostWithScan(teacher);
    ASSERT_EQ(services.Connections(1), 0) << "the teacher's calls reached the second process";

    // Everything of the students' goes to the second: the room's list, its scan, their voice.
    services.Steer(1);
    Member student(discovery, services.Where(), "Login", true), late(discovery, services.Where(), "Login", true);
    student.Do({"wait until exists \"Multi user\"", "microphone tone"});
    student.Join("1/10");
    student.AwaitVolumes(1);
    EXPECT_EQ(student.Volumes(), teacher.Volumes());
    late.Do({"wait until exists \"Multi user\"", "microphone tone"});
    late.Join("2/10");
    late.Await("the teacher's scan and view", [&] { return late.Volumes() == teacher.Volumes(); });

    for (Member* member : {&teacher, &student, &late}) AwaitVoices(*member, 3);
    EXPECT_GT(teacher.SteadyLoudness(), 0.05f) << "the students, from the other process";
    // With the students silent, each of them hears the teacher alone, from the other process.
    student.Do({"mute on"});
    late.Do({"mute on"});
    EXPECT_LT(teacher.LoudnessOnceQuiet(), 1e-4f);
    EXPECT_GT(student.SteadyLoudness(), 0.05f);
    EXPECT_GT(late.SteadyLoudness(), 0.05f);
    late.Do({"mute off"});
    EXPECT_GT(teacher.SteadyLoudness(), 0.05f) << "the late joiner";
}

// The student's process dies during the lesson, while the room's relay is on the teacher's: the room and its scans go
// on, the student's voice comes back through the other process, a new scan reaching the student through it too, and a
// new member finds the room through the balancer; when the relay's process dies, the room ends.
TEST(SharedScans, WhenOneOfTwoProcessesDiesItsMembersGoOnThroughTheOther) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    Testing::ServiceCluster services;
    const std::uint16_t discovery = FreeUdpPort();
    services.Steer(0);
    Member teacher(discovery, services.Where(), "Login", true);
    HostWithScan(teacher);

    services.Steer(1);
    Member student(discovery, services.Where(), "Login", true);
    student.Do({"wait until exists \"Multi user\"", "microphone tone"});
    student.Join("1/10");
    student.AwaitVolumes(1);
    AwaitVoices(student, 2);
    const std::string firstLogin = student.Ask("voice self").value();
    services.Balance();

    // The student's voice was on the dead process: it logs in again through the other, and the room's voice goes on
    // both ways.
    services.Kill(1);
    std::string secondLogin;
    student.Await(
        "a voice login through the other process",
        [&] {
            secondLogin = student.Ask("voice self").value_or("none");
            return secondLogin != "none" && secondLogin != firstLogin;
        },
        60s);
    // The teacher's channel holds the student's new login, and no longer the one of the dead process.
    teacher.Await(
        "the student's new login in the teacher's channel",
        [&] {
            const std::string keys = teacher.Ask("voice keys").value_or("");
            return keys.find(secondLogin) != std::string::npos && keys.find(firstLogin) == std::string::npos;
        },
        30s);
    AwaitVoices(student, 2);
    student.Await("the teacher heard again", [&] { return student.Loudest(1000ms) > 0.05f; }, 30s);
    teacher.Await("the student heard through the other process", [&] { return teacher.Loudest(1000ms) > 0.05f; }, 30s);
    teacher.Do({"click Back", "wait 0.5", "click \"File browser/Up\"", "wait until text Chest-CT",
                "click text Chest-CT", "wait 0.5", "click \"File browser/Open\"", "wait until text \"50 files\"",
                "wait 0.6", "click \"View in 3D\""});
    student.AwaitVolumes(2);
    Member late(discovery, services.Where());
    late.Join("2/10");
    late.Await("both scans", [&] { return late.Volumes() == teacher.Volumes(); });

    // The room's relay was on this one: the lesson ends for everyone, who learns why.
    services.Kill(0);
    for (Member* member : {&teacher, &student, &late}) {
        member->Await("scene Login", 30s);
        member->Await("text containing \"The lesson has ended: the school's services can no longer be reached.\"", 30s);
    }
}

} // namespace

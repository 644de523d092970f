#include "engine/net/backend/udp_socket.h"
#include "engine/net/messages.h"
#include "engine/net/protocol.h"
#include "engine/net/settings.h"
#include "engine/net/transport.h"
#include "rooms/matchmaking/vr_network_discovery.h"
#include "scenes/network/network_node.h"
#include "support/child_process.h"
#include "support/redis_server.h"
#include "support/room_peer.h"
#include "support/test_support.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

namespace {

using namespace Engine;
using namespace std::chrono_literals;

using Testing::FreeUdpPort;

/// A user at the start menu, in a process of its own.
class Member : public Testing::RoomPeer {
public:
    /// `services` as room_peer takes them; with `voice`, it plays into a loopback device.
    explicit Member(std::uint16_t discoveryPort, const std::string& services = "", const std::string& scene = "Login",
                    bool voice = false)
        : RoomPeer({.discoveryPort = discoveryPort, .scene = scene, .services = services, .voice = voice}) {}

    void OpenRoomList() {
        Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"Find room\"",
            "wait 1"});
    }
    void CreateRoom(bool internet = false) {
        Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"New room\"",
            "wait 1", "click \"Room name\"", "type Room"});
        if (internet) Do({"click Internet", "wait 0.5"});
        Do({"click \"Create room\""});
        Await("scene \"Main 1\"");
        // Under the sanitizers the body takes a while to load, and a host that is loading answers nobody.
        Do({"wait until exists structure \"Left femur\" timeout 60", "wait 2"});
    }
    void JoinFirstRoom() {
        Do({"click \"Room list/Join\""});
        Await("scene \"Main 1\"");
        Do({"wait until exists structure \"Left femur\" timeout 60", "wait 2"});
    }
    /// Until its eyes are that far from the body's upright axis, on the floor.
    void AwaitDistanceFromTheBody(float metres) {
        Await(fmt::format("{} m from the body", metres), [&] {
            std::istringstream pose(Ask("pose Camera").value_or(""));
            float x = 0, y = 0, z = 0;
            _lastReply = pose.str();
            return pose >> x >> y >> z && std::abs(std::hypot(x, z) - metres) < 0.3f;
        });
    }
    /// And the wrist is lowered, out of the way of the question.
    void Confirm() { Do({"wait 0.5", "move left to -0.3 0.8 0.1", "wait 0.5", "click text Yes"}); }
};

std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

using Testing::SchoolServices;

/// Answers every search for rooms on the local network, on a thread of its own, for a minute at most.
class FakeRooms {
public:
    FakeRooms(std::uint16_t discoveryPort, std::vector<Networking::Matchmaking::MatchServerResponse> rooms)
        : _thread([discoveryPort, rooms = std::move(rooms)](std::stop_token stop) {
              Net::UdpSocket socket(discoveryPort, true);
              for (const auto end = std::chrono::steady_clock::now() + 60s;
                   !stop.stop_requested() && std::chrono::steady_clock::now() < end;) {
                  const auto datagram = socket.Receive();
                  if (!datagram) {
                      std::this_thread::sleep_for(10ms);
                      continue;
                  }
                  Net::Reader request(datagram->bytes);
                  if (datagram->bytes.size() != 16 || request.Read<std::int64_t>() != Scenes::DiscoveryHandshake)
                      continue;
                  const auto id = request.Read<std::int64_t>();
                  for (auto room : rooms) {
                      room.RequestId = id;
                      Net::Writer answer;
                      answer.Write(Scenes::DiscoveryHandshake);
                      answer.Append(Net::Encode(room));
                      socket.Send(datagram->from, answer.Take());
                  }
              }
          }) {}

private:
    std::jthread _thread;
};

TEST(Lobby, HostListsALocalRoomThatMembersFindAndJoin) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery), guest(discovery), late(discovery);

    guest.OpenRoomList();
    guest.Await("text \"No servers available\"");

    host.CreateRoom();
    guest.Await("text \"Room\"", 30s);
    guest.Await("text \"1/10\"", 30s);
    guest.Do({"click \"Room list/Join\""});
    guest.Await("scene \"Main 1\"");
    // The status line went through these, drawn over the view that had faded for the new scene.
    EXPECT_EQ(guest.Answer("states"), "Joining match, Match joined, Starting client, Client connected");

    late.OpenRoomList();
    late.Await("text \"2/10\"", 30s);
}

/// Callers on the local network that ask to join a room and say they are ready, as its members do, and then stay
/// quiet, though connected, for at most a minute and a half.
class QuietMembers {
public:
    QuietMembers(int count, std::uint16_t port)
        : _thread([count, port](std::stop_token stop) {
              std::vector<std::unique_ptr<Net::Transport>> callers;
              for (int i = 0; i < count; ++i)
                  callers.push_back(Net::DirectTransport()->Call({.address = "127.0.0.1", .port = port}));
              const auto packet = [](const Bytes& message) {
                  Bytes bytes = Net::Encode(std::uint32_t(message.size()));
                  bytes.insert(bytes.end(), message.begin(), message.end());
                  return bytes;
              };
              for (const auto end = std::chrono::steady_clock::now() + 90s;
                   !stop.stop_requested() && std::chrono::steady_clock::now() < end;) {
                  for (const auto& caller : callers) {
                      for (const auto& event : caller->Poll())
                          if (event.kind == Net::Transport::Event::Kind::Connected) {
                              caller->Send(1, packet(Net::Pack(Net::JoinMessage{})));
                              // Ready in whichever round the room is.
                              for (std::uint32_t round = 0; round < 4; ++round)
                                  caller->Send(1, packet(Net::Pack(Net::ReadyMessage{round})));
                          }
                      caller->Flush();
                  }
                  std::this_thread::sleep_for(20ms);
              }
          }) {}

private:
    std::jthread _thread;
};

// Members that nobody sees, for they never become players, hold no place for long; while they do, the list counts
// them, and a student is told that the room is full.
TEST(Lobby, QuietMembersThatNeverBecomePlayersAreLetGoAndAStudentTurnedAwayIsToldTheRoomIsFull) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery), student(discovery);
    host.CreateRoom();
    const QuietMembers quiet(12, std::uint16_t(std::stoi(host.Answer("port"))));
    student.OpenRoomList();
    student.Await("text \"10/10\"", 30s);
    student.Do({"click \"Room list/Join\""});
    student.Await("text \"The room is full\"", 30s);
    // Ten seconds after they were ready, they are gone, and the student, still at the list, comes in.
    student.Await("text \"1/10\"", 60s);
    student.JoinFirstRoom();
}

TEST(Lobby, ARoomThatIsGoneTimesOutThriceAndTheListComesBackWithoutRoomsOfOtherSchools) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = FreeUdpPort();
    const std::string gone = fmt::format("enet://127.0.0.1:{}", FreeUdpPort());
    const FakeRooms rooms(discovery, {{.ServerId = 1,
                                       .Uri = gone,
                                       .Name = "Gone",
                                       .DomainId = "osmira",
                                       .ActiveConnections = 1,
                                       .MaxConnections = 10},
                                      {.ServerId = 2,
                                       .Uri = gone,
                                       .Name = "Elsewhere",
                                       .DomainId = "another school",
                                       .ActiveConnections = 1,
                                       .MaxConnections = 10}});
    Member guest(discovery);
    guest.OpenRoomList();
    guest.Await("text Gone", 30s);
    guest.Do(
        {"expect not text Elsewhere", "expect-error \"Connection attempt timed out\"", "click \"Room list/Join\""});
    // The faded view is not black while the attempts go on: it says that the room is on its way.
    guest.Await("text \"Loading…\"", 10s);
    guest.Await("text containing \"error while trying to connect\"", 30s);
    guest.Do({"expect not text \"Loading…\""});
    EXPECT_EQ(Count(guest.Log(), "Connection attempt timed out"), 3u) << guest.Log();
    EXPECT_EQ(Count(guest.Log(), "Failed to connect Gone:127.0.0.1"), 1u) << guest.Log();
    // The list did not come back between the attempts, only after the last: the room was not left in between.
    EXPECT_THAT(guest.Answer("states"), testing::EndsWith("Starting client, Starting client, Starting client, "));
    guest.Await("text Gone", 30s);
    guest.Do({"expect not text Elsewhere"});
}

TEST(Lobby, TheHostsPauseRestsTheStudentsAndALogoutTakesEveryoneBackToTheStartMenu) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery), student(discovery);
    host.CreateRoom();
    student.OpenRoomList();
    student.Await("text \"1/10\"", 30s);
    student.JoinFirstRoom();
    student.AwaitAnswer("players", "1 teacher 1 students");
    EXPECT_EQ(student.Ask("controllers"), "on on");
    // The teacher where a single user stands, two metres before the body, and the student in the row behind.
    const auto places = [&] {
        host.AwaitDistanceFromTheBody(2);
        student.AwaitDistanceFromTheBody(3.2f);
    };
    places();

    host.Do({"worn off"});
    student.Await("text containing \"The teacher has paused the lesson\"", 30s);
    EXPECT_EQ(student.Ask("controllers"), "off off");
    host.Do({"worn on"});
    student.Await("not text containing \"The teacher has paused the lesson\"", 30s);
    EXPECT_EQ(student.Ask("controllers"), "on on");

    // The room takes everyone into the scene anew, and each member has one player again.
    host.RaiseWrist();
    host.Do({"click \"Hand menu/More\"", "wait until active \"Hand menu/Reset\"",
             "expect not active \"Hand menu/Mute\"", "click \"Hand menu/Reset\""});
    host.Confirm();
    host.AwaitAnswer("players", "1 teacher 1 students");
    student.AwaitAnswer("players", "1 teacher 1 students");
    places();

    host.Do({"wait until exists structure \"Left femur\" timeout 60", "wait 2"});
    host.RaiseWrist();
    host.Do({"click \"Hand menu/More\"", "wait until active \"Hand menu/Log out\"", "click \"Hand menu/Log out\"",
             "wait until text containing \"Students in the room: 1. Logging out ends the lesson for all of them.\"",
             "screenshot /tmp/teacher_logout_question.png"});
    host.Confirm();
    host.Await("scene Login", 20s);
    student.Await("scene Login", 20s);
    student.Await("text containing \"The lesson has ended: the teacher has left the room\"", 20s);
    student.Do({"screenshot /tmp/teacher_left_student.png"});
    host.Do({"expect not text containing \"The lesson has ended\""});

    // Both can host and join again.
    student.CreateRoom();
    host.OpenRoomList();
    host.Await("text \"1/10\"", 30s);
    host.JoinFirstRoom();
    host.AwaitAnswer("players", "1 teacher 1 students");
}

TEST(Lobby, AnInternetRoomStaysListedIsJoinedThroughTheRelayAndGoesSoonAfterItsHost) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const SchoolServices services;
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery, services.Where()), student(discovery, services.Where()), lister(discovery, services.Where());
    lister.OpenRoomList();
    lister.Await("text \"No servers available\"");
    host.CreateRoom(true);
    lister.Await("text \"1/10\"", 30s);
    // The room promises five seconds at a time. For a minute of the devices' clocks, it is there at every look.
    for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;)
        lister.Do({"expect text \"1/10\""});

    student.OpenRoomList();
    student.Await("text \"1/10\"", 30s);
    student.JoinFirstRoom();
    student.AwaitAnswer("players", "1 teacher 1 students");
    lister.Await("text \"2/10\"", 30s);

    host.Kill();
    student.Await("text containing \"The lesson has ended: the teacher has left the room\"", 30s);
    lister.Do({"wait 1"});
    lister.Await("text \"No servers available\"", 30s);
}

// The services lose their table of rooms: the list says that it could not look, not that there are no rooms, whether
// the services answer that they cannot, or drop the lister's connection.
TEST(Lobby, AListThatTheServicesCannotGiveSaysSo) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const Testing::RedisServer table;
    const SchoolServices services({"--store", table.Address()});
    Member lister(FreeUdpPort(), services.Where());
    lister.OpenRoomList();
    lister.Await("text \"No servers available\"");
    table.Kill();
    // The list is asked again each second of the application's own clock, which runs slow on a busy machine, and each
    // time the call waits for its deadline: give it the real time of several tries.
    lister.Await("text \"Finding ongoing lectures failed. Please check if the device is connected to the internet.\"",
                 90s);
}

// Another program holds the port of the local network's rooms: the teacher learns it, and what to do.
TEST(Lobby, ALocalRoomWhosePortIsTakenSaysWhatToDo) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const Net::UdpSocket taken(0, false);
    Testing::RoomPeer teacher({.discoveryPort = FreeUdpPort(), .port = taken.Port()});
    teacher.Do({"expect-error \"The room could not be opened\"", "wait until exists \"Multi user\"", "wait 1",
                "click \"Multi user\"", "wait 1", "click \"New room\"", "wait 1", "click \"Create room\""});
    teacher.Await("text containing \"another program on this device uses the port that rooms need\"", 30s);
    teacher.Do({"screenshot /tmp/port_taken.png", "expect scene Login"});
}

// A device told where the services are, but not given the school's file, learns what it lacks and where it goes.
TEST(Lobby, AnInternetRoomOnADeviceWithoutTheSchoolsFileSaysWhatToDo) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    Member teacher(FreeUdpPort(), "127.0.0.1 9 9 /nonexistent/device.pem");
    teacher.Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"New room\"",
                "wait 1", "click Internet", "wait 0.5", "click \"Create room\""});
    teacher.Await("text containing \"This device lacks the school's file for its services\"", 30s);
    teacher.Do({"expect text containing \"name it in the preference servicesAuthority\"",
                "screenshot /tmp/no_authority.png", "expect scene Login"});
}

// The services go while a class is in an internet room: each member learns it, back at the start, in its own language,
// and each lists rooms again by itself once the services are back.
TEST(Lobby, WhenTheServicesGoEveryMemberIsToldAndListsRoomsAgainOnceTheyAreBack) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    SchoolServices services;
    const std::uint16_t discovery = FreeUdpPort();
    Member teacher(discovery, services.Where()), first(discovery, services.Where()),
        second(discovery, services.Where()), observer(discovery, services.Where(), "Observer");
    second.Do({"language 3", "restart"}); // German
    struct Says {
        std::string told, failed, none;
    };
    const Says english{"The lesson has ended: the school's services can no longer be reached.",
                       "Finding ongoing lectures failed.", "No servers available"},
        german{"Die Lektion ist beendet: Die Dienste der Schule sind nicht mehr erreichbar.",
               "Laufende Vorlesungen wurden nicht gefunden.", "Keine Räume verfügbar"};
    const std::vector<std::pair<Member*, const Says*>> members{
        {&teacher, &english}, {&first, &english}, {&second, &german}, {&observer, &english}};

    teacher.CreateRoom(true);
    for (Member* student : {&first, &second}) {
        student->OpenRoomList();
        student->Await("text containing \"/10\"", 30s);
        student->JoinFirstRoom();
    }
    observer.Await("text \"3/10\"", 30s);
    observer.Do({"click Watch"});
    observer.Await("scene \"Main 1\"");
    observer.Do({"wait until exists structure \"Left femur\" timeout 60"});

    services.Kill();
    for (const auto& [member, says] : members) {
        member->Await(member == &observer ? "scene Observer" : "scene Login", 30s);
        member->Await(fmt::format("text containing \"{}\"", says->told), 30s);
    }
    teacher.Do({"screenshot /tmp/services_lost_teacher.png"});
    second.Do({"screenshot /tmp/services_lost_student_de.png"});
    observer.Do({"screenshot /tmp/services_lost_observer.png"});

    for (const auto& [member, says] : members) {
        if (member != &observer) member->OpenRoomList();
        member->Await(fmt::format("text containing \"{}\"", says->failed), 30s);
    }

    services.Restart();
    const auto back = std::chrono::steady_clock::now() + 10s;
    for (const auto& [member, says] : members) {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(back - std::chrono::steady_clock::now());
        member->Await(fmt::format("text \"{}\"", says->none), std::max(left, 1s));
    }
}

TEST(Lobby, AnObserverWatchesThroughTheTeachersEyesAndLeavesWithItsKey) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const SchoolServices services;
    const std::uint16_t discovery = FreeUdpPort();
    Member host(discovery, services.Where(), "Login", true), observer(discovery, services.Where(), "Observer", true);
    observer.Await("text \"Watch a lesson\"");
    host.CreateRoom(true);
    observer.Await("text \"1/10\"", 30s);
    observer.Do({"click Watch"});
    observer.Await("scene \"Main 1\"");
    observer.Do({"wait until exists structure \"Left femur\" timeout 60"});
    // Its eyes come to the teacher's, and then the labels and the hand menu go.
    observer.Await("near Observer/Camera Rig/Head within 0.05", 20s);
    // It hears, and is heard, from where the teacher stands.
    observer.Await(
        "the teacher and the observer in the room's voice",
        [&] { return observer.Ask("voice").value_or("").ends_with(" 2"); }, 30s);
    const auto place = [](const std::optional<std::string>& said) {
        Vec3 at(-1000);
        std::istringstream(said.value_or("")) >> at.x >> at.y >> at.z;
        return at;
    };
    EXPECT_LT(glm::distance(place(observer.Ask("voice place")), place(host.Ask("listener"))), 0.05f);
    observer.Do({"wait 1.6", "expect exists \"Hand menu\"", "expect not active \"Hand menu\""});
    EXPECT_EQ(observer.Ask("screen-sleep"), "never"); // Nobody touches a screen that only watches.

    host.Do({"aim structure \"Left femur\"", "wait 1"});
    observer.Await("text \"Left femur\"", 20s);
    observer.Do({"expect text \"Os femoris sinistrum\"", "screenshot /tmp/observer_presented.png",
                 "click \"Description marker\"", "wait 1", "screenshot /tmp/observer_info.png", "click Leave"});
    observer.Await("scene Observer", 20s);
    observer.Await("text \"1/10\"", 30s);
}

// Voice through the school's services: the teacher's tone reaches the student in her room, fading with distance, and
// nobody in another room.
TEST(Lobby, AnInternetRoomCarriesItsMembersVoicesToItsOwnMembersAlone) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const SchoolServices services;
    const std::uint16_t discovery = FreeUdpPort();
    Member teacher(discovery, services.Where(), "Login", true), student(discovery, services.Where(), "Login", true),
        other(discovery, services.Where(), "Login", true);
    teacher.Do({"wait until exists \"Multi user\"", "microphone tone"});
    teacher.CreateRoom(true);
    student.OpenRoomList();
    student.Await("text \"1/10\"", 30s);
    student.JoinFirstRoom();
    other.CreateRoom(true);
    // The channel's name, once the member is in it with `count` in all.
    const auto channel = [](Member& member, std::size_t count) {
        std::string answer;
        for (const auto end = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < end;
             member.Do({"wait 0.2"}))
            if ((answer = member.Ask("voice").value_or("")).ends_with(fmt::format(" {}", count))) break;
        EXPECT_THAT(answer, testing::MatchesRegex(fmt::format("OsmiraTest-[0-9a-f-]{{36}} {}", count)));
        return answer.substr(0, answer.find(' '));
    };
    EXPECT_EQ(channel(teacher, 2), channel(student, 2));
    EXPECT_NE(channel(other, 1), channel(teacher, 2)) << "a channel for each room";
    EXPECT_EQ(teacher.Ask("voice place"), teacher.Ask("listener")) << "heard from where the teacher's camera is";

    std::istringstream heard(student.Ask("listener").value());
    Vec3 ear;
    heard >> ear.x >> ear.y >> ear.z;
    const auto from = [&](float metres) {
        teacher.Do({fmt::format("voice from {} {} {}", ear.x + metres, ear.y, ear.z)});
        return student.SteadyLoudness();
    };
    // Full within the channel's 64 m, a fifth at its 1,024 m, and nothing beyond; heard from 1 m from then on.
    const float beyond = from(1100), far = from(544), middle = from(30), near = from(1);
    EXPECT_GT(near, 0.05f);
    EXPECT_NEAR(middle / near, 1, 0.1f);
    EXPECT_NEAR(far / near, 0.6f, 0.1f);
    EXPECT_LT(beyond, 1e-4f);
    EXPECT_LT(other.Loudest(1500ms), 1e-4f) << "another room's";

    // The hand menu's key mutes the teacher's microphone.
    teacher.RaiseWrist();
    teacher.Do({"click \"Hand menu/More\"", "wait until active \"Hand menu/Mute\"", "click \"Hand menu/Mute\""});
    EXPECT_LT(student.LoudnessOnceQuiet(), 1e-4f) << "muted by the speaker";
    teacher.Do({"click \"Hand menu/Mute\""});
    student.Do({"localmute on"});
    EXPECT_LT(student.LoudnessOnceQuiet(), 1e-4f) << "muted by the listener";
    student.Do({"localmute off"});
    EXPECT_GT(student.SteadyLoudness(), 0.05f);
}

} // namespace

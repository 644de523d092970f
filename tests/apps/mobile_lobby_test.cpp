#include "engine/net/backend/udp_socket.h"
#include "support/room_peer.h"
#include "support/test_support.h"

#include <fmt/format.h>

#include <iostream>

namespace {

using namespace std::chrono_literals;
using Testing::RoomPeer;
using Testing::SchoolServices;

constexpr const char* Failure =
    "There has been an error while trying to connect to the server. Please try again later.";

/// A phone in a process of its own, worked through its screen.
class Phone : public RoomPeer {
public:
    explicit Phone(const std::string& services, std::uint16_t discoveryPort = 0, bool voice = false,
                   const std::string& shape = "phone")
        : RoomPeer({.discoveryPort = discoveryPort, .scene = shape, .services = services, .voice = voice}) {
        Do({"wait until active structure Skull timeout 60", "wait until active \"Header/Settings toggle\"",
            "wait 0.6"});
    }
    /// Through the settings panel, to the create or join screen.
    void Open(const std::string& key) {
        Do({"tap \"Header/Settings toggle\"", "wait 0.7", "tap \"Rooms/" + key + "\"", "wait 0.3"});
    }
    void CreateRoom(const std::string& name = "") {
        Open("Create room");
        if (!name.empty()) Do({"tap \"Room name\"", "type " + name});
        Do({"tap \"Create room/Create\""});
    }
};

// Must hold 6 and fault 4: a room that cannot be made in time says so, and leaves nothing running; one that can is
// listed by another phone, whose own keys then say that it is in a room.
TEST(MobileLobby, ACreatedRoomIsListedByAnotherPhoneAndOneThatTimesOutLeavesNoHostBehind) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const SchoolServices services;
    {
        // A relay that never answers: the host is started, and its room never comes.
        const Engine::Net::UdpSocket silent(0, false);
        Phone phone(services.WhereWithRelayAt(silent.Port()));
        phone.Do({"expect-error \"Creating the room Room was cancelled\""});
        phone.CreateRoom();
        phone.Do({"expect text \"Loading...\"", "wait 14", "expect text \"Loading...\""});

        phone.Await("text \"" + std::string(Failure) + "\"", 20s);
        phone.Do({"expect text OK", "tap text OK", "wait 0.3", "tap \"Room screens/Back\"", "wait 0.3"});
        // Nothing is left running, so the keys open their screens again.
        phone.Open("Create room");
        phone.Do(
            {"expect not text \"First, disconnect from the active session\"", "expect active \"Create room/Create\""});
    }

    Phone host(services.Where()), other(services.Where());
    host.CreateRoom();
    host.Do({"expect text \"Loading...\""});
    host.Await("active \"Leave room\"", 30s);
    host.Do({"expect not text \"Loading...\"", "expect not active \"Room screens\""});
    other.Open("Join room");
    other.Await("text \"Room\"", 10s);
    other.Do({"expect text \"1/10\""});

    host.Open("Join room");
    host.Do({"expect text \"First, disconnect from the active session\"", "expect not active \"Room screens\""});
}

// Must hold 9: the users panel lists the others from 1; a row switched off silences that user here alone, and one's
// own toggle mutes one's microphone for everyone, or says that there is none. Phones are heard alike from everywhere,
// and log out as they leave.
TEST(MobileLobby, TheUsersPanelSilencesAnotherHereAloneAndTheMicrophoneToggleMutesOneself) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const SchoolServices services;
    Phone host(services.Where(), 0, true), speaker(services.Where(), 0, true), listener(services.Where(), 0, true);
    host.Do({"microphone tone"});
    speaker.Do({"microphone tone"});
    host.CreateRoom("Voices");
    host.Await("active \"Leave room\"", 30s);
    // A phone with no name of its own is asked for one before it joins, and the others list it by that.
    speaker.Do({"store "});
    for (Phone* student : {&speaker, &listener}) {
        student->Open("Join room");
        student->Await("text Voices", 10s);
        student->Do({"tap \"Room/Join\""});
        if (student == &speaker) {
            speaker.Await("text containing \"Type your name first\"", 5s);
            speaker.Do({"screenshot phone_name_asked.png", "tap text OK", "wait 0.3", "tap \"Join room/Player name\"",
                        "type Dora", "tap \"Room/Join\""});
        }
        student->Await("active \"Leave room\"", 30s);
    }
    const auto channel = [](Phone& phone) {
        phone.Await("the room's voice", [&] { return phone.Ask("voice").value_or("").ends_with(" 3"); }, 30s);
    };
    channel(host), channel(speaker), channel(listener);
    EXPECT_EQ(listener.Ask("voice kind"), "alike");
    // The listener has no microphone: its key does not open, and says why.
    listener.Do({"tap \"Header/Microphone\"", "wait 0.3"});
    listener.Await("text containing \"This device has no microphone, so the others in the room cannot hear you.\"", 5s);
    listener.Do({"screenshot /tmp/phone_no_microphone.png", "tap text Ok", "wait 0.3"});

    host.Do({"tap \"Header/Users\"", "wait 0.3"});
    host.Await("text 2", 5s);
    host.Do({"expect text 1", "expect not text 3", "expect text Dora", "expect text Student",
             "screenshot phone_users.png"});
    EXPECT_GT(host.SteadyLoudness(), 0.05f) << "the speaker, heard";

    // The first row is the first who joined: the speaker.
    host.Do({"tap \"User/Heard\""});
    EXPECT_LT(host.LoudnessOnceQuiet(), 1e-4f) << "silenced here";
    EXPECT_GT(listener.SteadyLoudness(), 0.05f) << "and still heard by the others";
    // The silencing is of the member: it holds when the speaker's channel or login is had anew, as when the services'
    // process that held it dies, and when the host's own channel is.
    struct Drop {
        Phone* phone;
        std::string what;
    };
    for (const auto& [phone, what] : {Drop{&speaker, "channel"}, Drop{&speaker, "login"}, Drop{&host, "channel"}}) {
        SCOPED_TRACE(fmt::format("the {}'s {} had anew", phone == &host ? "host" : "speaker", what));
        const std::string was = phone->Ask("voice self").value();
        phone->Do({"voice drop " + what});
        phone->Await(
            "back in the room's voice",
            [&] {
                const std::string self = phone->Ask("voice self").value_or("none");
                return self != "none" && (what == "channel" || self != was);
            },
            30s);
        const std::string speakerKey = speaker.Ask("voice self").value();
        host.Await(
            "the speaker in the host's channel",
            [&] { return host.Ask("voice keys").value_or("").find(speakerKey) != std::string::npos; }, 30s);
        EXPECT_LT(host.LoudnessOnceQuiet(), 1e-4f) << "still silenced here";
    }
    host.Do({"wait 1.2", "expect text 1", "tap \"Connected users/Close\""});

    speaker.Do({"mute on"});
    EXPECT_GT(listener.SteadyLoudness(), 0.05f) << "the host, heard";
    host.Do({"tap \"Header/Microphone\""});
    EXPECT_LT(listener.LoudnessOnceQuiet(), 1e-4f) << "the host's own microphone, muted";

    EXPECT_EQ(listener.Ask("voice login"), "in");
    listener.Do({"mobile leave"});
    listener.Await("logged out of the voice service", [&] { return listener.Ask("voice login") == "out"; }, 10s);
    host.Await("the channel without the listener", [&] { return host.Ask("voice").value_or("").ends_with(" 2"); }, 10s);
}

// Must hold 11: the editions keep to rooms of their own.
TEST(MobileLobby, AHeadsetsRoomAndAPhonesRoomAreListedOnlyByTheirOwnEdition) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const SchoolServices services;
    const std::uint16_t discovery = Testing::FreeUdpPort();
    RoomPeer teacher({.discoveryPort = discovery, .scene = "Login", .services = services.Where()});
    teacher.Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"New room\"",
                "wait 1", "click \"Room name\"", "type Lecture", "click Internet", "wait 0.5",
                "click \"Create room\""});
    teacher.Await("scene \"Main 1\"");
    Phone host(services.Where()), student(services.Where());
    host.CreateRoom("Practice");
    host.Await("active \"Leave room\"", 30s);

    student.Open("Join room");
    student.Await("text Practice", 10s);
    student.Do({"wait 2", "expect not text Lecture"});
    RoomPeer lister({.discoveryPort = discovery, .scene = "Login", .services = services.Where()});
    lister.Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"Find room\"",
               "wait 1"});
    lister.Await("text Lecture", 20s);
    lister.Do({"wait 2", "expect not text Practice"});
}

// The random user's fingers on both, the student's in the host's room: at each of the host's pauses the student shows
// the host's body. OSMIRA_PHONE_ROOM_TURNS sets how many turns of 20 s of the devices' clocks they play (2 in CI), and
// OSMIRA_PHONE_ROOM_SEED the host's first seed; a failure names both seeds.
class RandomPhoneRoom : public testing::TestWithParam<std::string> {};

TEST_P(RandomPhoneRoom, AtEachOfTheHostsPausesTheStudentShowsTheHostsBody) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const char* given = std::getenv("OSMIRA_PHONE_ROOM_SEED");
    const std::uint32_t firstSeed = given ? std::uint32_t(std::atoi(given)) : 21;
    const char* asked = std::getenv("OSMIRA_PHONE_ROOM_TURNS");
    const std::uint32_t turns = asked ? std::uint32_t(std::max(1, std::atoi(asked))) : 2;
    const SchoolServices services;
    Phone host(services.Where(), 0, false, GetParam()), student(services.Where(), 0, false, GetParam());
    host.CreateRoom("Practice");
    host.Await("active \"Leave room\"", 30s);
    student.Open("Join room");
    student.Await("text Practice", 10s);
    student.Do({"tap \"Room/Join\""});
    student.Await("active \"Leave room\"", 30s);

    for (std::uint32_t turn = 0; turn < turns; ++turn) {
        const std::uint32_t seed = firstSeed + turn;
        SCOPED_TRACE(
            fmt::format("turn {}, with OSMIRA_PHONE_ROOM_SEED={}: the host played seed {}, the student seed {}",
                        turn + 1, firstSeed, seed, seed + 100));
        host.Tell(fmt::format("random {} 20", seed));
        student.Tell(fmt::format("random {} 20", seed + 100));
        ASSERT_TRUE(host.Hear()) << host.Log();
        ASSERT_TRUE(student.Hear()) << student.Log();
        std::string mine, theirs;
        for (const auto end = std::chrono::steady_clock::now() + 60s;
             (mine = student.Ask("mobile state").value_or("no body")) !=
                 (theirs = host.Ask("mobile state").value_or("no body")) &&
             std::chrono::steady_clock::now() < end;)
            student.Do({"wait 0.5"});
        ASSERT_EQ(mine, theirs) << "The student logged:\n" << student.Log() << "\nThe host logged:\n" << host.Log();
        std::cout << fmt::format("Turn {}: {}\n", turn + 1, theirs);
    }
}

INSTANTIATE_TEST_SUITE_P(BothShapes, RandomPhoneRoom, testing::Values("phone", "tablet"),
                         [](const auto& shape) { return shape.param; });

} // namespace

/*
 * Plays lessons between phones that run as separate processes and compares what each says its body
 * shows. A Phone sends its process a command and then waits for the answers to tell that the room
 * has got there, because opening and joining are only started by their commands. A host opens a
 * room and changes the body, others join, and the state strings must come to agree. Each test
 * takes a free discovery port of its own, on which its phones look for one another.
 */
#include "support/room_peer.h"
#include "support/test_support.h"

namespace {

using Testing::RoomPeer;

/// A phone in a process of its own, on the local network of the test.
class Phone : public RoomPeer {
public:
    // The device is an edition and its memory in megabytes, as in "phone:8000"; the memory decides
    // how many systems the phone may show at once. Without the wait, a command could arrive before
    // there is a body to change.
    Phone(std::uint16_t discoveryPort, const std::string& device)
        : RoomPeer({.discoveryPort = discoveryPort, .scene = device}) {
        Do({"wait until active structure Skull"});
    }
    // The command is answered before the room exists. The first wait is for the server to run, the
    // second for the host's own client to be connected to it.
    void Host() {
        Do({"mobile open"});
        AwaitAnswer("mobile room", "ServerRunning");
        AwaitAnswer("mobile ready", "yes");
    }
    void Join() {
        Do({"mobile join"});
        AwaitAnswer("mobile room", "ClientConnected");
    }
    std::string State() { return Answer("mobile state"); }
    // Both phones are asked again at each try, as the other's state may itself still be changing.
    void AwaitSameAs(Phone& other) {
        std::string theirs;
        Await("the same body as the other phone's", [&] {
            theirs = other.State();
            return State() == theirs;
        });
    }
};

TEST(MobileRoomOfProcesses, ALateJoinerSeesAndFollowsTheHostAndItsOwnTapsAndForgeriesChangeNothing) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = Testing::FreeUdpPort();
    Phone host(discovery, "phone:8000");
    host.Host();
    // Switching a system on only starts its loading, so the wait for one of its muscles must come
    // before the level is raised.
    host.Do({"mobile do system Muscular on", "wait until active structure \"Left frontalis\"",
             "mobile do level Muscular 2", "tap structure \"Right hip bone\"", "mobile do hide Left femur",
             "mobile do fade Left parietal bone", "mobile do regions 1"});
    host.AwaitAnswer("mobile state",
                     "database 0 systems Skeletal:0 Muscular:2 cap 15 hidden [Left femur] faded [Left parietal bone] "
                     "selected Right hip bone isolated - others - regions 1 animation -");

    Phone student(discovery, "phone:8000");
    student.Join();
    student.AwaitSameAs(host);

    // It follows every later change, and a search's pick.
    host.Do({"mobile do isolate Right hip bone", "mobile do others Frontal bone"});
    student.AwaitAnswer(
        "mobile state",
        "database 0 systems Skeletal:0 Muscular:2 cap 15 hidden [Left femur] faded [Left parietal bone] "
        "selected Right hip bone isolated Right hip bone others Frontal bone regions 1 animation -");
    host.Do({"mobile do isolate none", "mobile do others none", "mobile do search Left frontalis"});
    // A search starts afresh: the found structure's system replaces the others at level 1, nothing
    // stays hidden or faded, and the structure is both selected and isolated.
    host.AwaitAnswer("mobile state",
                     "database 0 systems Muscular:1 cap 15 hidden [] faded [] selected Left frontalis isolated Left "
                     "frontalis others - regions -1 animation -");
    student.AwaitSameAs(host);

    // Its taps, drags and forgeries change nothing, here or there, where the host's would.
    host.Do({"mobile do isolate none"});
    // Both phones must have settled before the states below are taken, or a late change by the
    // host would pass for one made by the student.
    for (Phone* phone : {&host, &student})
        phone->AwaitAnswer("mobile state", "database 0 systems Muscular:1 cap 15 hidden [] faded [] selected Left "
                                           "frontalis isolated - others - regions -1 animation -");
    const std::string before = host.State();
    const std::string camera = student.Answer("pose Main Camera");
    // The forged call goes straight to the server, past the student's own modules and screen. The
    // waits give a change time to show, since nothing signals that a command was ignored.
    student.Do({"mobile do isolate Left frontalis", "tap structure \"Right frontalis\"", "pan by 300 0", "wait 1",
                "mobile forge hide Right frontalis", "wait 1"});
    EXPECT_EQ(student.Answer("pose Main Camera"), camera);
    host.Do({"wait 1"});
    EXPECT_EQ(host.State(), before);
    EXPECT_EQ(student.State(), before);
    const std::string hostCamera = host.Answer("pose Main Camera");
    // The same tap and drag on the host do take effect, which shows that the student's were
    // ignored and did not merely miss.
    host.Do({"tap structure \"Right frontalis\"", "pan by 300 0", "wait 1"});
    EXPECT_NE(host.Answer("pose Main Camera"), hostCamera);
    student.AwaitAnswer("mobile state", "database 0 systems Muscular:1 cap 15 hidden [] faded [] selected Right "
                                        "frontalis isolated - others - regions -1 animation -");

    // An animation in place of the body reaches it too.
    host.Do({"mobile do animation elbowflexion"});
    student.AwaitAnswer("mobile state",
                        "database 0 systems Muscular:1 cap 15 hidden [] faded [] selected Right frontalis isolated - "
                        "others - regions -1 animation elbowflexion");
    student.Await("not active Systems");

    // The host leaves: the student, who keeps the body, is told that the lesson has ended.
    host.Do({"mobile leave"});
    student.Await("text containing \"The lesson has ended: the teacher has left the room\"", std::chrono::seconds(20));
    student.Do({"screenshot /tmp/phone_host_left.png"});
}

TEST(MobileRoomOfProcesses, TheRoomShowsWhatItsSmallestPhoneCanAndMoreOnceThatLeaves) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = Testing::FreeUdpPort();
    Phone host(discovery, "phone:8000");
    host.Host();
    host.Do({"mobile do system Muscular on", "mobile do system Nervous on", "mobile do system Arteries on"});
    host.AwaitAnswer("mobile state", "database 0 systems Skeletal:0 Muscular:1 Nervous:0 Arteries:0 cap 15 hidden [] "
                                     "faded [] selected - isolated - others - regions -1 animation -");

    // With 1999 megabytes this phone may show 2 systems, and the room takes the smallest cap of
    // its members. Of the host's four, the two switched on first, Skeletal and Muscular, are
    // dropped, and Nervous and Arteries stay.
    Phone small(discovery, "phone:1999");
    small.Join();
    small.AwaitSameAs(host);
    EXPECT_EQ(host.State(), "database 0 systems Nervous:0 Arteries:0 cap 2 hidden [] faded [] selected - isolated - "
                            "others - regions -1 animation -");

    small.Do({"mobile leave"});
    // The cap rises from 2 to 15 again, but the dropped systems do not come back by themselves.
    host.AwaitAnswer("mobile state", "database 0 systems Nervous:0 Arteries:0 cap 15 hidden [] faded [] selected - "
                                     "isolated - others - regions -1 animation -");
    host.Do({"mobile do system Skeletal on", "mobile do system Veins on"});
    // Skeletal now stands after Arteries, because systems are listed in the order in which they
    // were switched on.
    host.AwaitAnswer("mobile state", "database 0 systems Nervous:0 Arteries:0 Skeletal:0 Veins:0 cap 15 hidden [] "
                                     "faded [] selected - isolated - others - regions -1 animation -");
    // The phone that left is back at its own cap, with what the room showed.
    small.AwaitAnswer("mobile room", "Disconnected");
    EXPECT_THAT(small.State(), testing::HasSubstr("systems Nervous:0 Arteries:0 cap 2"));
}

} // namespace

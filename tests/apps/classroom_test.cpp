// A teacher and students, each the whole application in a process of its own, from the start menu on.

#include "support/child_process.h"
#include "support/room_peer.h"
#include "support/test_support.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <sstream>

namespace {

using namespace Engine;
using namespace std::chrono_literals;
using Json = nlohmann::json;

using Testing::FreeUdpPort;
constexpr auto npos = std::string::npos;

/// A user in a headset, or at a desk, at the start menu, in a process of its own. The room listens at a port of the
/// system's choice.
class User : public Testing::RoomPeer {
public:
    explicit User(std::uint16_t discoveryPort, bool atDesk = false)
        : RoomPeer({.discoveryPort = discoveryPort, .scene = atDesk ? "desk" : "Login"}) {}

    Json Anatomy() { return Json::parse(Ask("anatomy").value()); }
    /// Until this user's body is as `other`'s.
    void AwaitSameBody(User& other) {
        std::optional<std::string> mine, theirs;
        Await("the same body", [&] {
            mine = Ask("anatomy"), theirs = other.Ask("anatomy");
            if (mine == theirs) return mine.has_value();
            _lastReply = mine.value_or("no body") + " where the other has " + theirs.value_or("none");
            return false;
        });
    }

    void HostRoom() {
        Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"New room\"",
            "wait 1", "click \"Room name\"", "type Room", "click \"Create room\""});
        Await("scene \"Main 1\"");
        Await("active structure Skull");
    }
    void JoinRoom(const std::string& members) {
        Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1", "click \"Find room\""});
        Await("text \"" + members + "\"");
        Do({"click \"Room list/Join\""});
        Await("scene \"Main 1\"");
        Await("the body", [&] { return Ask("anatomy").has_value(); });
    }
};

class Classroom : public testing::Test {
protected:
    const Testing::ScopedVariable _quietLeakCheck{"LSAN_OPTIONS", "print_suppressions=0"};
    const std::uint16_t _discovery = FreeUdpPort();
};

TEST_F(Classroom, TheStudentsSeeWhatTheTeacherDoesAndALateJoinerStartsFromTheSameState) {
    User teacher(_discovery), student(_discovery), late(_discovery);
    teacher.HostRoom();
    student.JoinRoom("1/10");
    student.AwaitSameBody(teacher);

    // What the teacher points at is on everyone's monitor, even where the pointer came to it while the view was still
    // dark.
    teacher.Do({"aim structure \"Left tibia\""});
    student.Await("the teacher's structure", [&] { return student.Ask("presented") == "Left tibia"; });
    // It is lit as the teacher sees it, until the teacher points elsewhere.
    const auto lit = [&](const std::string& name, User& user) { return user.Ask("gazed").value().find(name) != npos; };
    student.Await("the teacher's gaze", [&] { return lit("Left tibia", student); });
    teacher.Do({"aim structure Skull"});
    student.Await("the teacher's gaze elsewhere", [&] { return lit("Skull", student) && !lit("Left tibia", student); });

    // A search's choice is made once on each member: a second time on the teacher's would time out, and log so.
    teacher.RaiseWrist();
    teacher.Do({"click \"Hand menu/Search\"", "wait until active \"Search keyboard\"",
                "click \"Search keyboard/Key U\"", "click \"Search keyboard/Key L\"", "click \"Search keyboard/Key N\"",
                "click \"Search keyboard/Key A\"", "wait until text containing \"1: \" timeout 2",
                "click \"Search keyboard/Key Enter\"", "wait until active \"Search mark\"",
                "click \"Hand menu/Search\""});
    const std::string chosen = teacher.Ask("presented").value();
    EXPECT_NE(chosen, "nothing");
    student.Await("the teacher's choice", [&] { return student.Ask("presented") == chosen; });
    teacher.Do({"wait 6"});

    // A system and its level, hiding, highlighting, unfolding and slicing, each through the teacher's menu.
    teacher.Do({"click \"Hand menu/Muscular\"", "wait until active structure \"Left rectus femoris\"", "wait 0.5",
                "click \"Muscular entry/Minus\"", "wait 0.6", "click \"Hand menu/Hide\"",
                "wait until active \"Skeletal entry/Fade\"", "click structure \"Left femur\"",
                "wait until active \"Hand menu/Unhide\"", "click \"Hand menu/Highlight\"",
                "click structure \"Left tibia\"", "wait until active \"Hand menu/Unmark\"",
                "click \"Hand menu/Highlight\"", "wait 0.6"});
    teacher.Do({"move head to 0 1.6 1.1", "move right to 0.3 1.4 1.55", "aim structure Skull", "press",
                "wait until under structure Skull Right/Controller timeout 3", "wait 0.3", "release",
                "wait until text Unfold timeout 3", "move right to 0.1 1.3 1.2", "click text Unfold",
                "wait until text Fold timeout 2", "move head to 0 1.6 0"});
    teacher.RaiseWrist();
    teacher.Do({"click \"Hand menu/Slice\"", "wait until active \"Slice plane\""});
    student.AwaitSameBody(teacher);
    const Json body = teacher.Anatomy();
    EXPECT_EQ(body["ActiveSystems"].size(), 2u) << body;
    EXPECT_EQ(body["HiddenItems"].size(), 1u) << body;
    EXPECT_FALSE(body["HighlightedItems"].empty()) << body;
    EXPECT_EQ(body["DisassembledItems"].size(), 1u) << body;
    EXPECT_TRUE(body["Slice"].get<bool>()) << body;
    student.Do({"expect active \"Slice plane\"", "expect not reachable structure \"Left femur\""});

    teacher.Do({"click \"Hand menu/Slice\"", "click \"Hand menu/Female\""});
    teacher.Await("the female body", [&] { return teacher.Anatomy()["DatabaseType"] == 1; });
    student.AwaitSameBody(teacher);

    // A gaze that began before the late joiner came is lit for it too.
    teacher.Do({"aim structure \"Left femur\""});
    student.Await("the teacher's gaze", [&] { return lit("Left femur", student); });
    late.JoinRoom("2/10");
    late.AwaitSameBody(teacher);
    late.Await("the teacher's gaze", [&] { return lit("Left femur", late); });
}

TEST_F(Classroom, TheTeacherLetsStudentsTakeHoldHidesThemGathersThemAndChoosesTheirSurroundings) {
    User teacher(_discovery), student(_discovery);
    teacher.Do({"wait until exists \"Multi user\"", "wait 1", "click Settings", "click Surroundings",
                "wait until scene Andromeda", "click Back"});
    teacher.HostRoom();
    student.JoinRoom("1/10");
    student.Await("scene Andromeda");

    // Locked out at first: the skull stays where it is.
    const std::vector<std::string> grab = {"move head to 0 1.6 1.1", "move right to 0.3 1.4 1.55",
                                           "aim structure Skull", "press", "wait 1"};
    EXPECT_EQ(student.Ask("interaction"), "no");
    for (const std::string& line : grab) student.Do({line});
    student.Do({"expect not under structure Skull Right/Controller", "expect text containing \"locked the class\"",
                "screenshot locked_student.png", "release", "move head to 0 1.6 0"});
    // Nor may the student bring back what the teacher hides, and the menu offers no key for it.
    teacher.RaiseWrist();
    teacher.Do({"click \"Hand menu/Hide\"", "wait until active \"Skeletal entry/Fade\"",
                "click structure \"Left femur\"", "wait until active \"Hand menu/Unhide\"",
                "click \"Hand menu/Hide\""});
    student.AwaitSameBody(teacher);
    student.RaiseWrist();
    student.Do({"wait 0.5", "expect active \"Hand menu/Log out\"", "expect not active \"Hand menu/Unhide\""});
    teacher.Do({"expect active \"Hand menu/Lock students\"", "click \"Hand menu/Lock students\""});
    student.Await("the teacher's leave", [&] { return student.Ask("interaction") == "yes"; });
    student.Do({"wait until active \"Hand menu/Unhide\"", "click \"Hand menu/Unhide\""});
    teacher.Await("not active \"Hand menu/Unhide\"");
    student.Do({"move left to -0.3 0.8 0.1"});
    for (const std::string& line : grab) student.Do({line});
    student.Await("under structure Skull Right/Controller");
    teacher.Await("not under structure Skull Body");

    // Locked again, the student lets go.
    teacher.Do({"click \"Hand menu/Lock students\""});
    student.Await("not under structure Skull Right/Controller");
    student.Do({"release", "move head to 0 1.6 0"});
    EXPECT_EQ(student.Ask("interaction"), "no");

    // Hidden students are seen by nobody, and may not take hold of anything either.
    teacher.Do({"click \"Hand menu/Lock students\"", "expect active Rig"});
    student.Await("the teacher's leave", [&] { return student.Ask("interaction") == "yes"; });
    teacher.Do({"click \"Hand menu/Hide students\""});
    teacher.Await("not active Rig");
    student.Await("no leave", [&] { return student.Ask("interaction") == "no"; });
    teacher.Do({"click \"Hand menu/Hide students\""});
    teacher.Await("active Rig");

    // Gathered, the student sees with the teacher's eyes, and neither draws the other's figure, which would fill the
    // view there; both menus stay whole. A step aside brings the figure back.
    teacher.Do({"click \"Hand menu/Gather\"", "wait 0.5"});
    const std::string eyes = teacher.Ask("pose Camera").value();
    student.Await("the teacher's place", [&] {
        std::istringstream mine(student.Ask("pose Camera").value()), theirs(eyes);
        float a = 0, b = 0;
        for (int i = 0; i < 6; ++i)
            if (!(mine >> a && theirs >> b) || std::abs(a - b) > 0.01f) return false;
        return true;
    });
    const auto drawn = [](User& viewer) { return viewer.Answer("figure Student").find(" shown shown ") != npos; };
    for (User* user : {&teacher, &student}) user->Await("no figure at the eyes", [&] { return !drawn(*user); });
    teacher.RaiseWrist();
    student.RaiseWrist();
    teacher.Do({"expect reachable \"Hand menu/Skeletal\"", "expect reachable \"Hand menu/Students\"",
                "screenshot gathered_teacher.png"});
    student.Do({"expect reachable \"Hand menu/Log out\"", "screenshot gathered_student.png"});
    student.Do({"move head to 0 1.6 1"});
    for (User* user : {&teacher, &student}) user->Await("the figure a step away", [&] { return drawn(*user); });
}

/// How a teacher points something out: in a headset with the left hand's laser, at a desk with the mouse's ray.
struct Pointing {
    const char* name;
    bool atDesk;
    const char* key;
    /// The teacher's own cursor, and the ray that others see, below the teacher's player or hand.
    const char* cursor;
    const char* seen;
    friend void PrintTo(const Pointing& pointing, std::ostream* out) { *out << pointing.name; }
};
class PointerTest : public Classroom, public testing::WithParamInterface<Pointing> {};

// Everyone sees the teacher's pointer where it points.
TEST_P(PointerTest, EveryoneSeesTheTeachersPointerAndItsLineOnlyWhileItIsOn) {
    const Pointing& pointing = GetParam();
    User teacher(_discovery, pointing.atDesk), student(_discovery), late(_discovery);
    teacher.HostRoom();
    student.JoinRoom("1/10");
    const std::string origin = teacher.Answer("me") + pointing.seen, ray = "\"" + origin + "/Ray\"";
    student.Await("exists " + ray);
    student.Do({"expect not active " + ray});

    if (pointing.atDesk)
        teacher.Do({"aim structure Skull"});
    else
        teacher.Do({"move left to -0.2 1.4 0.3", "turn left to 0 0 0"});
    teacher.Do({std::string("press ") + pointing.key, "wait 0.5"});
    student.Await("active " + ray);
    late.JoinRoom("2/10");
    for (User* user : {&student, &late}) {
        user->Await("active " + ray);
        // Its far end is where the teacher's own cursor is.
        user->Await("the cursor", [&] {
            std::istringstream mine(user->Answer("pose " + origin + "/Ray/Cursor")),
                theirs(teacher.Answer(std::string("pose ") + pointing.cursor));
            float a = 0, b = 0;
            for (int i = 0; i < 3; ++i)
                if (!(mine >> a && theirs >> b) || std::abs(a - b) > 0.05f) return false;
            return true;
        });
    }
    if (pointing.atDesk) {
        student.Do({"look structure Skull", "wait 0.5", "screenshot desk_pointer_seen.png"});
        teacher.Do({"screenshot desk_pointer_own.png"});
    }
    teacher.Do({std::string("release ") + pointing.key});
    for (User* user : {&student, &late}) user->Await("not active " + ray);
}

INSTANTIATE_TEST_SUITE_P(, PointerTest,
                         testing::Values(Pointing{"Headset", false, "left.x", "Left/Ray/Cursor", " Left"},
                                         Pointing{"Desk", true, "X", "Gaze/Cursor", "/Head"}),
                         [](const auto& row) { return std::string(row.param.name); });

// What only the teacher's device sends, sent by a changed student's program, changes nothing anywhere.
TEST_F(Classroom, AStudentsForgeriesChangeNothingOnAnyMember) {
    User teacher(_discovery), forger(_discovery), witness(_discovery);
    teacher.HostRoom();
    forger.JoinRoom("1/10");
    witness.JoinRoom("2/10");
    witness.AwaitSameBody(teacher);
    const std::string body = teacher.Ask("anatomy").value();
    const std::string standing = witness.Ask("pose Camera").value();

    forger.Do({"forge teacher", "forge gather", "forge interaction", "wait 1"});
    for (User* user : {&forger, &witness}) {
        user->Do({"wait 1"});
        EXPECT_EQ(user->Ask("interaction"), "no");
        EXPECT_EQ(user->Ask("anatomy"), body);
    }
    EXPECT_EQ(witness.Ask("pose Camera"), standing);
    EXPECT_EQ(teacher.Ask("anatomy"), body);
    // One teacher, and both students still students.
    for (User* user : {&teacher, &forger, &witness}) EXPECT_EQ(user->Ask("players"), "1 teacher 2 students");
}

} // namespace

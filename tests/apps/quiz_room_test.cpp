#include "support/child_process.h"
#include "support/room_peer.h"
#include "support/test_support.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace Engine;
using namespace std::chrono_literals;

/// A user in a headset at the start menu, in a process of its own.
class Member : public Testing::RoomPeer {
public:
    explicit Member(std::uint16_t discoveryPort) : RoomPeer({.discoveryPort = discoveryPort}) {}

    void OpenRoomMenu() { Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1"}); }
    void Join(const std::string& name) {
        Do({"wait until exists \"Multi user\"", "store " + name});
        OpenRoomMenu();
        Do({"click \"Find room\"", "wait 1"});
        Await("text Lesson", 10s);
        Do({"click \"Room list/Join\""});
        Await("scene \"Main 1\"");
        Await("active structure \"Left femur\"");
    }
};

TEST(QuizRoomOfProcesses, TheTeacherStartsItWatchesTheResultsComeInAndEndsItForEveryone) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = Testing::FreeUdpPort();
    Member teacher(discovery), ann(discovery), ben(discovery);

    teacher.OpenRoomMenu();
    teacher.Do({"click \"New room\"", "wait 1", "click \"Room name\"", "type Lesson", "click \"Create room\""});
    teacher.Await("scene \"Main 1\"");
    teacher.Do({"wait 4"});
    ann.Join("Ann");
    ben.Join("Ben");
    teacher.Await("active structure \"Left femur\"");
    // A student's monitor tells only of the controls that a student may use.
    ann.Await("text containing \"pull a part to your hand\"");
    ann.Do({"expect not text containing \"put all parts back\""});
    // The teacher keeps the students' hands off the body at first.
    EXPECT_EQ(ann.Ask("interaction"), "no");

    // A student's program that sends the teacher's start reaches nobody.
    ben.Do({"forge quiz", "wait 2"});
    teacher.Do({"wait 2", "expect not text containing \"The students are answering.\""});
    ann.Do({"expect not text \"1 / 9\""});

    teacher.RaiseWrist();
    teacher.Do({"click \"Hand menu/More\"", "wait 1.2", "click \"Hand menu/Quiz\""});
    teacher.Await("text containing \"The students are answering.\"");
    teacher.Do({"expect not text \"1 / 9\"", "expect text \"9.\""});
    ann.Await("text \"1 / 9\"");
    ben.Await("text \"1 / 9\"");
    ann.Do({"expect not text containing \"The students are answering.\""});

    // Neither does its end of the quiz, and its results count once, under its own name.
    ben.Do({"forge end-quiz", "forge result Ann"});
    teacher.AwaitAnswer("results", "Ben");
    ben.Do({"forge result Ann", "wait 1"});
    ben.Do({"expect text containing \" / 9\""});

    // Freed meanwhile, the students may take hold of things only once the quiz is over.
    teacher.Do({"click \"Hand menu/Lock students\"", "wait 2"});
    ann.Do({"wait 1"});
    EXPECT_EQ(ann.Ask("interaction"), "no");

    for (int question = 1; question <= 9; ++question) {
        ann.Await(fmt::format("text \"{} / 9\"", question));
        if (question == 2) ann.Do({"screenshot quiz_room_student.png"});
        ann.Do({"click \"Option 1\"", "wait 1.6"});
    }
    ann.Await("text \"Results\"");
    teacher.AwaitAnswer("results", "Ben, Ann");
    teacher.Do(
        {"click \"Players/Player\"", "wait 0.3", "expect text \"Ben answers\"", "screenshot quiz_room_teacher.png"});

    teacher.Do({"click \"Hand menu/End quiz\""});
    ann.Await("not text \"Results\"");
    ben.Await("not text containing \" / 9\"");
    teacher.Await("not text \"Ben answers\"");
    ann.AwaitAnswer("interaction", "yes");
}

using Class = std::vector<std::unique_ptr<Member>>;

/// Each line on every member side by side, each member's answer before the next line.
void Everyone(const Class& members, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) {
        for (const auto& member : members) member->Tell(line);
        for (const auto& member : members)
            if (!member->Hear()) throw std::runtime_error(member->Log() + line);
    }
}

/// Until `condition` holds on every member, asked side by side.
void AwaitEveryone(const Class& members, const std::string& condition, std::chrono::seconds limit = 90s) {
    std::vector<Member*> waiting;
    for (const auto& member : members) waiting.push_back(member.get());
    for (const auto end = std::chrono::steady_clock::now() + limit; !waiting.empty();) {
        if (std::chrono::steady_clock::now() > end) throw std::runtime_error(waiting.front()->Log() + condition);
        for (Member* member : waiting) member->Tell("expect " + condition);
        std::erase_if(waiting, [](Member* member) { return member->Hear().has_value(); });
        for (Member* member : waiting) member->Tell("wait 0.2");
        for (Member* member : waiting) member->Hear();
    }
}

TEST(QuizRoomOfProcesses, TheSeventhStudentsResultIsOnTheSecondPage) {
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    const std::uint16_t discovery = Testing::FreeUdpPort();
    Member teacher(discovery);
    const std::vector<std::string> names{"Ann", "Ben", "Cyril", "Dora", "Emil", "Fay", "Gus"};
    Class students;
    for (std::size_t index = 0; index < names.size(); ++index) students.push_back(std::make_unique<Member>(discovery));

    teacher.OpenRoomMenu();
    teacher.Do({"click \"New room\"", "wait 1", "click \"Room name\"", "type Lesson", "click \"Create room\""});
    teacher.Await("scene \"Main 1\"");
    teacher.Do({"wait 4"});
    AwaitEveryone(students, "exists \"Multi user\"");
    for (std::size_t index = 0; index < names.size(); ++index) students[index]->Do({"store " + names[index]});
    Everyone(students, {"wait 1", "click \"Multi user\"", "wait 1", "click \"Find room\"", "wait 1"});
    AwaitEveryone(students, "text Lesson");
    Everyone(students, {"click \"Room list/Join\""});
    AwaitEveryone(students, "active structure \"Left femur\"");

    teacher.RaiseWrist();
    teacher.Do({"click \"Hand menu/More\"", "wait 1.2", "click \"Hand menu/Quiz\""});
    AwaitEveryone(students, "text \"1 / 9\"");
    // Each sends what its program sends at the end, one after another so that the rows come in this order. A score
    // that its answers do not give is not shown.
    students.back()->Do({"forge result Gus 9"});
    std::string listed;
    for (std::size_t index = 0; index < names.size(); ++index) {
        students[index]->Do({"forge result " + names[index]});
        listed += (index ? ", " : "") + names[index];
        teacher.AwaitAnswer("results", listed);
    }

    EXPECT_EQ(teacher.Ask("results page"), "1/2: Ann, Ben, Cyril, Dora, Emil, Fay");
    teacher.Do({"click Score/Next", "wait 0.5"});
    EXPECT_EQ(teacher.Ask("results page"), "2/2: Gus");
    teacher.Do({"click \"Players/Player\"", "wait 0.3", "expect text \"Gus answers\"",
                "screenshot quiz_room_page_two.png", "click Score/Previous", "wait 0.5"});
    EXPECT_EQ(teacher.Ask("results page"), "1/2: Ann, Ben, Cyril, Dora, Emil, Fay");
}

} // namespace

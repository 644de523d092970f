/*
 * Runs a teacher and a student as separate processes and takes them through one shared quiz, from
 * making and finding the room to the end for both. `Do` sends steps to one process, while `Await`
 * waits for what the other's action should bring about there, so the order of the calls keeps the
 * two in step.
 */
#include "support/child_process.h"
#include "support/room_peer.h"
#include "support/test_support.h"

#include <chrono>

namespace {

using namespace Engine;
using namespace std::chrono_literals;

/// A user in a headset at the start menu, in a process of its own.
class Member : public Testing::RoomPeer {
public:
    explicit Member(std::uint16_t discoveryPort) : RoomPeer({.discoveryPort = discoveryPort}) {}

    void OpenRoomMenu() { Do({"wait until exists \"Multi user\"", "wait 1", "click \"Multi user\"", "wait 1"}); }
};

TEST(QuizRoomOfProcesses, TheTeacherStartsItWatchesTheResultsComeInAndEndsItForEveryone) {
    // Set before the members start, so that their processes inherit it and the leak checker's list
    // of suppressions stays out of their output.
    const Testing::ScopedVariable quietLeakCheck("LSAN_OPTIONS", "print_suppressions=0");
    // Both members get the same port, which is how the student's search finds the teacher's room.
    const std::uint16_t discovery = Testing::FreeUdpPort();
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

    teacher.RaiseWrist();
    teacher.Do({"click \"Hand menu/More\"", "wait 1.2", "click \"Hand menu/Quiz\""});
    teacher.Await("text containing \"The students are answering.\"");
    // The teacher gets no question, but a list that already has its ninth row.
    teacher.Do({"expect not text \"1 / 9\"", "expect text \"9.\""});
    student.Await("text \"1 / 9\"");
    student.Do({"expect not text containing \"The students are answering.\""});
    for (int question = 1; question <= 9; ++question) {
        student.Await(fmt::format("text \"{} / 9\"", question));
        if (question == 2) student.Do({"screenshot quiz_room_student.png"});
        // The first option is clicked whether right or wrong, as this test checks no score.
        student.Do({"click \"Option 1\"", "wait 1.6"});
    }
    student.Await("text \"Results\"");
    teacher.Await("text player");
    teacher.Do(
        {"click \"Players/Player\"", "wait 0.3", "expect text \"player answers\"", "screenshot quiz_room_teacher.png"});

    teacher.Do({"click \"Hand menu/End quiz\""});
    // Ending the quiz on the teacher's side must clear the results on both.
    student.Await("not text \"Results\"");
    teacher.Await("not text \"player answers\"");
}

} // namespace

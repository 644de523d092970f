/*
 * Plays a scripted user who opens the hand menu, presses its keys and sweeps both rays over the
 * body, while the cost of each drawn frame is logged. Record installs a frame runner that draws
 * and measures, and the other methods advance the driver through it. Await is the link between the
 * two: it records on its own when nobody else does.
 */
#include "app/lesson.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

#include <iostream>

using namespace Engine;
using namespace std::chrono_literals;

namespace Bench {
namespace {

constexpr float HeadPitch = 12;
constexpr std::array OtherSystems{"Muscular",     "Tissues",     "Arteries",     "Veins",     "Nervous",
                                  "Brain",        "Respiratory", "Digestive",    "Lymphatic", "Endocrine",
                                  "Reproductive", "Sensoric",    "Integumentary"};

/// A place on the front of the trunk or the thighs, in the world.
Vec3 SweptPoint(float seconds) {
    // With x within 0.13 of the middle and y from 0.65 to 1.45, the point depends on the time
    // alone, so every sweep follows the same path.
    return {0.13f * std::sin(seconds * 5.3f), 1.05f + 0.4f * std::sin(seconds * 1.9f), 0};
}

} // namespace

Lesson::Lesson(Device::Kind device, std::optional<glm::ivec2> eyeSize)
    : _driver({.device = {.kind = device, .eyeSize = eyeSize}, .scene = "Main 1"}), _script(_driver, std::cerr) {
    Do({R"(wait until active structure "Left femur")", "wait 3"});
    if (device == Device::Kind::Window) {
        Do({"tap H"});
    } else {
        _user.Headset().head.pose.rotation = Euler(HeadPitch, 0, 0);
        PointBothHands();
    }
    Do({R"(wait until reachable "Hand menu/Muscular")", "wait 1"});
    // The condition holds at once, so this waits only for the renderers' uploads and then rests
    // for half a second.
    Record([&] { Await("the skeleton", [] { return true; }, 0.5s); });
}

// Recordings do not nest: an inner one would take away the outer one's runner and flag when it
// ended.
FrameLog Lesson::Record(const std::function<void()>& use) {
    FrameLog log;
    _driver.SetFrameRunner(
        [&](Application& application) { log.frames.push_back(FrameCost::OfNextFrame(application)); });
    _recording = true;
    use();
    _recording = false;
    _driver.SetFrameRunner({});
    return log;
}

void Lesson::Do(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) _script.RunLine(line);
}

void Lesson::Press(std::string_view key) {
    _user.Aim(Drive::Target::Node(fmt::format("Hand menu/{}", key)));
    _user.Hold(_user.PointerButton(), 40ms);
}

void Lesson::Await(std::string_view what, const std::function<bool()>& done, Seconds rest) {
    if (!_recording) {
        // Record sets the flag, so the second call goes on to the wait itself. This log is
        // dropped.
        Record([&] { Await(what, done, rest); });
        return;
    }
    const auto shown = [&] { return done() && Service<Graphics>().Statistics().waitingRenderers == 0; };
    // One frame runs first, so that the condition and the statistics are not those from before the
    // last input.
    _driver.RunFrames();
    if (!_driver.RunUntil(shown, 5s)) throw std::runtime_error(fmt::format("waited in vain for {}", what));
    _driver.RunFor(rest);
}

void Lesson::SwitchOnEverySystem() {
    for (const char* key : OtherSystems) Press(key);
    const auto anatomy = Presenters::AnatomyPresenter::Instance();
    // The one more is the skeleton, which was on from the start: 13 keys make 14 active systems.
    const auto allOn = [&] { return anatomy->ActiveSystems().size() == OtherSystems.size() + 1; };
    Await("every system", allOn, 0.2s);
    Await("the last uploads", allOn, 0.2s);
}

void Lesson::Sweep(int frames, const std::function<void(int)>& afterFrame) {
    // Controller poses are in tracking space and the swept points in the world. The matrix is
    // taken once, for a camera rig that stays put during the sweep.
    const Mat4 toTracking = glm::inverse(Camera::Main()->GetNode().Parent()->LocalToWorld());
    XrState& headset = _user.Headset();
    for (int frame = 0; frame < frames; ++frame) {
        // Time comes from the frame's number, not a clock, so a slow machine sees the same poses.
        const float seconds = float(frame * Drive::Driver::FrameTime.count());
        headset.head.pose.rotation = Euler(HeadPitch + std::sin(seconds * 2), 2 * std::sin(seconds * 1.3f), 0);
        // The right hand runs 1.4 seconds ahead, so the rays part: at frame 0 the left aims at (0,
        // 1.05, 0) and the right at about (0.12, 1.24, 0).
        for (const auto [hand, lead] : {std::pair(Hand::Left, 0.f), std::pair(Hand::Right, 1.4f)}) {
            Pose& pose = headset.Controller(hand).tracking.pose;
            pose.rotation = LookRotation(Vec3(toTracking * Vec4(SweptPoint(seconds + lead), 1)) - pose.position);
        }
        _driver.RunFrames();
        if (afterFrame) afterFrame(frame);
    }
}

void Lesson::RaiseMenu() {
    Do({"move left to -0.3 1.2 0.3", "turn left to -50 -25 0", "move right to 0.15 1.3 0.1", "wait 0.1"});
}

void Lesson::PointBothHands() {
    Do({"move left to -0.25 1.25 0.4", "move right to 0.2 1.25 0.4", "press left.trigger.touch",
        "press right.trigger.touch"});
}

} // namespace Bench

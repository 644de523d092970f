/*
 * Carries out a script of text commands against a running application, by steering a simulated
 * user and checking what the application shows. Run numbers the lines and hands each to RunLine,
 * which deals with includes itself and otherwise offers the words to one handler after another
 * until one knows the first word. The handlers consume the line's words from left to right, so the
 * order of their calls on the shared Words is the grammar of each command. A failure leaves as an
 * exception, and Run puts the file, line number and text before its message.
 */
#include "apps/drive/script.h"

#include "apps/drive/driver.h"
#include "apps/drive/random_user.h"
#include "apps/drive/reach.h"
#include "engine/assets/png.h"
#include "engine/devices/ar_session.h"
#include "engine/devices/input.h"
#include "engine/devices/touch.h"
#include "engine/engine.h"
#include "engine/render/graphics.h"

#include <fmt/ostream.h>

#include <sstream>

using namespace Engine;

namespace Drive {
namespace {

using Limb = User::Limb;

// Defaults for lines that leave them out: the first for "over" in a motion, the second for
// "timeout" in "wait until".
constexpr float MotionSeconds = 0.3f, TimeoutSeconds = 20;
/// Shorter than the 0.075 s within which a finger's touch counts as a tap.
constexpr float FingerTapSeconds = 0.04f;

Hand TakeHand(Words& words) {
    return words.OneOf<Hand>({{"left", Hand::Left}, {"right", Hand::Right}});
}

Limb TakeLimb(Words& words) {
    return words.OneOf<Limb>(
        {{"mouse", Limb::Mouse}, {"left", Limb::LeftHand}, {"right", Limb::RightHand}, {"head", Limb::Head}});
}

bool TakeSwitch(Words& words) {
    return words.OneOf<bool>({{"on", true}, {"off", false}});
}

/// True for "by", false for "to".
bool TakeRelative(Words& words) {
    return words.OneOf<bool>({{"by", true}, {"to", false}});
}

Seconds TakeDuration(Words& words) {
    return Seconds(words.NumberAfter("over", MotionSeconds));
}

// An inactive node hides its whole subtree. With levels at 2, the tops print at depth 0 and their
// descendants at 1 and 2, which makes three tiers.
void ListTree(std::ostream& output, const Node& node, int depth, int levels) {
    if (!node.IsActiveInHierarchy()) return;
    // The empty string padded to depth * 2 is the indentation, such as six blanks at depth 3.
    fmt::print(output, "{:{}}\"{}\"  at {}\n", "", depth * 2, node.Name(), Describe(node.Position()));
    if (depth < levels)
        for (const auto& child : node.Children()) ListTree(output, *child, depth + 1, levels);
}

} // namespace

void Script::RunFile(const Path& path) {
    std::istringstream lines(ReadText(path));
    Run(lines, path);
}

void Script::Run(std::istream& lines, const Path& name) {
    // Only files that are open now count, so one file may be included twice in a row but not from
    // within itself. Normalising makes "a/../b" and "b" the same name, by spelling alone.
    if (std::ranges::count(_openFiles, name.lexically_normal())) throw Failure(name.string() + " includes itself");
    _openFiles.push_back(name.lexically_normal());
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        try {
            RunLine(line);
        } catch (const std::exception& error) {
            _openFiles.pop_back();
            throw Failure(fmt::format("{}:{}: {}: {}", name.string(), number, line, error.what()));
        }
    }
    _openFiles.pop_back();
}

void Script::RunLine(std::string_view line) {
    Words words(line);
    if (words.Empty()) return;
    if (words.Take("include")) {
        // A file included from "scripts/a" as "b" is read from "scripts/b". With no file open, as
        // when a caller uses RunLine directly, the path is taken as it stands.
        RunFile((_openFiles.empty() ? Path() : _openFiles.back().parent_path()) / words.Text("a file"));
    } else if (!SetUp(words)) {
        // SetUp has to come first, for most of its settings are refused once the application runs.
        // Finger has to come before Push, because both know "tap".
        _driver.Application();
        if (!Finger(words) && !Point(words) && !Push(words) && !Wear(words) && !Observe(words))
            throw Failure(fmt::format("there is no command \"{}\"", words.Text("a command")));
    }
    words.End();
}

bool Script::SetUp(Words& words) {
    // Settings that go through this fail while the application is running. "drawn", "restart" and
    // "expect-error" do not, so this check never holds them back.
    const auto options = [&]() -> Launch::Options& {
        if (_driver.IsRunning()) throw Failure("this belongs at the start, or directly after \"restart\"");
        return _driver.Options();
    };
    if (words.Take("device")) {
        options().device.kind =
            words.OneOf<Device::Kind>({{"window", Device::Kind::Window}, {"simulated", Device::Kind::Simulated}});
    } else if (words.Take("headset")) {
        // Naming a headset implies the simulated device, so no separate "device" line is needed.
        options().device.kind = Device::Kind::Simulated;
        std::string name = words.Text("a device name");
        _driver.SetHeadset(std::move(name), words.Empty() ? HeadsetKind::LinkQuest2
                                                          : words.OneOf<HeadsetKind>({{"quest", HeadsetKind::Quest},
                                                                                      {"quest2", HeadsetKind::Quest2},
                                                                                      {"rift", HeadsetKind::RiftCv1},
                                                                                      {"other", HeadsetKind::Other}}));
    } else if (words.Take("scene")) {
        options().scene = words.Text("a scene's name");
    } else if (words.Take("size")) {
        // Each side is clamped by itself, so "0 720" becomes 1 by 720.
        options().device.size = glm::clamp(words.Vector2(), 1.f, 16384.f);
        options().sizeGiven = true;
    } else if (words.Take("edition")) {
        options().edition =
            words.OneOf<Launch::Edition>({{"phone", Launch::Edition::Phone}, {"tablet", Launch::Edition::Tablet}});
    } else if (words.Take("memory")) {
        options().memory = int(words.Number());
    } else if (words.Take("no-ar")) {
        options().augmentedReality = false;
    } else if (words.Take("seed")) {
        options().seed = words.Whole();
    } else if (words.Take("preference")) {
        // For the next start only: a later one finds what the application made of it.
        std::string key = words.Text("a preference's name");
        // The flag sits behind a shared pointer so that all copies of this closure see the same
        // one. With a plain value, a copy made before the start would still be pending afterwards
        // and would set the preference again.
        options().prepare = [previous = options().prepare, key = std::move(key), value = words.Number(),
                             pending = std::make_shared<bool>(true)](World& world) {
            // Earlier preference lines run first, so for the same key the later line has the last
            // word.
            if (previous) previous(world);
            if (std::exchange(*pending, false)) world.GetPreferences().SetFloat(key, value);
        };
    } else if (words.Take("drawn")) {
        _driver.SetFrameRunner([](Application& application) {
            application.Step(Driver::FrameTime);
            application.Draw();
        });
    } else if (words.Take("development")) {
        options().development = true;
    } else if (words.Take("locations")) {
        options().locations = true;
    } else if (words.Take("observer")) {
        options().observer = true;
    } else if (words.Take("restart")) {
        // The user object outlives the application, so the limb chosen with "use" is dropped here.
        // The pointer then goes by whatever device the next start has.
        _driver.Stop();
        _user.Use(std::nullopt);
    } else if (words.Take("expect-error")) {
        _driver.ExpectError(words.Text("a part of the error"));
    } else {
        return false;
    }
    return true;
}

// Declines everything in the headset edition, which lets "tap" go on to Push and mean a button
// there.
bool Script::Finger(Words& words) {
    if (_driver.Options().edition == Launch::Edition::Headset) return false;
    // Without a target, the middle of the screen.
    const auto where = [&] {
        if (words.Take("at")) return words.Vector2();
        // These are the words that can follow a place. "pan by 0 -200" on a screen of 1280 by 720
        // thus starts at (640, 360). A new word of this sort must be added here, or it would be
        // read as a target's name.
        if (words.Empty() || words.NextIs("by") || words.NextIs("for") || words.NextIs("with"))
            return Vec2(Service<Graphics>().ScreenSize()) / 2.f;
        return Reach::WithMouse(_conditions.TakeTarget(words));
    };
    if (const bool twice = words.Take("double-tap"); twice || words.Take("tap")) {
        const Vec2 at = where();
        _user.Tap(at, Seconds(words.NumberAfter("for", FingerTapSeconds)), twice ? 2 : 1);
    } else if (words.Take("pan")) {
        const Vec2 at = where();
        words.Require("by");
        const Vec2 by = words.Vector2();
        const int fingers = int(words.NumberAfter("with", 1));
        if (fingers == 2) words.Require("fingers");
        // Two fingers start half a spread to either side of the place and later move by the same
        // amount, so their distance stays constant and the gesture is no pinch.
        std::vector<Vec2> placed{at};
        if (fingers == 2)
            placed = {at - Vec2(Touchscreen::MouseFingerSpread / 2, 0),
                      at + Vec2(Touchscreen::MouseFingerSpread / 2, 0)};
        else if (fingers != 1)
            throw Failure("a pan takes one finger or two");
        _user.Swipe(placed, by, TakeDuration(words));
    } else if (words.Take("plane")) {
        // Augmented reality finds another level surface, at that height.
        Service<ArSession>().AddPlane(words.NumberAfter("at", 0));
        _driver.RunFrames(2);
    } else if (words.Take("pinch")) {
        const Vec2 at = where();
        words.Require("by");
        const float factor = words.Number();
        _user.Pinch(at, factor, TakeDuration(words));
    } else {
        return false;
    }
    return true;
}

// Without "with", the button depends on the limb that points at this moment, so this is called
// after any change of limb or aim.
Control Script::TakeControl(Words& words) {
    return words.Take("with") ? ControlNamed(words.Text("a key or button")) : _user.PointerButton();
}

bool Script::Point(Words& words) {
    if (words.Take("use")) {
        _user.Use(TakeLimb(words));
    } else if (words.Take("aim")) {
        const Target target = _conditions.TakeTarget(words);
        _user.Aim(target, Seconds(words.NumberAfter("over", 0)));
    } else if (words.Take("look")) {
        _user.LookAt(_conditions.TakeTarget(words));
    } else if (words.Take("touch")) {
        // The target is taken in a statement of its own because C++ does not fix the order in
        // which arguments are evaluated, and the duration is read from the same words.
        const Target target = _conditions.TakeTarget(words);
        _user.Touch(target, TakeDuration(words));
    } else if (const bool twice = words.Take("double-click"); twice || words.Take("click")) {
        // With nothing or only "with" after it, the click lands where the pointer already is.
        if (!words.Empty() && !words.NextIs("with")) _user.Aim(_conditions.TakeTarget(words));
        _user.Click(TakeControl(words), twice ? 2 : 1);
    } else if (words.Take("drag")) {
        Drag(words);
    } else if (words.Take("move")) {
        Move(words);
    } else if (words.Take("turn")) {
        Turn(words);
    } else {
        return false;
    }
    return true;
}

// The motion is built as a closure, because the duration and button stand after the goal in the
// line. All words are therefore read before the button goes down, and a misspelt goal fails with
// nothing pressed.
void Script::Drag(Words& words) {
    if (!words.NextIs("to") && !words.NextIs("by")) _user.Aim(_conditions.TakeTarget(words));
    std::function<void(Seconds)> motion;
    const Limb limb = _user.Pointer();
    if (!TakeRelative(words)) {
        // Where it is now: what is being dragged may well get in the way later.
        const Target goal = Target::Point(Reach::Middle(_conditions.TakeTarget(words)));
        // The goal is captured by copy, as this branch has been left by the time the motion runs.
        motion = [=, this](Seconds time) { _user.Aim(goal, time); };
    } else if (limb == Limb::Mouse) {
        const Vec2 goal = Service<Input>().MousePosition() + words.Vector2();
        motion = [=, this](Seconds time) { _user.MoveMouse(goal, time); };
    } else {
        // Read after the aiming above, so "by" counts from the pose that the limb has then. The
        // offset is in the space of the poses, not of the world, and the rotation stays.
        const Pose goal{_user.PoseOf(limb).position + words.Vector3(), _user.PoseOf(limb).rotation};
        motion = [=, this](Seconds time) { _user.Move(limb, goal, time); };
    }
    const Seconds time = TakeDuration(words);
    _user.Drag(TakeControl(words), [&] { motion(time); });
}

// The mouse takes two numbers in pixels, the other limbs three for a position, and these keep
// their rotation. With the mouse at (100, 50), "by 20 0" ends at (120, 50) and "to 20 0" at (20,
// 0).
void Script::Move(Words& words) {
    const Limb limb = TakeLimb(words);
    const bool relative = TakeRelative(words);
    if (limb == Limb::Mouse) {
        const Vec2 pixel = words.Vector2() + (relative ? Service<Input>().MousePosition() : Vec2());
        return _user.MoveMouse(pixel, TakeDuration(words));
    }
    Pose pose = _user.PoseOf(limb);
    pose.position = words.Vector3() + (relative ? pose.position : Vec3());
    _user.Move(limb, pose, TakeDuration(words));
}

void Script::Turn(Words& words) {
    const Limb limb = TakeLimb(words);
    if (limb == Limb::Mouse) throw Failure("the mouse cannot turn; try \"look\"");
    const bool relative = TakeRelative(words);
    Pose pose = _user.PoseOf(limb);
    // The angles are added one by one rather than the rotations combined: from (30, 0, 0), "by 0
    // 90 0" leads to (30, 90, 0).
    pose.rotation = Euler(words.Vector3() + (relative ? EulerAngles(pose.rotation) : Vec3()));
    _user.Move(limb, pose, TakeDuration(words));
}

bool Script::Push(Words& words) {
    const auto control = [&] { return words.Empty() ? _user.PointerButton() : ControlNamed(words.Text("a button")); };
    if (words.Take("press")) {
        _user.Press(control());
    } else if (words.Take("release")) {
        _user.Release(control());
    } else if (words.Take("tap")) {
        _user.Click(control());
    } else if (words.Take("hold")) {
        // The name cannot be left out here, since the first word after "hold" is taken as the
        // control and the next as the time.
        const Control held = control();
        _user.Hold(held, Seconds(words.Number()));
    } else if (words.Take("type")) {
        _user.Type(words.Text("a text"));
    } else if (words.Take("scroll")) {
        _user.Scroll(words.Number());
    } else if (words.Take("axis")) {
        SetAxis(words);
        _driver.RunFrames();
    } else {
        return false;
    }
    return true;
}

void Script::SetAxis(Words& words) {
    Input& input = Service<Input>();
    // Connects the gamepad, then takes one number for each axis in the order listed: "gamepad.left
    // 0.5 -1" sets X to 0.5 and Y to -1. The values stay until another line changes them.
    const auto pad = [&](std::initializer_list<GamepadAxis> axes) {
        input.SetGamepadConnected(true);
        for (const GamepadAxis axis : axes) input.SetGamepadAxis(axis, words.Number());
    };
    if (words.Take("gamepad.left")) return pad({GamepadAxis::LeftStickX, GamepadAxis::LeftStickY});
    if (words.Take("gamepad.right")) return pad({GamepadAxis::RightStickX, GamepadAxis::RightStickY});
    if (words.Take("gamepad.left-trigger")) return pad({GamepadAxis::LeftTrigger});
    if (words.Take("gamepad.right-trigger")) return pad({GamepadAxis::RightTrigger});

    const std::string name = words.Text("an axis");
    const Control control = ControlNamed(name);
    // Keys, and hand buttons that have no analogue value, fall through to the failure below. The
    // headset is asked for only once the name has proved to be a hand's.
    if (const auto* axis = std::get_if<HandButton>(&control)) {
        XrController& controller = _user.Headset().Controller(axis->hand);
        if (axis->button == XrButton::Trigger) return controller.SetTrigger(words.Number());
        if (axis->button == XrButton::Grip) return controller.SetGrip(words.Number());
        if (axis->button == XrButton::Stick || axis->button == XrButton::Touchpad) {
            (axis->button == XrButton::Stick ? controller.stick : controller.touchpad) = words.Vector2();
            return;
        }
    }
    throw Failure(fmt::format("\"{}\" is not an axis", name));
}

// Changes the simulated headset's state directly. A hidden hand is still connected, so the user
// can go on aiming with it, while a lost one is refused; "find" undoes both.
bool Script::Wear(Words& words) {
    const auto controller = [&]() -> XrController& { return _user.Headset().Controller(TakeHand(words)); };
    if (words.Take("lose")) {
        controller().connected = false;
    } else if (words.Take("hide")) {
        controller().tracking.tracked = false;
    } else if (words.Take("find")) {
        XrController& found = controller();
        found.connected = found.tracking.tracked = true;
    } else if (words.Take("controllers")) {
        _user.Headset().left.kind = _user.Headset().right.kind =
            words.OneOf<XrControllerKind>({{"touch", XrControllerKind::Touch},
                                           {"simple", XrControllerKind::Simple},
                                           {"remote", XrControllerKind::Remote},
                                           {"wand", XrControllerKind::Wand},
                                           {"motion", XrControllerKind::Motion},
                                           {"index", XrControllerKind::Index}});
    } else if (words.Take("runtime")) {
        _user.Headset().lost = words.OneOf<bool>({{"lost", true}, {"back", false}});
    } else if (words.Take("focus")) {
        _user.Headset().inputFocus = TakeSwitch(words);
    } else if (words.Take("worn")) {
        _user.Headset().vrFocus = TakeSwitch(words);
    } else {
        return false;
    }
    _driver.RunFrames(2);
    return true;
}

bool Script::Observe(Words& words) {
    if (words.Take("wait")) {
        Wait(words);
    } else if (words.Take("expect")) {
        // Tests once, at this very moment; only "wait until" gives the application time.
        if (const auto [holds, found] = _conditions.Take(words)(); !holds) throw Failure(found);
    } else if (words.Take("remember")) {
        _conditions.Remember(words);
    } else if (words.Take("random")) {
        // The seed comes first and the playing time second, so "random 7 60" plays for 60 seconds
        // with seed 7.
        const std::uint32_t seed = words.Whole();
        RandomUser(_driver, _user, seed).Play(Seconds(words.Number()), _output);
    } else if (words.Take("list")) {
        List(words);
    } else if (words.Take("screenshot")) {
        WritePng(words.Text("a file"), _driver.Application().Screenshot());
        _driver.RunFrames(); // Whatever drawing has logged belongs to this line.
    } else {
        return false;
    }
    return true;
}

void Script::Wait(Words& words) {
    if (!words.Take("until")) {
        const float amount = words.Number();
        // The cap comes before the conversion because a float too large for an int has no defined
        // result. 1e9 still fits, as an int here reaches 2147483647.
        return words.Take("frames") ? _driver.RunFrames(int(std::min(amount, 1e9f))) : _driver.RunFor(Seconds(amount));
    }
    const Condition condition = _conditions.Take(words);
    const Seconds timeout(words.NumberAfter("timeout", TimeoutSeconds));
    // The condition is evaluated once more for the message, which thus describes what was there
    // when time ran out.
    if (!_driver.RunUntil([&] { return condition().holds; }, timeout))
        throw Failure(fmt::format("after {} s, {}", timeout.count(), condition().found));
}

void Script::List(Words& words) {
    if (words.Take("texts")) {
        for (const auto& [text, node] : VisibleTexts()) fmt::print(_output, "\"{}\"  in {}\n", text, node->FullName());
        return;
    }
    words.Require("nodes");
    // "depth" directly after "nodes" must not be taken for a target. A target may fit several
    // active nodes, and each is then listed as a top of its own.
    const auto tops = words.Empty() || words.NextIs("depth") ? Roots() : _conditions.TakeTarget(words).Resolve();
    const int levels = int(words.NumberAfter("depth", 2));
    for (const auto& top : tops) ListTree(_output, *top, 0, levels);
}

} // namespace Drive

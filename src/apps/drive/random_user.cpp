/*
 * Plays the application at random through a User, and throws as soon as something looks broken.
 * Play collects the actions that suit the edition and the device, then draws one by weight, lets a
 * moment pass and checks the view, what a logout leaves behind and, every tenth time, the poses.
 * Most actions aim before they press, through helpers that refuse keys named in _avoid. A Failure
 * inside an action means that it was not possible, whereas a logged error or a failed check ends
 * the run with the seed and the latest actions.
 */
#include "apps/drive/random_user.h"

#include "apps/drive/driver.h"
#include "apps/drive/reach.h"
#include "engine/devices/ar_session.h"
#include "engine/devices/input.h"
#include "engine/devices/touch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/canvas.h"
#include "foundation/application/application_controller.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/interaction/contracts.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"

#include <fmt/ranges.h>
#include <glm/gtx/component_wise.hpp>
#include <malloc.h>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

using namespace Engine;
using namespace std::chrono_literals;

namespace Drive {
namespace {

using Limb = User::Limb;

constexpr Seconds LongestDarkness = 20s;
constexpr auto IsDark = [](const auto& fader) { return fader.FadeAmount() > 0.9f; };
/// How close the right hand comes to a key that it keeps away from, in metres.
constexpr float NearestToAvoidedKey = 0.15f;
/// As far as a saved scene takes a moved item back.
constexpr float FarthestPlace = 1e6f;
constexpr std::size_t ActionsToTell = 12;
/// Caches that fill as more is seen: glyphs, shaders, the vertex pool.
constexpr std::size_t SpareMegabytes = 256;

// The length of a run and the length of a darkness are both measured on this clock.
Instant Now() {
    return Time::Now(TimeBase::Real);
}

/// The enabled colliders on the nodes of a class or interface.
template <class T>
std::vector<Ref<Collider>> CollidersOf() {
    // Nodes without an enabled collider are left out. A node with two matching components would
    // appear twice, and so be drawn more often.
    std::vector<Ref<Collider>> colliders;
    for (const Ref<T>& found : FindAll<T>())
        if (const auto collider = found.template As<Component>()->GetNode().template Get<Collider>();
            collider && collider->IsActiveAndEnabled())
            colliders.push_back(collider);
    return colliders;
}

} // namespace

std::size_t HeapMegabytes() {
#if __has_feature(address_sanitizer)
    // AddressSanitizer puts its own allocator in place of malloc, so it has to be asked itself.
    // The shift by 20 bits divides by 1,048,576 and rounds down.
    return __sanitizer_get_current_allocated_bytes() >> 20;
#else
    const auto heap = mallinfo2();
    // Large blocks are mapped outside the ordinary heap and counted apart, so both numbers are
    // needed.
    return (heap.uordblks + heap.hblkhd) >> 20;
#endif
}

void RandomUser::Play(Seconds time, std::ostream& output) {
    // Asking for the device starts the application if it is not running yet.
    const bool headset = _driver.Application().GetDevice().Simulation();
    const bool touch = _driver.Options().edition != Launch::Edition::Headset;
    std::vector<Action> actions = touch ? TouchActions() : CommonActions();
    // Touch editions have a complete list of their own, while the headset and the desk add theirs
    // to the common one.
    if (!touch) std::ranges::move(headset ? HeadsetActions() : DeskActions(), std::back_inserter(actions));
    std::vector<int> weights;
    for (const Action& action : actions) weights.push_back(action.weight);
    // A weight is a share of the sum and not a percentage. At the desk the weights add up to 147
    // if logging out is allowed, so "press a key" with 90 comes up about 61% of the time.
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());

    int count = 0;
    // The darkness is counted from here, so that the time before the first action does not add to
    // it.
    _lastLit = Now();
    CompositeDisposable looking;
    // Looks at every frame, since a view that lights up briefly during a long action would be
    // missed by the checks between actions. The subscription captures this and ends with looking,
    // also when an exception leaves Play.
    EveryFrame(Phase::LateFrame).Subscribe([this] { NoteWhetherLit(); }).AddTo(looking);
    try {
        if (headset) RestHands();
        // The end is fixed at the start and tested between actions, so the last action may run
        // past it.
        for (const Instant end = Now() + time; Now() < end; ++count) {
            Try(actions[choose(_random)]);
            // The 20 ms are one whole frame, so the checks see the application at least one frame
            // after the action.
            _driver.RunFor(20ms + UpTo(0.4s));
            CheckView();
            CheckLeftovers();
            // Going through all the colliders is left to every tenth action, beginning with the
            // first.
            if (count % 10 == 0) CheckPoses();
        }
    } catch (const std::exception& problem) {
        // The check's or the log's own message is kept, and the seed and the actions are added so
        // that the run can be followed.
        throw Failure(fmt::format("with seed {}, after {:.0f} s: {}\nThe last actions:\n  {}", _seed, Now().count(),
                                  problem.what(), fmt::join(_lastActions, "\n  ")));
    }
    output << fmt::format("Seed {}: {} actions, {} different ones done; {} logouts, {} MB after the last\n", _seed,
                          count, _done.size(), _logouts, _megabytes);
}

void RandomUser::Try(const Action& action) {
    if (_lastActions.size() == ActionsToTell) _lastActions.pop_front();
    // The name is added before the action runs, because the aiming helpers append what they picked
    // to the last entry.
    _lastActions.emplace_back(action.name);
    try {
        action.run();
        // The entry holds the picked key or thing by now, so pressing two different keys counts as
        // two different actions.
        _done.insert(_lastActions.back());
    } catch (const LoggedError&) {
        // A LoggedError is a Failure too. Without this handler in front of the next, an error in
        // the application would pass for an action that was not possible.
        throw;
    } catch (const Failure&) { // Out of sight, or a hand that is lost: a user would do something else.
        _lastActions.back() += " (not possible)";
    }
}

std::vector<RandomUser::Action> RandomUser::CommonActions() {
    const auto click = [this](int times) {
        // A new scene may have come since it aimed, with another key where it points.
        if (PointedAtAvoidedKey()) throw Failure("pointing at a key that it keeps away from");
        _user.Click(_user.PointerButton(), times);
    };
    // The starting place is noted before the pointer wanders, so that there is somewhere to return
    // to before the button is released. For the mouse that is a point on the screen, for a hand a
    // pose.
    const auto drag = [this] {
        _user.Drag(_user.PointerButton(), [this] {
            const Limb limb = _user.Pointer();
            const Pose start = limb == Limb::Mouse ? Pose{} : _user.PoseOf(limb);
            const Vec2 mouse = Service<Input>().MousePosition();
            Wander(limb);
            // Let go over a key that it keeps away from, and the key would take it as a click.
            if (!PointedAtAvoidedKey()) return;
            limb == Limb::Mouse ? _user.MoveMouse(mouse) : _user.Move(limb, start);
        });
    };
    // Logging out gets the weight 0 when its key is to be avoided, which keeps it from being
    // drawn. In the entries that aim, the comma makes the aiming finish, or throw, before anything
    // is pressed.
    return {
        {"press a key", 90, [=, this] { AimAtKey(), click(1); }},
        {"drag on a key", 3, [=, this] { AimAtKey(), drag(); }},
        {"click a thing", 8, [=, this] { AimAtThing(), click(1 + int(_random() % 2)); }},
        {"drag a thing", 14, [=, this] { AimAtThing(), drag(); }},
        {"type", 3, [this] { _user.Type(OneOf(std::array{"os", "femur", "ž", "../x", " "})); }},
        {"log out", _avoid.contains("Log out") ? 0 : 1, [this] { RunErrand({"More", "Log out", "Yes"}); }},
        {"save and load", 1, [this] { RunErrand({"More", "Save and load", "New slot"}), RunErrand({"Load slot"}); }},
        {"view a scan", 1, [this] { ViewAScan(); }},
        {"wait", 3, [this] { _driver.RunFor(UpTo(3s)); }},
        {"look", 1, [this] { _driver.Application().Screenshot(); }},
    };
}

std::vector<RandomUser::Action> RandomUser::DeskActions() {
    return {
        {"tap a shortcut", 10, [this] { PressAny({"H", "U", "O", "Y", "Backspace", "Return"}, 0.1s); }},
        {"walk", 2, [this] { PressAny({"W", "A", "S", "D"}, 0.2s); }},
        {"pull or fly", 4, [this] { AimAtThing(), PressAny({"MouseMiddle"}, 1.5s); }},
        {"look around", 1, [this] { _user.Drag(KeyCode::MouseRight, [this] { Wander(Limb::Mouse); }); }},
        {"look at the body", 3, [this] { _user.LookAt(Target::Point({0, 1, 0})); }},
        {"scroll", 2, [this] { _user.Scroll(Between(-3, 3)); }},
    };
}

std::vector<RandomUser::Action> RandomUser::HeadsetActions() {
    // Returns a reference into the simulated headset, so that what is written to it reaches the
    // application. Every call draws a hand anew.
    const auto hand = [this]() -> XrController& {
        return _random() % 2 ? _user.Headset().left : _user.Headset().right;
    };
    // The flag is a field of the simulated headset, taken by reference. Frames run while it is
    // false, so the application sees the loss for at least 20 ms and then the return.
    const auto switchOffAWhile = [this](bool& flag) {
        flag = false;
        _driver.RunFor(20ms + UpTo(1s));
        flag = true;
    };
    const auto takeInBothHands = [this] {
        AimAtThing();
        // Pressed without a release, so the right hand still holds the thing when the left hand
        // comes to it.
        _user.Press(ControlNamed("right.trigger"));
        _driver.RunFor(1.5s);
        MoveCarefully(Limb::LeftHand, _user.PoseOf(Limb::RightHand), 0.1s);
        _user.Drag(ControlNamed("left.grip"), [this] { Wander(Limb::LeftHand); });
        // The trigger stays down, so that whatever comes next meets a hand that is full.
    };
    const auto pushStick = [=, this] {
        // The reference is kept because a second call of hand() might pick the other controller,
        // and then the pushed stick would not be let go.
        Vec2& stick = hand().stick;
        stick = {Between(-1, 1), Between(-1, 1)};
        _driver.RunFor(UpTo(0.4s));
        stick = {};
    };
    return {
        {"press a button", 8, [this] { PressAny({"left.menu", "right.a", "right.b", "left.x", "left.y"}, 1.5s); }},
        {"pull", 5, [this] { AimAtThing(), PressAny({"right.trigger"}, 2s); }},
        {"take in both hands", 4, takeInBothHands},
        {"grip and throw", 3, [this] { _user.Drag(ControlNamed("right.grip"), [this] { Wander(Limb::RightHand); }); }},
        {"push a stick", 4, pushStick},
        {"lose a hand", 2, [=] { switchOffAWhile(hand().connected); }},
        {"hide a hand", 1, [=] { switchOffAWhile(hand().tracking.tracked); }},
        {"lose the focus", 1, [=, this] { switchOffAWhile(_user.Headset().inputFocus); }},
        {"take the headset off", 1, [=, this] { switchOffAWhile(_user.Headset().vrFocus); }},
        {"rest the hands", 20, [this] { RestHands(); }},
    };
}

std::vector<RandomUser::Action> RandomUser::TouchActions() {
    const auto tap = [this](Vec2 at, int times) { _user.Tap(at, 20ms + UpTo(0.05s), times); };
    // Two fingers start half the spread to either side of the point and move by the same vector,
    // which keeps their distance. The movement is up to half the screen in each direction.
    const auto pan = [this](int fingers) {
        const Vec2 at = AnywhereOnScreen(), spread{Touchscreen::MouseFingerSpread / 2, 0};
        const Vec2 by = Vec2(Between(-0.5f, 0.5f), Between(-0.5f, 0.5f)) * Vec2(Service<Graphics>().ScreenSize());
        _user.Swipe(fingers == 1 ? std::vector{at} : std::vector{at - spread, at + spread}, by, 0.1s + UpTo(0.8s));
    };
    return {
        {"tap a key", 60, [=, this] { tap(KeyOnScreen(), 1); }},
        {"tap a structure", 10, [=, this] { tap(ThingOnScreen(), 1); }},
        {"double-tap a structure", 4, [=, this] { tap(ThingOnScreen(), 2); }},
        {"tap anywhere", 4, [=, this] { tap(AnywhereOnScreen(), 1 + int(_random() % 2)); }},
        {"hold a finger down", 3, [this] { _user.Tap(AnywhereOnScreen(), 0.3s + UpTo(1.5s)); }},
        {"pan", 8, [=] { pan(1); }},
        {"pan with two fingers", 5, [=] { pan(2); }},
        {"pinch", 6, [this] { _user.Pinch(AnywhereOnScreen(), Between(0.3f, 3), 0.1s + UpTo(0.8s)); }},
        {"type", 3, [this] { _user.Type(OneOf(std::array{"os", "femur", "ž", "../x", " "})); }},
        {"find a surface", 1,
         [this] {
             Service<ArSession>().AddPlane(Between(-1, 1));
             _driver.RunFrames(2);
         }},
        {"wait", 3, [this] { _driver.RunFor(UpTo(3s)); }},
        {"look", 1, [this] { _driver.Application().Screenshot(); }},
    };
}

// Works through a chain of keys such as "More", "Log out", "Yes" from wherever the panels happen
// to stand. Each round presses the key furthest along the chain that is present, so if "Log out"
// is there already, "More" is skipped. If none is present it presses the button for the menu.
void RandomUser::RunErrand(std::vector<std::string> keys) {
    const bool headset = _user.Pointer() != Limb::Mouse;
    if (headset) RestHands();
    // One round more than there are keys, for opening the menu: three keys get four rounds. After
    // that it returns without a Failure, even if the last key was not reached.
    for (std::size_t tries = keys.size() + 1; tries > 0; --tries) {
        const auto shown = CollidersOf<Views::IClickable>();
        const auto name = [](const Ref<Collider>& key) { return key->GetNode().Name(); };
        // Searches the chain from its end, so the first match is the furthest key.
        const auto furthest =
            std::ranges::find_first_of(keys.rbegin(), keys.rend(), shown.begin(), shown.end(), {}, {}, name);
        if (furthest != keys.rend()) _user.Aim(Target::Node(*furthest));
        _user.Click(furthest != keys.rend() ? _user.PointerButton() : ControlNamed(headset ? "left.menu" : "H"));
        // Gives the next panel time to appear before the colliders are collected again.
        _driver.RunFor(1.2s);
        // The reversed chain begins with the last key, so the errand is done once that one has
        // been clicked.
        if (furthest == keys.rbegin()) return;
    }
}

void RandomUser::ViewAScan() {
    // Leads to the folder list; the entry and the scan are then picked by hand, and a second
    // errand opens the scan.
    RunErrand({"More", "DICOM", "Home"});
    _user.Aim(Target::Node("Folder list/Entry"));
    _user.Click(_user.PointerButton());
    _driver.RunFor(0.5s);
    _user.Aim(Target::Text(OneOf(std::array{"Chest-CT", "Head-MR"})));
    _user.Click(_user.PointerButton());
    RunErrand({"Open", "View in 3D"});
}

/// First a panel and then a key on it, so that a question with two keys gets its turn beside a keyboard.
void RandomUser::AimAtKey() {
    std::vector<std::pair<Ref<Ui::Canvas>, std::vector<Ref<Collider>>>> panels;
    for (const Ref<Collider>& key : CollidersOf<Views::IClickable>()) {
        if (Avoided(key->GetNode())) continue;
        const auto canvas = key->GetNode().GetInParents<Ui::Canvas>();
        // Keys are grouped by the canvas above them. Those without a canvas share one group.
        const auto known = std::ranges::find(panels, canvas, [](const auto& panel) { return panel.first; });
        (known == panels.end() ? panels.emplace_back(canvas, 0) : *known).second.push_back(key);
    }
    // A panel of many keys is still worth more visits.
    const auto &one = OneOf(panels).second, &other = OneOf(panels).second;
    // The larger of two drawn panels wins. With two panels of 30 and 2 keys and even draws, the
    // small one is chosen if it is drawn both times, a quarter of the time, so each of its keys
    // gets 1/8, against 1/32 if all the keys were drawn alike.
    const Ref<Collider> key = OneOf(one.size() > other.size() ? one : other);
    _lastActions.back() += ": " + key->GetNode().FullName();
    // Aiming runs frames, which may take the key away.
    const Vec3 at = key->Bounds().Center();
    _user.Aim(Target::Point(at));
    // The first test asks what stands between the pointer and the key, the second what the
    // application takes the pointer to be on. Both have to wait until the aiming is over.
    if (BehindAvoidedKey(at) || PointedAtAvoidedKey()) throw Failure("behind a key that it keeps away from");
}

void RandomUser::AimAtThing() {
    const Ref<Collider> thing = OneOf(CollidersOf<Views::IGrabable>());
    _lastActions.back() += ": " + thing->GetNode().Name();
    // The place is taken before aiming, since the frames that aiming runs may move the thing or
    // take it away.
    const Vec3 at = thing->Bounds().Center();
    _user.Aim(Target::Point(at));
    // The raised hand menu may stand between, with a key such as "Log out" on it.
    if (BehindAvoidedKey(at) || PointedAtAvoidedKey()) throw Failure("behind a key that it keeps away from");
}

bool RandomUser::BehindAvoidedKey(Vec3 point) {
    if (_avoid.empty()) return false;
    const Limb limb = _user.Pointer();
    const Ref<Camera> eyes = Camera::Main();
    if (limb == Limb::Mouse && !eyes) return false;
    // The line begins at the camera for the mouse and at the limb itself for a hand.
    const Vec3 from = limb == Limb::Mouse ? eyes->GetNode().Position() : _user.WorldPositionOf(limb);
    // The direction between two equal points has no length, and normalising it would give NaN.
    if (glm::distance(from, point) < 1e-4f) return false;
    // The ray ends at the point, so a key beyond it does not count. The nearest collider decides,
    // so an avoided key that is covered by another thing does not count either.
    const auto hit = Service<Physics>().Raycast({from, glm::normalize(point - from)}, glm::distance(from, point));
    return hit && Avoided(hit->collider->GetNode());
}

bool RandomUser::PointedAtAvoidedKey() const {
    if (_avoid.empty()) return false;
    // The screen's keys stand in front of the world.
    if (_user.Pointer() == Limb::Mouse && OnAvoidedKey(Service<Input>().MousePosition())) return true;
    const auto player = ApplicationController::Instance()->MainPlayer();
    if (!player || !player->InputHandler()) return false;
    // What the application itself takes each hand and the mouse to point at, which a press would click.
    return std::ranges::any_of(player->InputHandler()->AvailableControllers(), [this](const auto& controller) {
        const auto component = controller->PointedInteractiveObject().Value().template As<Component>();
        return component && Avoided(component->GetNode());
    });
}

bool RandomUser::Avoided(const Node& key) const {
    // The search goes up to the root, so the name of a panel in _avoid covers all the keys beneath
    // it.
    for (const Node* node = &key; node; node = node->Parent().Get())
        if (_avoid.contains(node->Name())) return true;
    return false;
}

Vec2 RandomUser::KeyOnScreen() {
    // Keys, and the toggles, sliders and fields that a finger works as well.
    std::vector<Ref<Ui::Selectable>> keys;
    for (const Ref<Ui::Selectable>& key : FindAll<Ui::Selectable>())
        if (key->IsActiveAndEnabled() && key->IsInteractable() && !Avoided(key->GetNode())) keys.push_back(key);
    const Node& key = OneOf(keys)->GetNode();
    _lastActions.back() += ": " + key.FullName();
    // The key is looked up again by its full name, to find where on the screen a finger has to go.
    return Reach::WithMouse(Target::Node(key.FullName()));
}

// Draws from all enabled colliders, and not just from things that can be grabbed, as AimAtThing
// does.
Vec2 RandomUser::ThingOnScreen() {
    std::vector<Ref<Collider>> things;
    for (const Ref<Collider>& collider : FindAll<Collider>())
        if (collider->IsActiveAndEnabled()) things.push_back(collider);
    const Ref<Collider> thing = OneOf(things);
    _lastActions.back() += ": " + thing->GetNode().Name();
    const Vec2 at = Reach::WithMouse(Target::Point(thing->Bounds().Center()));
    // Tested at the point on the screen, since a key may cover the thing there though it is far
    // from it in the world.
    if (OnAvoidedKey(at)) throw Failure("behind a key that it keeps away from");
    return at;
}

Vec2 RandomUser::AnywhereOnScreen() {
    // A gesture that begins on a key and ends on it presses it as a tap does, and two fingers stand either side.
    const Vec2 beside{Touchscreen::MouseFingerSpread / 2, 0};
    // The first hundred points are refused if a finger there would be on an avoided key. The next
    // is taken as it is, so that the loop ends even when such keys cover the whole screen.
    for (int tries = 0;; ++tries)
        if (const Vec2 at = Vec2(Between(0, 1), Between(0, 1)) * Vec2(Service<Graphics>().ScreenSize());
            tries == 100 || std::ranges::none_of(std::array{at, at - beside, at + beside},
                                                 [this](Vec2 finger) { return OnAvoidedKey(finger); }))
            return at;
}

bool RandomUser::OnAvoidedKey(Vec2 at) const {
    if (_avoid.empty()) return false;
    Ui::PointerEventData pointer;
    pointer.position = at;
    std::vector<Ui::RaycastResult> under;
    Ui::EventSystem::Current().RaycastAll(pointer, under);
    // All the hits under the point are searched, so an avoided key counts even where something
    // else covers it.
    return std::ranges::any_of(
        under, [this](const Ui::RaycastResult& result) { return result.node && Avoided(*result.node); });
}

void RandomUser::PressAny(std::initializer_list<const char*> controls, Seconds longest) {
    const char* control = OneOf(controls);
    _lastActions.back() += fmt::format(" with {}", control);
    // Applies to whichever control was drawn, including those that walk.
    if (PointedAtAvoidedKey()) throw Failure("pointing at a key that it keeps away from");
    _user.Hold(ControlNamed(control), 20ms + UpTo(longest));
}

void RandomUser::Wander(Limb limb) {
    // One draw serves both the place and the tilt. A hand ends between -0.5 and 0.5 m across, 0.8
    // and 1.8 m up and 0 and 1 m forward along the axes, turned by up to 45 degrees either way;
    // the mouse uses the first two numbers as shares of the screen.
    const Vec3 share{Between(0, 1), Between(0, 1), Between(0, 1)};
    if (limb == Limb::Mouse) return _user.MoveMouse(Vec2(share) * Vec2(Service<Graphics>().ScreenSize()), UpTo(0.6s));
    MoveCarefully(limb, {Vec3(-0.5f, 0.8f, 0) + share, Euler(share * 90.f - 45.f)}, UpTo(0.6s));
}

// Moves in small steps and looks around after each, because a single long movement could carry a
// hand through an avoided key before anything is tested.
void RandomUser::MoveCarefully(Limb limb, const Pose& to, Seconds time) {
    const Pose from = _user.PoseOf(limb);
    // Steps of at most 4 cm, well below the 15 cm of NearestToAvoidedKey: half a metre takes 13. A
    // turn on the spot still takes one step, which also keeps the divisions below from dividing by
    // 0.
    const int steps = std::max(1, int(std::ceil(glm::distance(from.position, to.position) / 0.04f)));
    for (int step = 1; step <= steps; ++step) {
        const Pose before = _user.PoseOf(limb);
        const float share = float(step) / float(steps);
        _user.Move(limb, {glm::mix(from.position, to.position, share), Slerp(from.rotation, to.rotation, share)},
                   time / steps);
        // Goes back to the pose before this step and gives up the rest of the way. The test is
        // made for the left hand's movements too, since those may bring a key to the right hand.
        if (NearAvoidedKey()) return _user.Move(limb, before);
    }
}

bool RandomUser::NearAvoidedKey() {
    if (_avoid.empty() || !_user.Headset().Controller(Hand::Right).connected) return false;
    // The right hand presses a key that it brushes, such as those of the menu on the left wrist.
    const Vec3 hand = _user.WorldPositionOf(Limb::RightHand);
    return std::ranges::any_of(CollidersOf<Views::IClickable>(), [&](const Ref<Collider>& key) {
        const Bounds bounds = key->Bounds();
        // Measured to the nearest point of the key's bounds and not to its centre, so that a wide
        // key keeps the same distance all round.
        return Avoided(key->GetNode()) && glm::distance(bounds.ClosestPoint(hand), hand) < NearestToAvoidedKey;
    });
}

/// With the left wrist raised, so that the right hand can reach the menu.
void RandomUser::RestHands() {
    _user.Move(Limb::LeftHand, {{-0.3f, 1.2f, 0.3f}, Euler(-50, -25, 0)});
    _user.Move(Limb::RightHand, {{0.15f, 1.3f, 0.1f}, {}});
}

void RandomUser::NoteWhetherLit() {
    const auto application = ApplicationController::Instance();
    const auto player = application ? application->MainPlayer() : nullptr;
    // A single dark fader is enough to withhold the note. So is a missing player, so a player who
    // stays away too long is reported as darkness.
    if (player && std::ranges::none_of(player->FadeAggregator().RegisteredFaders(), IsDark)) _lastLit = Now();
}

void RandomUser::CheckView() {
    // The phone's and tablet's editions have no player, and nothing that darkens their view.
    if (_driver.Options().edition != Launch::Edition::Headset) return;
    // Notes the present state as well, so that a view that is lit at this moment does not fail for
    // an older darkness.
    NoteWhetherLit();
    if (Now() - _lastLit <= LongestDarkness) return;
    const auto player = ApplicationController::Instance()->MainPlayer();
    if (!player) throw Failure("the view stays dark: there is no player");
    std::vector<int> dark;
    // The faders are named by their ids, so that the message tells which of them did not let go.
    for (const auto& fader : player->FadeAggregator().RegisteredFaders())
        if (IsDark(fader)) dark.push_back(fader.Id());
    throw Failure(fmt::format("the view stays dark, faded by {}", fmt::join(dark, ", ")));
}

void RandomUser::CheckPoses() const {
    for (const Ref<Collider>& collider : FindAll<Collider>()) {
        const Node& node = collider->GetNode();
        // Comes before the test of the range, because a comparison with NaN is false and such a
        // pose would slip through there.
        if (!IsFinite(node.Position()) || !IsFinite(node.Scale()) || !IsFinite(node.Rotation()))
            throw Failure(fmt::format("the pose of {} is not finite", node.FullName()));
        // Beyond what a saved scene or a room's snapshot takes back, and a few steps from not finite.
        if (glm::compMax(glm::abs(node.Position())) > FarthestPlace || glm::compMax(node.Scale()) > FarthestPlace)
            throw Failure(fmt::format("the pose of {} is out of range", node.FullName()));
    }
}

void RandomUser::CheckLeftovers() {
    World& world = World::Current();
    const bool loggedIn = world.ActiveScene().Name() != "Login";
    // Goes on when the previous check found another scene active and this one finds "Login". The
    // exchange stores the new state in either case, so one logout is measured once.
    if (!std::exchange(_loggedIn, loggedIn) || loggedIn) return;

    ++_logouts;
    _driver.RunFor(5s); // Fades and sounds run out.
    // The heap size is also kept in _megabytes, for the summary at the end of Play.
    const Leftovers now{world.NodeCount(), Subscription::LiveCount(), _megabytes = HeapMegabytes()};
    // The first logout for each name of the last loaded scene becomes the measure for later ones,
    // since try_emplace leaves an existing entry alone. After a first logout with 300
    // subscriptions, 320 pass and 321 fail, whereas a single extra node fails.
    const Leftovers first = _leftovers.try_emplace(world.LoadedScenes().back()->Name(), now).first->second;
    Log::Info("A logout left {} nodes, {} subscriptions and {} MB", now.nodes, now.subscriptions, now.megabytes);
    // A hand may rest on a key, which holds a few subscriptions.
    if (now.nodes > first.nodes || now.subscriptions > first.subscriptions + 20 ||
        now.megabytes > first.megabytes + SpareMegabytes)
        throw Failure(fmt::format("a logout left {} nodes, {} subscriptions and {} MB; the first left {}, {} and {}",
                                  now.nodes, now.subscriptions, now.megabytes, first.nodes, first.subscriptions,
                                  first.megabytes));
}

} // namespace Drive

/*
 * Moves the player by flying, walking or teleporting, driven by input streams. The `FlyPlayer`
 * overloads for buttons, touchpads and sticks reduce their input to a start and a complete event
 * and share one flight loop. `MoveByPreference` polls the stored movement type and swaps between
 * `MoveLocomotion` and `MoveTeleport`, which return subscriptions for that purpose. Sticks,
 * controller and player are held by reference in the handlers, so they must outlive the bindings.
 */
#include "vr_shell/actions/movement_actions.h"

#include "engine/core/preferences.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "foundation/settings/interaction_settings.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters::PlayerHandlerExtensions {
namespace {

using DefaultExtensions::Condition;
using InputElements::Thumbstick;

// `FlyingDeflection` is the stick reading above which a flight starts; half of it, 0.2, is enough
// for a walk.
constexpr float WalkingSpeed = 2, StepBack = -0.5f, FlyingDeflection = 0.4f;
constexpr Seconds PreferencePeriod = 0.5s;

bool IsVertical(Swipe swipe) {
    return swipe == Swipe::Up || swipe == Swipe::Down;
}

} // namespace

void FlyPlayer(const Observable<>& start, const Observable<>& complete, InteractiveObjectController& controller,
               const Flight& flight) {
    // Shared, because the handler that resets the speed and the one that raises it each keep a
    // copy of the pointer.
    const auto speed = std::make_shared<float>();
    // Each start resets the speed and switches to a new stream of frames, so a second start
    // without a complete replaces the running flight and doesn't double it. Frames that the filter
    // below drops leave the speed as it was, so an interrupted flight resumes at its old pace.
    start.Do([speed] { *speed = 0; })
        .SelectSwitch([complete] { return EveryFrame().TakeUntil(complete); })
        .Where([&controller] {
            // A hand that is lost keeps its last reading.
            return controller.Enabled() && OsmiraSettings::InteractionSettings::Instance().FlyingEnabled();
        })
        .Subscribe([=, &controller] {
            // A steered flight needs a controller that has a thumbstick. Otherwise the course is
            // (0, 1), which becomes the heading's local (0, 0, 1): straight ahead.
            const Vec2 course = flight.withThumbstick ? controller.Thumbstick()->Value().Value() : Vec2(0, 1);
            const Vec3 direction = flight.heading->TransformDirection({course.x, 0, course.y});
            flight.player->SetPosition(flight.player->Position() + direction * *speed * Time::Delta());
            // The speed grows after the step, so the first frame doesn't move the player. With the
            // defaults, 2 per second up to 10, full speed takes about 5 seconds.
            if (*speed < flight.maxSpeed) *speed += flight.acceleration * Time::Delta();
        })
        .AddTo(controller.MappingDisposable());
}

void FlyPlayer(const InputElements::Button& button, InteractiveObjectController& controller, const Flight& flight) {
    FlyPlayer(button.OnButtonDown(), button.OnButtonUp(), controller, flight);
}

void FlyPlayer(const InputElements::Touchpad& touchpad, InteractiveObjectController& controller, const Flight& flight) {
    // A touchpad without a press button gets no flight.
    if (touchpad.Press()) FlyPlayer(*touchpad.Press(), controller, flight);
}

void FlyPlayer(const Thumbstick& thumbstick, InteractiveObjectController& controller, const Flight& flight) {
    const auto takesOff = [&thumbstick, steered = flight.withThumbstick](Swipe swipe) {
        const Vec2 stick = thumbstick.Value().Value();
        // A stick at (0.1, -0.7) after a downward swipe fails here, but passes the test below when
        // the stick steers.
        if (!steered) return swipe == Swipe::Up && stick.y > FlyingDeflection;
        return IsVertical(swipe) && std::max(std::abs(stick.x), std::abs(stick.y)) > FlyingDeflection;
    };
    FlyPlayer(thumbstick.OnSwipe().Where(takesOff).SelectUnit(), thumbstick.OnMoveCompleted(), controller, flight);
}

Subscription MoveLocomotion(const Thumbstick& thumbstick, InteractiveObjectController& controller,
                            PlayerHandler& player, Node& direction, Condition teleportEnabled) {
    // A nudge counts as a swipe only as it ends, with the stick back at rest; nothing would end a walk begun then.
    const auto deflected = [&thumbstick] { return std::abs(thumbstick.Value().Value().y) > FlyingDeflection / 2; };
    const auto started = thumbstick.OnSwipe().Where(&IsVertical).Where(deflected).Where(std::move(teleportEnabled));
    // A sideways swipe ends a walk just as letting go of the stick does.
    const auto sideways = thumbstick.OnSwipe().Where(std::not_fn(&IsVertical));
    return DefaultExtensions::MovePlayer(
        started.SelectUnit(), sideways.SelectUnit().Merge(thumbstick.OnMoveCompleted()),
        [&thumbstick] { return Vec2(0, thumbstick.Value().Value().y); }, [] { return WalkingSpeed; }, controller,
        player.GetNode(), direction);
}

Subscription MoveTeleport(const Thumbstick& thumbstick, InteractiveObjectController& controller, PlayerHandler& player,
                          const Condition& teleportEnabled) {
    // An empty subscription that serves as a container: disposing of it ends both teleport
    // bindings together.
    const Subscription binding([] {});
    binding.Add(DefaultExtensions::SwipeTeleport(thumbstick, Swipe::Up, controller, player, teleportEnabled));
    binding.Add(
        DefaultExtensions::MoveTeleport(thumbstick, Swipe::Down, StepBack, controller, player, teleportEnabled));
    return binding.AddTo(controller.MappingDisposable());
}

void MoveByPreference(const Thumbstick& thumbstick, InteractiveObjectController& controller, PlayerHandler& player,
                      Condition teleportEnabled) {
    // A missing preference counts as walking, and a value other than `Walking` means teleport.
    // Comparing before `DistinctUntilChanged` means that a change from 0 to 2 rebinds nothing.
    Interval(PreferencePeriod)
        .Select([] { return Prefs().GetInt(MovementTypeKey, Walking) == Walking; })
        .DistinctUntilChanged()
        .Subscribe([&, teleportEnabled, movement = std::make_shared<SerialDisposable>()](bool walking) {
            // The old movement must go first. The new binding is made before the assignment
            // replaces the old one, so without this line both would listen to the stick for a
            // moment.
            movement->Clear();
            *movement = walking ? MoveLocomotion(thumbstick, controller, player, *controller.Source().Controller(),
                                                 teleportEnabled)
                                : MoveTeleport(thumbstick, controller, player, teleportEnabled);
        })
        .AddTo(controller.MappingDisposable());
}

} // namespace Presenters::PlayerHandlerExtensions

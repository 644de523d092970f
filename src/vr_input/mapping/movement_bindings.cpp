/*
 * Binds input streams to the player's movement: teleports, steps back, turns by swipe or by
 * degrees, walking, and a fade when the camera comes close to a wall. The stick overloads narrow
 * their events down and pass a start and an end to the general versions. Continuous motion runs
 * through FramesBetween and is scaled by the frame's time, so its speeds are per second. Apart
 * from the wall fade, the subscriptions are tied to the controller's mapping.
 */
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "vr_input/mapping/default_extensions.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/pointer/reactive_collider.h"
#include "vr_input/settings/character_settings.h"
#include "vr_input/teleport/parabolic_pointer.h"

using namespace Engine;

namespace DefaultExtensions {
namespace {

using InputElements::Thumbstick;
using Presenters::PlayerHandler;

// SteepestLook is in degrees, one short of straight up or down. StepBack is a distance along the
// heading, negative to go backwards. AimingDeflection is how far up the stick must stand for a
// swipe to start aiming.
constexpr float SteepestLook = 89, StepBack = -0.5f, AimingDeflection = 0.4f;

/// Every frame from each `started` to the next `finished`. A disabled controller's axes are frozen, so it rests.
Observable<> FramesBetween(const Observable<>& started, const Observable<>& finished,
                           InteractiveObjectController& controller) {
    // A new start replaces the run of frames before it, so a repeated start does not double the
    // speed. The enabled test comes after the switch, so a controller that is enabled again in the
    // middle of a run carries on with it.
    return started.SelectSwitch([finished] { return EveryFrame().TakeUntil(finished); }).Where([&controller] {
        return controller.Enabled();
    });
}

/// Which way a node faces, in degrees about the vertical, however far it looks up or down.
Quat HeadingOf(const Node& node) {
    return Euler(0, node.EulerAngles().y, 0);
}

void Turn(Node& camera, Vec2 degrees) {
    // Past straight up or down the world would be on its head.
    const float pitch = DeltaAngle(0, camera.EulerAngles().x);
    // Only the part of the tilt that fits within the limit is left: at a pitch of 80, a degrees.y
    // of -20 aims at 100, is clamped to 89 and tilts by 9.
    const float tilt = glm::clamp(pitch - degrees.y, -SteepestLook, SteepestLook) - pitch;
    // The heading is multiplied on the left, so it turns about the world's vertical, and the tilt
    // on the right, so it turns about the camera's own side axis; swapped, they would roll the
    // view. Normalizing keeps rounding errors from adding up over the frames.
    camera.SetRotation(glm::normalize(Euler(0, degrees.x, 0) * camera.Rotation() * AngleAxis(tilt, Direction::Right)));
}

} // namespace

Subscription Teleport(const Thumbstick& thumbstick, InteractiveObjectController& controller, PlayerHandler& player,
                      Condition teleportEnabled) {
    // Empty itself, it gathers the three parts so that disposing it ends them together.
    const Subscription binding([] {});
    binding.Add(SwipeTeleport(thumbstick, Swipe::Up, controller, player, teleportEnabled));
    binding.Add(MoveTeleport(thumbstick, Swipe::Down, StepBack, controller, player, teleportEnabled));
    // Gets every swipe and picks out left and right itself, which leaves up and down to the two
    // teleports.
    binding.Add(RotateCamera(thumbstick.OnSwipe(), controller, player.GetNode(), player.PlayerCamera()->GetNode()));
    return binding.AddTo(controller.MappingDisposable());
}

Subscription Teleport(const InputElements::Button& button, InteractiveObjectController& controller,
                      PlayerHandler& player, Condition teleportEnabled) {
    return Teleport(button.OnHoldStarted(), button.OnHoldCompleted(), controller, player, std::move(teleportEnabled));
}

Subscription Teleport(Observable<> started, Observable<> completed, InteractiveObjectController& controller,
                      PlayerHandler& player, Condition teleportEnabled) {
    const Ref source = controller.Source();
    const Ref<::Teleport::ParabolicPointer> arc = source->ParabolicPointer();
    // A source without a parabolic pointer has nothing to aim with, so nothing is bound.
    if (!arc) return {};
    // Shared by both subscriptions, so that an end whose start was refused by teleportEnabled does
    // nothing.
    const auto aiming = std::make_shared<bool>(false);
    const auto stop = [=] {
        if (arc) arc->StopCastingParabolicCurve();
        // The ray comes back only if the trigger is not what keeps it hidden.
        if (source) source->SetRaycastEnabled(!source->RaycastDisabledFromTrigger());
    };

    // As the binding's own disposal, stop also takes the arc down when the mapping ends in the
    // middle of aiming. The arc or the source may be gone by then, hence its tests.
    const Subscription binding(stop);
    binding.Add(started.Where(teleportEnabled).Subscribe([=] {
        *aiming = true;
        source->SetRaycastEnabled(false);
        arc->StartCastingParabolicCurve();
    }));
    binding.Add(completed.Subscribe([=, &player] {
        if (!std::exchange(*aiming, false)) return;
        stop();
        // The condition is asked again because its answer may have changed while aiming. Letting
        // go with the arc off the nav mesh ends the aim without a warp.
        if (teleportEnabled() && arc->PointOnNavMesh()) player.Warp(arc->SelectedPoint());
    }));
    return binding.AddTo(controller.MappingDisposable());
}

Subscription SwipeTeleport(const Thumbstick& thumbstick, Swipe swipe, InteractiveObjectController& controller,
                           PlayerHandler& player, Condition teleportEnabled) {
    // The swipe alone is not enough: with the stick at a y of 0.3 nothing starts, at 0.5 aiming
    // does. It then lasts until the stick's movement completes, whichever way the stick is turned
    // meanwhile.
    const Observable<> started =
        thumbstick.OnSwipe().WhereIs(swipe).Where([&] { return thumbstick.Value().Value().y > AimingDeflection; });
    return Teleport(started, thumbstick.OnMoveCompleted(), controller, player, std::move(teleportEnabled));
}

Subscription MoveTeleport(const Thumbstick& thumbstick, Swipe swipe, float distance,
                          InteractiveObjectController& controller, PlayerHandler& player, Condition teleportEnabled) {
    return thumbstick.OnSwipe()
        .WhereIs(swipe)
        .Where(std::move(teleportEnabled))
        .Subscribe([&player, distance] {
            const Node& head = player.PlayerCamera()->GetNode();
            // At the rig's height: from a tall person's eyes the ground would be out of reach.
            const Vec3 standing(head.Position().x, player.GetNode().Position().y, head.Position().z);
            // Measured from the head and not from the rig's middle, so a player who has walked
            // about the room steps from where they stand. StepBack's -0.5 lands half a unit behind
            // the heading.
            player.Warp(standing + HeadingOf(head) * Direction::Forward * distance);
        })
        .AddTo(controller.MappingDisposable());
}

Subscription RotateCamera(Observable<> started, Observable<> finished, std::function<Vec2()> value,
                          std::function<float()> speed, InteractiveObjectController& controller, Node& camera,
                          bool relative) {
    // Set before the first frame of a run. If relative, a start at (0.2, 0) becomes the zero
    // point, and a later (0.5, 0) turns by 0.3 times the speed in a second; otherwise the value
    // counts as it is.
    const auto reference = std::make_shared<Vec2>();
    return FramesBetween(started.Do([=] { *reference = relative ? value() : Vec2(); }), finished, controller)
        .Subscribe([=, camera = Ref(camera)] { Turn(*camera, (value() - *reference) * speed() * Time::Delta()); })
        .AddTo(controller.MappingDisposable());
}

Subscription RotateCamera(Observable<Swipe> swipes, InteractiveObjectController& controller, Node& player,
                          Node& camera) {
    return swipes.Where([](Swipe swipe) { return swipe == Swipe::Left || swipe == Swipe::Right; })
        .Subscribe([player = Ref(player), camera = Ref(camera)](Swipe swipe) {
            const float angle = CharacterSettings::Instance().SwipeRotationAngle();
            // Turning the rig about the camera keeps the eyes in place even when the head is away
            // from the rig's middle. Right is positive: with an angle of 30, a left swipe turns by
            // -30.
            player->RotateAround(camera->Position(), Direction::Up, swipe == Swipe::Right ? angle : -angle);
        })
        .AddTo(controller.MappingDisposable());
}

Subscription MovePlayer(Observable<> started, Observable<> finished, std::function<Vec2()> value,
                        std::function<float()> velocity, InteractiveObjectController& controller, Node& player,
                        Node& direction) {
    return FramesBetween(started, finished, controller)
        .Subscribe([=, player = Ref(player), direction = Ref(direction)] {
            // With a level direction, a stick at 0.5 and a velocity of 2 cover 1 unit in a second.
            MovePlayer(*player, *direction, value() * velocity() * Time::Delta());
        })
        .AddTo(controller.MappingDisposable());
}

void MovePlayer(Node& player, const Node& direction, Vec2 value) {
    // The height is dropped after the step is turned into the world, so the player stays level
    // however the direction tilts. With a direction pitched by 60 degrees, a forward step of 1
    // covers 0.5.
    const Vec3 step = direction.TransformDirection({value.x, 0, value.y});
    player.SetPosition(player.Position() + Vec3(step.x, 0, step.z));
}

Subscription InitWallFade(SphereCollider& cameraCollider, Utilities::CameraFade::IFader& fader) {
    // Captured by the function below, which keeps alive the list that walls refers to.
    const auto contacts = std::make_shared<ReactiveCollider>(cameraCollider);
    const auto& walls = contacts->GetTriggeredColliders(
        [](const Collider& other) { return other.IsConvex() && other.GetNode().GetLayer() == Layer::FadeCamera; });
    const auto darkness = [contacts, &walls, head = Ref(cameraCollider)] {
        const Vec3 center = head->GetNode().Position();
        const float radius = head->Radius() * head->GetNode().Scale().x;
        // Starting at the radius gives a fade of 0 when no wall is in contact. With a radius of
        // 0.2, a wall 0.1 away gives 0.5 * 1.25 = 0.625, and from 0.04 inwards the fade is full.
        float nearest = radius;
        for (const Ref<Collider>& wall : walls.Value())
            if (wall) nearest = std::min(nearest, glm::distance(center, wall->ClosestPoint(center)));
        // Fully dark a little before the eyes would see through the wall.
        return Clamp01((radius - nearest) / radius * 1.25f);
    };
    // The fader is captured by reference, so it must outlive the returned subscription, which
    // belongs to no controller's mapping.
    return Watch(cameraCollider, darkness, Phase::LateFrame).Subscribe([&fader](float amount) {
        fader.SetFadeAmount(amount);
    });
}

} // namespace DefaultExtensions

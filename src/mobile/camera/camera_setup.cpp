/*
 * Drives the orbit camera: it picks the lens, forwards settings to the gesture component and its
 * helper, and animates moves of its own. OnFirstFrame records the starting positions and angle
 * limits and builds the helper, so SwapOrbiters and the resets depend on its having run. The
 * gesture component holds the orbit angles apart from the nodes, and therefore code that moves the
 * orbiter also sets the angles, or the next drag would start from old ones. Disabling movement
 * blocks CenterCamera and ResetTransform.
 */
#include "mobile/camera/camera_setup.h"

#include "engine/devices/touch.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/path_tweens.h"
#include "foundation/services/device_type_identifier.h"
#include "mobile/modules/mobile_module_interfaces.h"
using namespace Engine;

namespace UI {

using Mobile::Modules::Item;

namespace {

/// Euler angles as the orbit keeps them: within a half turn either way of straight ahead.
float Signed(float degrees) {
    // Engine angles can come as 350 where the orbit needs -10; 20 stays 20.
    return degrees < 90 ? degrees : degrees - 360;
}

} // namespace

void CameraSetup::CameraSettings::SetSettings(Engine::Camera& camera) {
    if (!IsPhysical) {
        // Clears a focal length set earlier, so that the field of view decides the lens.
        camera.SetFocalLength(std::nullopt);
        camera.SetFieldOfView(FieldOfView);
        return;
    }
    const glm::ivec2 size = camera.PixelSize();
    // Long side over short, so portrait and landscape give the same lens; the inner maximum avoids
    // a division by zero while the size is empty. The curve below gives about 42.9 mm at 16:9 and
    // 54.9 mm at 4:3.
    const float a = float(std::max(size.x, size.y)) / float(std::max(1, std::min(size.x, size.y)));
    FocalLength = 35.65062f * a * a - 137.7897f * a + 175.1979f;
    camera.SetFocalLength(FocalLength);
}

void CameraSetup::OnFirstFrame() {
    Mobile::Gestures::PanOrbitCamera& orbit = *_setup.touchOrbitComponent;
    // Read before anything here changes them; RestrictCameraRotation and the resets go back to
    // these values.
    _oldMaxXDegrees = orbit.MaxXDegrees();
    _oldMaxYDegrees = orbit.MaxYDegrees();
    _orbitTargetOriginalPosition = orbit.OrbitTarget()->Position();
    _orbitCameraOriginalPosition = orbit.Orbiter()->Position();
    const auto provider = _setup.singlePlayerModuleProvider;
    _touchPanOrbitHelper = std::make_unique<Utils::TouchPanOrbitHelper>(
        orbit,
        [provider]() -> Node* {
            if (!provider) return nullptr;
            const auto selection = provider->ModuleProvider().GetModule<::Modules::ISelectionModule<Item>>();
            const Ref<Item> selected = selection ? selection->SelectedObject() : nullptr;
            return selected ? &selected->GetNode() : nullptr;
        },
        _setup.touchPanOrbitHelperSettings);
    (DeviceTypeIdentifier::IsDeviceATablet() ? _setup.tabletSettings : _setup.phoneSettings)
        .SetSettings(*_setup.camera);
}

void CameraSetup::OnLateFrame() {
    // A new finger on the screen stops a move back to the start.
    const int touches = _setup.touchOrbitComponent->TrackedTouches();
    // Compares counts, so a finger that merely rests does not stop a move, while going from two
    // fingers to one does. Killing the move also runs its settle step, which puts the target at
    // its start.
    if (touches != _lastTouches && touches > 0) _recenter.Kill();
    _lastTouches = touches;
    if (Orbiter() && OrbitTarget() && _touchPanOrbitHelper)
        _touchPanOrbitHelper->CurrentDistance = glm::distance(Orbiter()->Position(), OrbitTarget()->Position());
}

void CameraSetup::SetMovementEnabled(bool value) {
    _setup.touchOrbitComponent->SetEnabled(value);
    SetEnabled(value);
    _movementEnabled = value;
}

Vec3 CameraSetup::GetCameraPosition() const {
    return _setup.camera->GetNode().Position();
}

void CameraSetup::CenterCamera(Node* item) {
    if (!_movementEnabled || !item || !Orbiter()) return;
    Node& orbiter = *Orbiter();
    const Vec3 centre = item->Position();
    const auto renderer = item->Get<MeshRenderer>();
    // The diagonal of the bounds, or half a metre for an item with nothing to render.
    const float size = renderer ? glm::length(renderer->WorldBounds().Size()) : 0.5f;
    // The end pose, worked out without showing it.
    const Pose start = orbiter.GetPose();
    orbiter.LookAt(centre);
    // From 5 away with a size of 1 this goes 3.5 forward and ends 1.5 from the centre; from nearer
    // than 1.5 the step is negative and backs off.
    orbiter.SetPosition(orbiter.Position() +
                        orbiter.Forward() * (glm::distance(orbiter.Position(), centre) - size - 0.5f));
    const Pose end = orbiter.GetPose();
    // Put back before a frame can show the end pose; the tweens then start from here.
    orbiter.SetPose(start);

    Ref<Node> target = OrbitTarget();
    Ref<Mobile::Gestures::PanOrbitCamera> orbit = _setup.touchOrbitComponent;
    Ref<Node> moved = orbiter;
    _centre = Sequence(*this)
                  .Append(TweenRotation(orbiter, end.rotation, Seconds(0.25)))
                  .Append(TweenPosition(orbiter, end.position, Seconds(0.5)).OnUpdate([moved, centre] {
                      if (moved) moved->LookAt(centre);
                  }))
                  .AppendCallback([target, orbit, moved, centre] {
                      // The orbit takes over only now: its target goes to the centre and its
                      // angles to the orbiter's final turn, so the next drag goes on without a
                      // jump.
                      if (!target || !orbit || !moved) return;
                      target->SetPosition(centre);
                      const Vec3 angles = EulerAngles(moved->Rotation());
                      orbit->SetAngles({Signed(angles.x), Signed(angles.y)});
                  });
}

void CameraSetup::ResetTransform(Seconds duration) {
    if (!_movementEnabled || !Orbiter() || !OrbitTarget()) return;
    Node& orbiter = *Orbiter();
    const Vec3 P = orbiter.Position(), S = _orbitCameraOriginalPosition, T = _orbitTargetOriginalPosition;
    if (P == S) return;
    // Nearer than at the start, the target travels home together with the orbiter, which watches
    // it; otherwise the orbiter looks at the target's starting place all the way.
    const float d0 = glm::distance(S, T), d = glm::distance(P, OrbitTarget()->Position());
    Vec3 C;
    bool withTarget;
    Seconds time = duration * 2;
    if (P.z > 0) {
        // From behind, the curve swings round a quarter turn.
        C = P.x < 0 ? Vec3(-P.z, P.y, P.x) : Vec3(P.z, P.y, -P.x);
        withTarget = d < d0;
    } else {
        C = {P.x, P.y, S.z};
        withTarget = d <= d0;
        // With the default 0.5 s this is the one case that takes 0.5 s; the others take 1 s.
        if (withTarget) time = duration;
    }
    _setup.touchOrbitComponent->SetAngles({0, 0});
    Ref<Node> target = OrbitTarget(), moved = orbiter;
    // Also run on a kill, so an interrupted move still leaves the target exactly at its start,
    // while the orbiter stays where it was stopped.
    const auto settle = [target, T] {
        if (target) target->SetPose({T, Quat(1, 0, 0, 0)});
    };
    Tween path = TweenPath(orbiter, {S, C, S}, time).OnUpdate([moved, target, T, withTarget] {
        if (moved) moved->LookAt(withTarget && target ? target->Position() : T);
    });
    if (withTarget) {
        _recenter = Sequence(*this).Append(path).Join(TweenPosition(*target, T, time)).OnKill(settle);
    } else {
        _recenter = path.OnComplete(settle).OnKill(settle);
    }
}

void CameraSetup::RestrictCameraRotation(bool value) {
    // True puts back the limits recorded in OnFirstFrame; false passes zero for both.
    if (value)
        _setup.touchOrbitComponent->SetAngleLimits(_oldMaxXDegrees, _oldMaxYDegrees);
    else
        _setup.touchOrbitComponent->SetAngleLimits(0, 0);
}

void CameraSetup::SetRotationPivot(Node* item) {
    if (item && _setup.cameraOrbit) _setup.cameraOrbit->SetPosition(item->Position());
}

void CameraSetup::OffsetCamera(bool value) {
    // The new tween reads the present shift as its start, so reversing halfway does not jump.
    _offsetCameraTween.Kill();
    Ref<Engine::Camera> camera = _setup.camera;
    _offsetCameraTween = TweenValue(
        *_setup.camera, [camera] { return camera->LensShift(); },
        [camera](Vec2 shift) {
            if (camera) camera->SetLensShift(shift);
        },
        value ? _setup.animationOffset : Vec2(0), _setup.animationTime);
}

void CameraSetup::OffsetCameraNoAnimation(bool value) {
    // A tween still running would overwrite the shift on its next step.
    _offsetCameraTween.Kill();
    _setup.camera->SetLensShift(value ? _setup.animationOffset : Vec2(0));
}

void CameraSetup::SwapOrbiters(Ref<Node> newOrbiter, Ref<Node> newOrbitTarget, bool useOneAxis, bool usePanning,
                               bool useScaling, float ySpeed) {
    Mobile::Gestures::PanOrbitCamera& orbit = *_setup.touchOrbitComponent;
    orbit.SetOrbiter(std::move(newOrbiter));
    orbit.SetOrbitTarget(std::move(newOrbitTarget));
    _touchPanOrbitHelper->SetOnlyRotateInOneAxis(useOneAxis);
    _touchPanOrbitHelper->SetUsePanning(usePanning);
    _touchPanOrbitHelper->SetUseScaling(useScaling);
    // Only the vertical speed changes; the horizontal one is passed back as it was.
    orbit.SetOrbitSpeed({orbit.OrbitSpeed().x, ySpeed});
    // The new orbiter goes on from how it is turned now.
    if (orbit.Orbiter()) {
        const Vec3 angles = EulerAngles(orbit.Orbiter()->Rotation());
        orbit.SetAngles({Signed(angles.x), Signed(angles.y)});
    }
}

void CameraSetup::ResetTransformNoAnimations() {
    // The starting turn is taken as no rotation, which matches the zero angles set below.
    if (Orbiter()) Orbiter()->SetPose({_orbitCameraOriginalPosition, Quat(1, 0, 0, 0)});
    if (OrbitTarget()) OrbitTarget()->SetPosition(_orbitTargetOriginalPosition);
    _setup.touchOrbitComponent->SetAngles({0, 0});
}

} // namespace UI

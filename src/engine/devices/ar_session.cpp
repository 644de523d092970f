/*
 * Simulates an AR device: while the session runs, Step is called each frame in the input phase,
 * finds the floor after a delay, and turns and moves the camera from mouse and keys. Surfaces from
 * Step and AddPlane both pass through Find, which stores them and tells the subscribers; Raycast
 * tests against that same list. Start resets the clock and the camera, and Stop empties the list.
 */
#include "engine/devices/ar_session.h"

#include "engine/devices/input.h"
#include "engine/devices/system_info.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"

namespace Engine {
namespace {

constexpr float DegreesPerPixel = 0.2f, WalkingSpeed = 0.8f;

float KeyAxis(const Input& input, KeyCode negative, KeyCode positive) {
    return float(input.Key(positive).held) - float(input.Key(negative).held);
}

} // namespace

bool ArPlane::Contains(Vec3 point) const {
    // Turned into the plane's own axes, the point's y is its height above the surface; the small
    // tolerance absorbs rounding in points that Raycast computes.
    const Vec3 local = glm::inverse(pose.rotation) * (point - pose.position);
    if (std::abs(local.y) > 1e-3f || polygon.size() < 3) return false;
    // Even-odd rule over the outline.
    bool inside = false;
    const Vec2 p{local.x, local.z};
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // The first test also rules out a.y == b.y, so the division is never by zero. For a square
        // from -1.5 to 1.5 and the point (0, 0), only the edge at x = 1.5 lies to the right: one
        // flip, so inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Pose ArSession::StartPose() {
    // Held a little below the eyes and tipped a little down, so that a body of a grown person that stands anywhere on
    // the floor in sight stands wholly in the picture, between the edges where a phone's controls lie.
    return {{0, 1.5f, 1.6f}, Euler(12, 180, 0)};
}

ArSession::ArSession() {
    Service<Input>();
    _everyFrame = EveryFrame(Phase::Input).Subscribe([this] { Step(); });
}

Task<ArAvailability> ArSession::CheckAvailability() {
    co_await NextFrame();
    co_return Service<SystemInfo>().HasAugmentedReality() ? ArAvailability::Supported : ArAvailability::Unsupported;
}

void ArSession::Start() {
    if (_running) return;
    _running = true;
    _runningFor = 0;
    _floorFound = false;
    _cameraPose = StartPose();
}

void ArSession::Stop() {
    _running = false;
    ArPlanesChanged change{.removed = std::move(_planes)};
    // Cleared before the event, so subscribers that ask for Planes find none.
    _planes.clear();
    if (!change.removed.empty()) _planesChanged.OnNext(change);
}

void ArSession::AddPlane(float height, float side) {
    const float half = side / 2;
    // From the starting z of 1.6 the centre lands at 0.4, and a side of 3 reaches from -1.1 to 1.9
    // along z.
    Find({.id = _nextId++,
          .pose = {{_cameraPose.position.x, height, _cameraPose.position.z - 1.2f}, Quat(1, 0, 0, 0)},
          .polygon = {{-half, -half}, {half, -half}, {half, half}, {-half, half}}});
}

void ArSession::Find(ArPlane plane) {
    // Stored before the event, so a subscriber can already hit the new plane with Raycast.
    _planes.push_back(plane);
    _planesChanged.OnNext({.added = {std::move(plane)}});
}

std::vector<Pose> ArSession::Raycast(Vec2 screenPoint, const Camera& camera) const {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    std::vector<std::pair<float, Pose>> hits;
    for (const ArPlane& plane : _planes) {
        const Vec3 normal = plane.pose.rotation * Vec3(0, 1, 0);
        const float facing = glm::dot(ray.direction, normal);
        // A ray almost parallel to the plane would divide by nearly zero below.
        if (std::abs(facing) < 1e-6f) continue;
        // The signs cancel, so a plane is hit from either side. Straight down from height 1.5 to
        // the floor gives -1.5 / -1 = 1.5; a negative result lies behind the ray's origin.
        const float distance = glm::dot(plane.pose.position - ray.origin, normal) / facing;
        if (distance <= 0) continue;
        const Vec3 point = ray.At(distance);
        if (plane.Contains(point)) hits.emplace_back(distance, Pose{point, plane.pose.rotation});
    }
    std::ranges::sort(hits, {}, &std::pair<float, Pose>::first);
    std::vector<Pose> poses;
    for (const auto& [distance, pose] : hits) poses.push_back(pose);
    return poses;
}

void ArSession::Step() {
    if (!_running) return;
    const float elapsed = Time::Delta();
    _runningFor += elapsed;
    // The floor shows itself once the camera has looked about for a moment.
    if (!_floorFound && _runningFor >= FloorFoundAfter && Service<SystemInfo>().HasAugmentedReality()) {
        _floorFound = true;
        // (6 + 8) / 2 = 7, so the centre is at z = -1 and the outline spans -8 to 6.
        const float halfDepth = (BackWallZ - FrontWallZ) / 2;
        Find({.id = _nextId++,
              .pose = {{0, 0, FrontWallZ + halfDepth}, Quat(1, 0, 0, 0)},
              .polygon = {{-RoomHalfWidth, -halfDepth},
                          {RoomHalfWidth, -halfDepth},
                          {RoomHalfWidth, halfDepth},
                          {-RoomHalfWidth, halfDepth}}});
    }
    const Input& input = Service<Input>();
    const Vec3 angles = EulerAngles(_cameraPose.rotation);
    if (input.Key(KeyCode::MouseRight).held) {
        const Vec2 turn = input.MouseDelta() * DegreesPerPixel;
        // Brings the pitch to a signed angle before the clamp: 350 becomes -10, where the clamp
        // would otherwise turn it into 85.
        const float pitch = angles.x > 180 ? angles.x - 360 : angles.x;
        _cameraPose.rotation = Euler(glm::clamp(pitch - turn.y, -85.f, 85.f), angles.y + turn.x, 0);
    }
    const Vec3 step(KeyAxis(input, KeyCode::A, KeyCode::D), KeyAxis(input, KeyCode::Q, KeyCode::E),
                    KeyAxis(input, KeyCode::S, KeyCode::W));
    // Only the yaw steers the step, so looking down does not push the walk into the floor.
    _cameraPose.position += Euler(0, angles.y, 0) * step * WalkingSpeed * elapsed;
}

} // namespace Engine

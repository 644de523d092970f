#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reactive/subject.h"
#include "engine/tasks/task.h"

#include <vector>

namespace Engine {

class Camera;

enum class ArAvailability { Unsupported, Supported };

/// A flat surface that the session has found: a pose whose up is the surface's normal, and an outline in the
/// surface's own x and z.
struct ArPlane {
    int id = 0;
    Pose pose;
    std::vector<Vec2> polygon;
    /// Whether a point of the surface, in the world, lies within the outline.
    bool Contains(Vec3 point) const;
};

struct ArPlanesChanged {
    std::vector<ArPlane> added, updated, removed;
};

/// Augmented reality, as `Service<ArSession>()`. The device here is simulated: a room with a floor, which is found
/// about a second after the session starts, and a camera that walks and looks as the simulated headset does (W A S D,
/// Q E, and the right mouse button). `AddPlane` finds another surface at once. A device without augmented reality
/// (`SystemInfo::HasAugmentedReality`) says so when asked, and finds nothing.
class ArSession final : public Object {
public:
    static constexpr float FloorFoundAfter = 1;
    /// The room, level and square to the world: its floor, at height 0, reaches from wall to wall across x, and from
    /// the wall before the camera to the one behind it along z. The floor that is found is all of it.
    static constexpr float RoomHalfWidth = 10, FrontWallZ = -8, BackWallZ = 6;
    /// Where the camera stands when a session starts: holding the floor before it and a body standing there in view.
    static Pose StartPose();

    ArSession();

    /// Answers on a later frame.
    Task<ArAvailability> CheckAvailability();
    bool IsRunning() const { return _running; }
    void Start();
    /// Forgets the planes.
    void Stop();

    std::span<const ArPlane> Planes() const { return _planes; }
    Observable<ArPlanesChanged> PlanesChanged() const { return _planesChanged; }
    /// Where the ray through a point of the screen, from the camera, meets the planes within their outlines, nearest
    /// first.
    std::vector<Pose> Raycast(Vec2 screenPoint, const Camera& camera) const;
    /// A square surface of that side, level at that height, before the camera.
    void AddPlane(float height, float side = 3);

    const Pose& CameraPose() const { return _cameraPose; }

private:
    void Step();
    void Find(ArPlane plane);

    bool _running = false;
    float _runningFor = 0;
    bool _floorFound = false;
    int _nextId = 1;
    Pose _cameraPose = StartPose();
    std::vector<ArPlane> _planes;
    Subject<ArPlanesChanged> _planesChanged;
    SerialDisposable _everyFrame;
};

} // namespace Engine

#pragma once

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace Engine {
class Camera;
}

namespace EventSystemHelpers {

namespace EventSystemDragProcessorExtensions {
/// Where the camera sees the hit. After a miss, that is the point of the ray at the distance of the last hit, which the
/// caller keeps; so a drag goes on beyond the edge of a canvas.
Vec2 ToScreenPosition(const RaycastHit& hit, const Node& raycastOrigin, const Camera& camera, float& lastDistance);
} // namespace EventSystemDragProcessorExtensions

/// Turns what a controller's ray hits into the position of a mouse, for an `EventSystemProcessor`.
class EventSystemProcessorControllerHelper {
public:
    EventSystemProcessorControllerHelper(Ref<Camera> camera, Ref<Node> raycastOrigin)
        : _camera(std::move(camera)), _raycastOrigin(std::move(raycastOrigin)) {}

    /// Once a frame.
    void Update(const RaycastHit& raycastHit, bool buttonPressed);
    Vec2 ToScreenPosition(const RaycastHit& raycastHit);

    /// The ray is on a canvas.
    bool UiFocused() const { return _uiFocused; }
    /// It has left one, and the button has been down ever since.
    bool Dragging() const { return _dragging; }
    Vec2 ScreenPosition() const { return _screenPosition; }

private:
    Ref<Camera> _camera;
    Ref<Node> _raycastOrigin;
    float _lastDistance = 0;
    bool _uiFocused = false, _dragging = false;
    Vec2 _screenPosition;
};

} // namespace EventSystemHelpers

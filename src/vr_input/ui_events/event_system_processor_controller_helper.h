#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/node.h"

namespace Engine {
class Camera;
}

namespace EventSystemHelpers {

namespace EventSystemDragProcessorExtensions {
/// Where the camera sees the hit. After a miss, that is the point of the ray at the distance of the last hit, which the
/// caller keeps; so a drag goes on beyond the edge of a canvas.
Engine::Vec2 ToScreenPosition(const Engine::RaycastHit& hit, const Engine::Node& raycastOrigin,
                              const Engine::Camera& camera, float& lastDistance);
} // namespace EventSystemDragProcessorExtensions

/// Turns what a controller's ray hits into the position of a mouse, for an `EventSystemProcessor`.
class EventSystemProcessorControllerHelper {
public:
    EventSystemProcessorControllerHelper(Engine::Ref<Engine::Camera> camera, Engine::Ref<Engine::Node> raycastOrigin)
        : _camera(std::move(camera)), _raycastOrigin(std::move(raycastOrigin)) {}

    /// Once a frame.
    void Update(const Engine::RaycastHit& raycastHit, bool buttonPressed);
    Engine::Vec2 ToScreenPosition(const Engine::RaycastHit& raycastHit);

    /// The ray is on a canvas.
    bool UiFocused() const { return _uiFocused; }
    /// It has left one, and the button has been down ever since.
    bool Dragging() const { return _dragging; }
    Engine::Vec2 ScreenPosition() const { return _screenPosition; }

private:
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::Node> _raycastOrigin;
    float _lastDistance = 0;
    bool _uiFocused = false, _dragging = false;
    Engine::Vec2 _screenPosition;
};

} // namespace EventSystemHelpers

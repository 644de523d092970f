#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Camera;
}

/// While it is on, casts the first finger against the surfaces that augmented reality has found, within their
/// outlines, each frame, and tells where it meets one, once for each new place; a finger that came down on a control
/// is the control's. A finger that met a surface so is the placement's, to the frame that lifts it: its tap is not
/// also one on the body. It sits on a node of the scene.
class ARPlaceOnTap final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Camera> arCamera;
    };
    explicit ARPlaceOnTap(Setup setup) : _setup(std::move(setup)) {}

    bool IsRaycastActive = false;
    Engine::Observable<Engine::Vec3> ObjectPlacementObservable() const { return _placed; }
    /// Whether the finger on the screen, or lifted in this frame, has met a surface while the cast was on.
    bool TouchPlaced() const { return _touchPlaced; }

private:
    void OnFrame() override;

    Setup _setup;
    std::optional<Engine::Vec3> _last;
    bool _touchPlaced = false, _touchOnControl = false;
    Engine::Subject<Engine::Vec3> _placed;
};

#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/pointer/vr_touch_controller.h"

namespace Engine {
class Renderer;
}

/// A hand's fingertip: tells what the trigger collider on its node touches, for as long as it is enabled.
class VrTouch final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Renderer> touchMesh; ///< On a child node.
    };
    explicit VrTouch(Setup setup);

    Engine::Ref<Engine::Renderer> TouchMesh() const { return _touchMesh; }
    ::VrTouchController& VrTouchController() { return _controller; }
    Engine::Ref<Views::ITouchable> Touchable() const { return _controller.Touchable(); }
    /// Later changes only.
    Engine::Observable<Engine::Ref<Views::ITouchable>> TouchableChanged() const {
        return _controller.TouchableChanged();
    }

private:
    void OnCreate() override;
    void OnEnable() override { _controller.SetEnabled(true); }
    void OnDisable() override { _controller.SetEnabled(false); }
    void OnFrame() override { _controller.Update(); }

    Engine::Ref<Engine::Renderer> _touchMesh;
    ::VrTouchController _controller;
};

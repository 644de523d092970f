#pragma once

#include "engine/devices/xr_state.h"
#include "engine/reactive/subject.h"
#include "vr_input/controllers/interactive_object_controller.h"

namespace Controllers {

class ControllerHelper;

/// The base of the controllers that a headset reports. In a hand it shows a model, from which it takes the start of the
/// ray and the place of the radial menu.
class OculusController : public InteractiveObjectController {
public:
    Engine::Ref<Controllers::ControllerHelper> ControllerHelper() const { return _helper; }
    /// Every frame, while the controller is enabled.
    Engine::Observable<> ControllerUpdated() const;

    // Each gives the first reading and then changes. All read as idle while the system's own menu has the input.
    Engine::Observable<bool> ButtonPressed(Engine::XrButton button) const;
    Engine::Observable<bool> ButtonTouched(Engine::XrButton button) const;
    Engine::Observable<bool> ButtonNearTouched(Engine::XrButton button) const;
    Engine::Observable<float> AxisPosition(float Engine::XrController::* axis) const;
    Engine::Observable<Engine::Vec2> AxisPosition(Engine::Vec2 Engine::XrController::* axis) const;

protected:
    explicit OculusController(const Setup& setup);
    /// Shares the source and the elements of another, and shows no model of its own.
    explicit OculusController(const InteractiveObjectController* wrapped) : InteractiveObjectController(wrapped) {}

    /// A button for a trigger, stick or touchpad to own.
    std::unique_ptr<InputElements::Button> MakeButton(const Engine::Observable<bool>& pressed) const;
    /// The state of one hand's controller; without a hand, the right one's.
    Engine::Observable<Engine::XrController> Readings(ControllerHandedness hand) const;

private:
    void LoadModel();

    Engine::Ref<Controllers::ControllerHelper> _helper;
};

} // namespace Controllers

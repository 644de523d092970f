/*
 * Presents a headset's side pad and back button as buttons, swipes and touch events. Direction
 * presses from the base class feed the swipe buttons, and Swipe merges those into one stream.
 * TouchpadUp joins the swipes with presses, and TouchpadTouched sets that against TouchpadDown to
 * give a single on and off state.
 */
#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/devices/oculus_controller.h"

namespace Controllers {

/// The touchpad and back button on the side of a headset. The pad reports its swipes as buttons.
class GearVrController final : public OculusController {
public:
    explicit GearVrController(const Setup& setup);

    SupportedControllers Type() const override { return SupportedControllers::GearVrController; }

    InputElements::Button& SwipeUp() const { return _swipeUp; }
    InputElements::Button& SwipeDown() const { return _swipeDown; }
    InputElements::Button& SwipeLeft() const { return _swipeLeft; }
    InputElements::Button& SwipeRight() const { return _swipeRight; }
    InputElements::Button& Back() const { return _back; }
    Engine::Observable<::Swipe> Swipe() const;

    // Passes the start of a touch only; the return to false is filtered out, as TouchpadUp decides
    // when a touch ends.
    Engine::Observable<> TouchpadDown() const { return ButtonTouched(Engine::XrButton::Touchpad).WhereIs(true); }
    /// A touch ends as a tap, which the pad reports as a press, or as a swipe.
    Engine::Observable<> TouchpadUp() const;
    Engine::Observable<bool> TouchpadTouched() const;
    Engine::Observable<Engine::Vec2> TouchpadPosition() const { return AxisPosition(&Engine::XrController::touchpad); }
    Engine::Observable<bool> DpadUpPressed() const { return ButtonPressed(Engine::XrButton::DpadUp); }
    Engine::Observable<bool> DpadDownPressed() const { return ButtonPressed(Engine::XrButton::DpadDown); }
    Engine::Observable<bool> DpadLeftPressed() const { return ButtonPressed(Engine::XrButton::DpadLeft); }
    Engine::Observable<bool> DpadRightPressed() const { return ButtonPressed(Engine::XrButton::DpadRight); }
    Engine::Observable<bool> BackPressed() const { return ButtonPressed(Engine::XrButton::Back); }

private:
    // These are set up after the base class, whose AddButton they need, and before the
    // constructor's body, which already uses the swipe buttons through TouchpadTouched.
    InputElements::Button& _swipeUp = AddButton(DpadUpPressed());
    InputElements::Button& _swipeDown = AddButton(DpadDownPressed());
    InputElements::Button& _swipeLeft = AddButton(DpadLeftPressed());
    InputElements::Button& _swipeRight = AddButton(DpadRightPressed());
    InputElements::Button& _back = AddButton(BackPressed());
};

} // namespace Controllers

/*
 * Binds the touchpad's press, touch and position streams to a radial menu. A touch opens the menu
 * and each new position updates one stored angle, which the press, release and long press then
 * use. Holding a press fills a progress ring, and a full ring sends the long click. The filling
 * lives in one serial slot, so clearing that slot stops it and resets the ring.
 */
#include "vr_ui/menus/radial/radial_menu_controller.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/graphics/image.h"
#include "vr_input/elements/touchpad.h"
#include "vr_ui/menus/radial/radial_menu.h"

using namespace Engine;

namespace RadialMenu {

RadialMenu& RadialMenuController::Menu() const {
    return _setup.menu ? *_setup.menu : *GetNode().Get<RadialMenu>();
}

void RadialMenuController::InitRadialMenu(const InputElements::Touchpad& touchpad, CompositeDisposable& disposable,
                                          const std::function<bool()>& condition) {
    ResetProgress();
    // Ending the binding also stops a ring that is still filling. The reference is checked because
    // the binding may end after the controller is gone.
    const Subscription binding([self = Ref(this)] {
        if (self) self->_filling.Clear();
    });
    const auto bind = [&](const Observable<>& event, std::function<void()> action) {
        binding.Add(event.Where(condition).Subscribe(std::move(action)));
    };
    if (const auto* press = touchpad.Press()) {
        bind(press->OnButtonDown(), [this] { Menu().ClickButton(_currentAngle); });
        bind(press->OnButtonUp(), [this] { Menu().UnClickButton(_currentAngle); });
        // Relies on the button-down handler having run, since `HasLongPress` looks at the press
        // which that handler recorded.
        bind(press->OnHoldStarted(), [this, press] {
            if (Menu().HasLongPress()) StartLongPress(press->OnHoldCompleted());
        });
    }
    if (const auto* touch = touchpad.Touch()) {
        bind(touch->OnButtonDown(), [this, &touchpad] { DoTouchpadTouched(touchpad.Value().Value()); });
        bind(touch->OnButtonUp(), [this] { DoTouchpadUntouched(); });
    }
    bind(touchpad.Value().SelectUnit(), [this, &touchpad] {
        if (_touchpadTouched) DoChangeAngle(CalculateAngle(touchpad.Value().Value()));
    });
    binding.AddTo(disposable).AddTo(Disposable());
}

float RadialMenuController::CalculateAngle(Vec2 touchPos) {
    // `atan2(x, y)` is 0 for up and 90 for right. Left is -90, so |-90 - 270| = 360, which wraps
    // to 0; down is 180, giving 90. The difference lies between -450 and -90, so the result is at
    // least 0 and below 360.
    return std::fmod(std::abs(std::atan2(touchPos.x, touchPos.y) * 57.29578f - 270), 360.f);
}

void RadialMenuController::DoTouchpadTouched(Vec2 touchPos) {
    _touchpadTouched = true;
    // A press that was reported before its touch, or released after it, has left a sector that only counts as hovered.
    Menu().StopTouching();
    Menu().ShowMenu();
    DoChangeAngle(CalculateAngle(touchPos));
}

void RadialMenuController::DoTouchpadUntouched() {
    _touchpadTouched = false;
    Menu().StopTouching();
    Menu().HideMenu(false);
}

void RadialMenuController::DoChangeAngle(float angle) {
    _currentAngle = angle;
    Menu().HoverButton(angle);
}

void RadialMenuController::StartLongPress(const Observable<>& released) {
    // Comes before the ring is shown, because clearing an earlier filling resets and hides that
    // same ring.
    _filling.Clear();
    _setup.progressBar->GetNode().SetActive(true);
    const Subscription filling = EveryFrame(Phase::PhysicsStep).TakeUntil(released).Subscribe([this] {
        Ui::Image& bar = *_setup.progressBar;
        // Adds the step's time in seconds, so a full ring takes about one second.
        bar.SetFillAmount(bar.FillAmount() + Time::Delta());
        if (bar.FillAmount() < 1) return;
        // The button went through a short click when it was pressed; this is a second click,
        // marked as long.
        Menu().LongClickButton(_currentAngle);
        _filling.Clear();
    });
    filling.Add(Subscription([self = Ref(this)] {
        if (self) self->ResetProgress();
    }));
    _filling = filling;
}

void RadialMenuController::ResetProgress() {
    if (!_setup.progressBar) return;
    _setup.progressBar->SetFillAmount(0);
    _setup.progressBar->GetNode().SetActive(false);
}

} // namespace RadialMenu

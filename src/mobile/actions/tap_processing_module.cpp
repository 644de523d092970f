/*
 * Watches for changes of the pressed state: a press stores its place and time, and a release is
 * measured against them and the previous release to signal a tap, a double tap, both or neither.
 */
#include "mobile/actions/tap_processing_module.h"

using namespace Engine;

namespace Mobile::Actions::Interaction {

TapProcessingModule::TapProcessingModule(Setup setup)
    : _setup(std::move(setup)), _lastTouchBeganTime(Time::Now()), _lastTouchReleasedTime(Time::Now()) {}

void TapProcessingModule::Update() {
    const bool pressed = _setup.pressed();
    if (pressed == _lastTouchState) return;
    _lastTouchState = pressed;
    const Instant now = Time::Now();
    const Vec2 position = _setup.position();
    if (pressed) {
        _lastTapPosition = position;
        _lastTouchBeganTime = now;
        return;
    }
    // Both the tap and the double tap belong to a control if the press began over one.
    const bool overControl = _setup.overControl(_lastTapPosition);
    // With the default settings, a press of 0.05 s is a tap and one of 0.1 s is not.
    if (now - _lastTouchBeganTime < _setup.settings.SingleTapTime && !overControl) _tapped.OnNext();
    if (now - _lastTouchReleasedTime < _setup.settings.DoubleTapTime &&
        glm::distance(_touchPosition, position) < DoubleTapDistance && !overControl)
        _doubleTapped.OnNext();
    // Stored only after the comparison, which needs the previous release.
    _lastTouchReleasedTime = now;
    _touchPosition = position;
}

} // namespace Mobile::Actions::Interaction

/*
 * Recolours the plane whenever a gaze, touch or hold begins or ends. Each handler passes the three
 * counts to SetVisual, which replaces the running tween with one for the new state.
 */
#include "anatomy/slicing/slice_plane.h"

#include "engine/render/mesh_renderer.h"

using namespace Engine;

namespace Views {
namespace {

// The count is unsigned, so taking one from zero would wrap to the largest value.
unsigned OneFewer(unsigned count) {
    return count > 0 ? count - 1 : 0;
}

} // namespace

SlicePlane::SlicePlane(Setup setup)
    : _look{setup.meshRenderer, setup.meshRenderer->SharedMaterial()->Color(), setup.highlightColor, AnimationTime} {}

void SlicePlane::OnHoldStarted() {
    // The base class goes first, so that the counts are read after it has handled the hold.
    ThrowableObject::OnHoldStarted();
    SetVisual(GazeCount(), TouchCount(), GrabCount());
}

void SlicePlane::OnHoldCompleted() {
    ThrowableObject::OnHoldCompleted();
    SetVisual(GazeCount(), TouchCount(), GrabCount());
}

// The argument is taken as the count before this gaze, so 0 becomes 1.
void SlicePlane::OnGazeOn(unsigned gazeCount) {
    SetVisual(gazeCount + 1, TouchCount(), GrabCount());
}

void SlicePlane::OnGazeOff(unsigned gazeCount) {
    SetVisual(OneFewer(gazeCount), TouchCount(), GrabCount());
}

void SlicePlane::OnTouchOn(unsigned touchCount) {
    SetVisual(GazeCount(), touchCount + 1, GrabCount());
}

void SlicePlane::OnTouchOff(unsigned touchCount) {
    SetVisual(GazeCount(), OneFewer(touchCount), GrabCount());
}

void SlicePlane::SetVisual(unsigned gazeCount, unsigned touchCount, unsigned grabCount) {
    // Ends the old tween first, so that two do not drive the colour at once.
    _colorTweener.Kill();
    _colorTweener = _look.TweenFor(gazeCount, touchCount, grabCount);
}

} // namespace Views

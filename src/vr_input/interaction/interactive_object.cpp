/*
 * Turns calls that report pointing, touching, holding, picking, selecting and throwing into
 * counts, flags and events. For gaze and touch, the derived class's hooks run first, then the
 * count changes, then subscribers hear the new count. The other operations announce first and then
 * change whatever state they have. Events raised before the first subscription request are not
 * replayed, because no stream exists until then, but counts and flags are kept regardless.
 */
#include "vr_input/interaction/interactive_object.h"

using namespace Engine;

namespace Views {

// Defined here so that the header needs only its name. One request creates the whole set.
struct InteractiveObject::Streams {
    Subject<unsigned> gazeOn, gazeOff, touchOn, touchOff;
    Subject<> holdStarted, holdCompleted, select, deselect, pick, returned, drop;
    Subject<OnThrowEventArgs> thrown;
};

// Constructor and destructor are defaulted here because the `unique_ptr` needs `Streams` to be
// complete in order to delete it.
InteractiveObject::InteractiveObject() = default;
InteractiveObject::~InteractiveObject() = default;

const TransformContainer& InteractiveObject::OriginalTransform() {
    // A first call after the object has moved records the moved placement as its home, so call
    // `ReSetOriginalTransform` before moving it if that matters.
    if (!_originalTransform) ReSetOriginalTransform();
    return *_originalTransform;
}

void InteractiveObject::ReSetOriginalTransform() {
    _originalTransform = TransformContainer::Of(GetNode());
}

// With two pointers arriving in turn, the hooks get 0 and then 1, `OnGazeOnFirst` runs only for
// the former, and the stream gives 1 and then 2.
void InteractiveObject::OnGazeOn() {
    OnGazeOn(_gazeCount);
    if (_gazeCount == 0) OnGazeOnFirst();
    const unsigned count = ++_gazeCount;
    if (_streams) _streams->gazeOn.OnNext(count);
}

void InteractiveObject::OnGazeOff() {
    OnGazeOff(_gazeCount);
    if (_gazeCount == 1) OnGazeOffLast();
    // The count is unsigned, so an unmatched off must stop at zero instead of wrapping round.
    const unsigned count = _gazeCount > 0 ? --_gazeCount : 0;
    if (_streams) _streams->gazeOff.OnNext(count);
}

void InteractiveObject::OnTouchOn() {
    OnTouchOn(_touchCount);
    if (_touchCount == 0) OnTouchOnFirst();
    const unsigned count = ++_touchCount;
    if (_streams) _streams->touchOn.OnNext(count);
}

void InteractiveObject::OnTouchOff() {
    OnTouchOff(_touchCount);
    if (_touchCount == 1) OnTouchOffLast();
    const unsigned count = _touchCount > 0 ? --_touchCount : 0;
    if (_streams) _streams->touchOff.OnNext(count);
}

void InteractiveObject::OnSelect() {
    if (_streams) _streams->select.OnNext();
    _isSelected = true;
}

void InteractiveObject::OnDeselect() {
    if (_streams) _streams->deselect.OnNext();
    _isSelected = false;
}

void InteractiveObject::OnHoldStarted() {
    // When a second hand takes hold, handlers still read a `GrabCount` of 1.
    if (_streams) _streams->holdStarted.OnNext();
    ++_grabCount;
}

void InteractiveObject::OnHoldCompleted() {
    if (_streams) _streams->holdCompleted.OnNext();
    if (_grabCount > 0) --_grabCount;
}

void InteractiveObject::OnPick() {
    if (_streams) _streams->pick.OnNext();
    _isPicked = true;
}

void InteractiveObject::OnReturn(Seconds) {
    if (_streams) _streams->returned.OnNext();
    _isPicked = false;
}

// Leaves the grab count alone: only `OnHoldCompleted` lowers it.
void InteractiveObject::OnThrow(Vec3 angularVelocity, Vec3 velocity) {
    if (_streams) _streams->thrown.OnNext({angularVelocity, velocity});
}

void InteractiveObject::OnDrop() {
    if (_streams) _streams->drop.OnNext();
}

void InteractiveObject::Dispose() {
    // Counts and flags survive this, and a later request for an observable makes a fresh set of
    // streams.
    _streams.reset();
    Disposable().Dispose();
}

InteractiveObject::Streams& InteractiveObject::GetStreams() {
    if (!_streams) _streams = std::make_unique<Streams>();
    return *_streams;
}

Observable<unsigned> InteractiveObject::OnGazeOnAsObservable() {
    return GetStreams().gazeOn;
}

Observable<unsigned> InteractiveObject::OnGazeOffAsObservable() {
    return GetStreams().gazeOff;
}

Observable<unsigned> InteractiveObject::OnTouchOnAsObservable() {
    return GetStreams().touchOn;
}

Observable<unsigned> InteractiveObject::OnTouchOffAsObservable() {
    return GetStreams().touchOff;
}

Observable<> InteractiveObject::OnGazeOnFirstAsObservable() {
    // The on stream carries the count after the rise, so 1 means that it came from zero.
    return GetStreams().gazeOn.WhereIs(1);
}

Observable<> InteractiveObject::OnGazeOffLastAsObservable() {
    return GetStreams().gazeOff.WhereIs(0);
}

Observable<> InteractiveObject::OnTouchOnFirstAsObservable() {
    return GetStreams().touchOn.WhereIs(1);
}

Observable<> InteractiveObject::OnTouchOffLastAsObservable() {
    return GetStreams().touchOff.WhereIs(0);
}

Observable<> InteractiveObject::OnHoldStartedAsObservable() {
    return GetStreams().holdStarted;
}

Observable<> InteractiveObject::OnHoldCompletedAsObservable() {
    return GetStreams().holdCompleted;
}

Observable<> InteractiveObject::OnSelectAsObservable() {
    return GetStreams().select;
}

Observable<> InteractiveObject::OnDeselectAsObservable() {
    return GetStreams().deselect;
}

Observable<> InteractiveObject::OnPickAsObservable() {
    return GetStreams().pick;
}

Observable<> InteractiveObject::OnReturnAsObservable() {
    return GetStreams().returned;
}

Observable<OnThrowEventArgs> InteractiveObject::OnThrowAsObservable() {
    return GetStreams().thrown;
}

Observable<> InteractiveObject::OnDropAsObservable() {
    return GetStreams().drop;
}

} // namespace Views

/*
 * Derives hold and click events from a trigger's travel, the first through state kept in
 * `_holding`, the second worked out for each subscriber.
 */
#include "vr_input/elements/trigger.h"

#include "vr_input/elements/input_rx.h"

using namespace Engine;

namespace InputElements {

Trigger::Trigger(const Observable<float>& axis, const TriggerSettings& settings, std::unique_ptr<Button> press, Axes id)
    : Axis1D(axis, id), _settings(settings), _press(std::move(press)) {
    _watch = Value().Subscribe([this](float travel) { Moved(travel); });
}

Trigger::Trigger(Axes id, const TriggerSettings& settings)
    : Trigger(InputRx::GetAxisAsObservable(id), settings, nullptr, id) {}

Observable<> Trigger::OnClick() const {
    // Fires on reaching the threshold, not for staying there: with a threshold of 1, travel of
    // 0.8, 1, 0.9, 1 clicks twice.
    return Value().Select([this] { return IsPressed(); }).DistinctUntilChanged().WhereIs(true);
}

void Trigger::SetEnabled(bool enabled) {
    Axis1D::SetEnabled(enabled);
    if (_press) _press->SetEnabled(enabled);
}

void Trigger::Moved(float travel) {
    // Two thresholds can steady a wavering finger: with 0.6 to start and 0.4 to complete, 0.5
    // continues a hold but does not begin one.
    const bool holding = travel >= (_holding ? HoldCompletedThreshold() : HoldStartedThreshold());
    if (std::exchange(_holding, holding) != holding) (holding ? _onHoldStarted : _onHoldCompleted).OnNext();
}

} // namespace InputElements

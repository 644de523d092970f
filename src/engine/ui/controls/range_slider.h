#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/controls/track.h"

namespace Engine::Ui {

struct ValueRange {
    float low = 0, high = 1;
    bool operator==(const ValueRange&) const = default;
};

/// A low and a high value between two limits. A press takes the nearer handle, which cannot pass the other.
class RangeSlider final : public Track {
public:
    struct Setup {
        Ref<Graphic> targetGraphic;
        Ref<RectTransform> lowHandle, highHandle, fill;
        SliderDirection direction = SliderDirection::LeftToRight;
        ValueRange limits, values;
        bool wholeNumbers = false;
    };
    explicit RangeSlider(Setup setup);

    ValueRange Values() const { return _setup.values; }
    /// Clamped to the limits.
    void SetValues(ValueRange values, Notify notify = Notify::Yes);
    ValueRange Limits() const { return _setup.limits; }
    void SetLimits(ValueRange limits, Notify notify = Notify::Yes);
    /// Changes only.
    Observable<ValueRange> ValueChanged() const { return _valueChanged; }

private:
    void DragTo(float fraction, bool begins) override;
    void Show();

    Setup _setup;
    Subject<ValueRange> _valueChanged;
    bool _draggingLow = false;
};

} // namespace Engine::Ui

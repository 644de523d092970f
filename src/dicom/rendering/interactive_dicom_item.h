#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/interaction/grabable_interactive_item.h"

/// A grabbable item that drives the window of the rendered volume on its own node. No scene uses it.
class InteractiveDicomItem final : public Views::GrabableInteractiveItem {
public:
    using GrabableInteractiveItem::GrabableInteractiveItem;

    /// Whatever lies above this share of the range is shown.
    Engine::ReactiveProperty<float>& MinVisibleValue() { return _minVisibleValue; }

private:
    void OnFirstFrame() override;

    Engine::ReactiveProperty<float> _minVisibleValue;
};

#pragma once

#include "foundation/lifetime/disposable_class.h"

namespace VR::Models {

/// The switches of the headset scene's interface. The main menu's presenter owns it; anyone may set them.
class ReactiveUiModel final : public DisposableClass {
public:
    /// The trigger hides the item that is pointed at.
    ReactiveProperty<bool>& HideEnabled() { return _hideEnabled; }
    /// The trigger highlights the item that is pointed at.
    ReactiveProperty<bool>& HighlightEnabled() { return _highlightEnabled; }
    ReactiveProperty<bool>& PuzzleTestEnabled() { return _testEnabled; }
    ReactiveProperty<bool>& MultiChooseTestEnabled() { return _multiChooseTestEnabled; }
    ReactiveProperty<bool>& BackgroundToggleEnabled() { return _backgroundToggleEnabled; }
    ReactiveProperty<bool>& SearchWindowEnabled() { return _searchWindowEnabled; }
    ReactiveProperty<bool>& LabelsDisabled() { return _labelsDisabled; }
    /// Whether items may be handled. The only switch that starts on.
    ReactiveProperty<bool>& InteractionEnabled() { return _interactionEnabled; }

private:
    void OnDispose() override;

    ReactiveProperty<bool> _hideEnabled, _highlightEnabled, _testEnabled, _multiChooseTestEnabled,
        _backgroundToggleEnabled, _searchWindowEnabled, _labelsDisabled, _interactionEnabled{true};
};

/// Implemented by the component that owns the scene's `ReactiveUiModel`.
class IUiModelSource {
public:
    virtual ~IUiModelSource() = default;
    virtual ReactiveUiModel& UiModel() = 0;
};

/// Empty in a scene without a main menu.
Ref<ReactiveUiModel> FindUiModel();

} // namespace VR::Models

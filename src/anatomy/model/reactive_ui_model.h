#pragma once

#include "engine/reactive/subject.h"
#include "foundation/lifetime/disposable_class.h"

namespace VR::Models {

/// The switches of the headset scene's interface. The main menu's presenter owns it; anyone may set them.
class ReactiveUiModel final : public DisposableClass {
public:
    /// The trigger hides the item that is pointed at.
    Engine::ReactiveProperty<bool>& HideEnabled() { return _hideEnabled; }
    /// The trigger highlights the item that is pointed at.
    Engine::ReactiveProperty<bool>& HighlightEnabled() { return _highlightEnabled; }
    Engine::ReactiveProperty<bool>& PuzzleTestEnabled() { return _testEnabled; }
    Engine::ReactiveProperty<bool>& MultiChooseTestEnabled() { return _multiChooseTestEnabled; }
    Engine::ReactiveProperty<bool>& BackgroundToggleEnabled() { return _backgroundToggleEnabled; }
    Engine::ReactiveProperty<bool>& SearchWindowEnabled() { return _searchWindowEnabled; }
    Engine::ReactiveProperty<bool>& LabelsDisabled() { return _labelsDisabled; }
    /// Whether items may be handled. The only switch that starts on.
    Engine::ReactiveProperty<bool>& InteractionEnabled() { return _interactionEnabled; }

private:
    void OnDispose() override;

    Engine::ReactiveProperty<bool> _hideEnabled, _highlightEnabled, _testEnabled, _multiChooseTestEnabled,
        _backgroundToggleEnabled, _searchWindowEnabled, _labelsDisabled, _interactionEnabled{true};
};

/// Implemented by the component that owns the scene's `ReactiveUiModel`.
class IUiModelSource {
public:
    virtual ~IUiModelSource() = default;
    virtual ReactiveUiModel& UiModel() = 0;
};

/// Empty in a scene without a main menu.
Engine::Ref<ReactiveUiModel> FindUiModel();

} // namespace VR::Models

/*
 * Ends the flags when the UI model is disposed of, and finds that model through a source in the
 * scene.
 */
#include "anatomy/model/reactive_ui_model.h"

#include "engine/engine.h"

using namespace Engine;

namespace VR::Models {

void ReactiveUiModel::OnDispose() {
    for (auto* flag : {&_hideEnabled, &_highlightEnabled, &_testEnabled, &_multiChooseTestEnabled,
                       &_backgroundToggleEnabled, &_searchWindowEnabled, &_labelsDisabled, &_interactionEnabled})
        flag->Dispose();
}

// Inactive sources count too. Null if there is none.
Ref<ReactiveUiModel> FindUiModel() {
    const auto source = Find<IUiModelSource>(Inactive::Include);
    return source ? &source->UiModel() : nullptr;
}

} // namespace VR::Models

#pragma once

#include "anatomy/model/reactive_ui_model.h"

namespace Testing {

/// Sets a switch of the scene's interface; a scene without a main menu has none.
inline void SetUiFlag(Engine::ReactiveProperty<bool>& (VR::Models::ReactiveUiModel::*flag)(), bool value) {
    if (const auto model = VR::Models::FindUiModel()) ((*model).*flag)().SetValue(value);
}

} // namespace Testing

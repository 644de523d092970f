#pragma once

#include "engine/ui/controls/selectable.h"

#include <ranges>

namespace Utilities::WidgetExtensions {

/// For a sequence of `Ref`s to any kind of `Ui::Selectable`.
template <std::ranges::input_range Selectables>
void SetInteractable(Selectables&& selectables, bool value) {
    for (const auto& selectable : selectables) selectable->SetInteractable(value);
}

} // namespace Utilities::WidgetExtensions

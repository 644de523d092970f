#pragma once

#include "engine/engine.h"
#include "engine/ui/controls/selectable.h"

namespace UI::Utilities {

using SelectionState = Ui::SelectionState;

namespace SelectableExtensions {
inline SelectionState GetCurrentSelectionState(const Ui::Selectable& selectable) {
    return selectable.CurrentSelectionState();
}
} // namespace SelectableExtensions

} // namespace UI::Utilities

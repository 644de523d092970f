/*
 * Gives widgets one free function through which they read a control's selection state, without
 * keeping any state themselves.
 */
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/controls/selectable.h"

namespace UI::Utilities {

using SelectionState = Engine::Ui::SelectionState;

namespace SelectableExtensions {
inline SelectionState GetCurrentSelectionState(const Engine::Ui::Selectable& selectable) {
    return selectable.CurrentSelectionState();
}
} // namespace SelectableExtensions

} // namespace UI::Utilities

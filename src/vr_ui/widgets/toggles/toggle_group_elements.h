#pragma once

#include "vr_input/interaction/contracts.h"

namespace Tools::InteractiveObjects {

/// A radio group of selectable objects.
class ToggleGroupElements final : public Engine::Component {
public:
    const std::vector<Engine::Ref<Views::ISelectable>>& ElementsToToggle() const { return _elements; }

    void RegisterElement(const Engine::Ref<Views::ISelectable>& member);
    void UnRegisterElement(const Engine::Ref<Views::ISelectable>& member);
    void DeselectAllElements();

private:
    std::vector<Engine::Ref<Views::ISelectable>> _elements;
};

namespace ToggleGroupExtensions {
/// Deselects those of the other members that are selected.
void OnToggleElementSelected(const Engine::Ref<Views::ISelectable>& member, const ToggleGroupElements& group);
} // namespace ToggleGroupExtensions

} // namespace Tools::InteractiveObjects

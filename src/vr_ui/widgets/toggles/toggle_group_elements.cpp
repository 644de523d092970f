/*
 * Keeps a list of selectable members and deselects them, either all together or all but the one
 * just selected. Both loops run over a copy, because a member's OnDeselect may register or
 * unregister elements and so invalidate iterators into the list.
 */
#include "vr_ui/widgets/toggles/toggle_group_elements.h"

#include "engine/engine.h"

using namespace Engine;

namespace Tools::InteractiveObjects {

void ToggleGroupElements::RegisterElement(const Ref<Views::ISelectable>& member) {
    // A duplicate is refused with a warning, so each member is held once and one erase removes it.
    if (std::ranges::count(_elements, member) > 0) return Log::Warning(" already in {} Toggle Group", GetNode().Name());
    _elements.push_back(member);
}

void ToggleGroupElements::UnRegisterElement(const Ref<Views::ISelectable>& member) {
    if (std::erase(_elements, member) == 0) Log::Warning(" is not in {} Toggle Group", GetNode().Name());
}

void ToggleGroupElements::DeselectAllElements() {
    for (const Ref<Views::ISelectable>& member : std::vector(_elements))
        if (member) member->OnDeselect();
}

void ToggleGroupExtensions::OnToggleElementSelected(const Ref<Views::ISelectable>& member,
                                                    const ToggleGroupElements& group) {
    for (const Ref<Views::ISelectable>& other : std::vector(group.ElementsToToggle()))
        if (other && other != member && other->IsSelected()) other->OnDeselect();
}

} // namespace Tools::InteractiveObjects

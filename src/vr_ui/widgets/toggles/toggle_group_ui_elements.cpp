/*
 * Adds members to a menu radio group at most once and detoggles those that were not chosen.
 * Deselecting the whole group takes the same path as choosing one member, only with no member
 * given.
 */
#include "vr_ui/widgets/toggles/toggle_group_ui_elements.h"

#include "engine/engine.h"

using namespace Engine;

namespace Views::UI {

void ToggleGroupUiElements::RegisterElement(const Ref<IToggleGroupable>& member) {
    // Dead members are dropped only here, so the list can hold some until the next registration.
    std::erase_if(_elements, [](const Ref<IToggleGroupable>& element) { return !element; });
    if (std::ranges::count(_elements, member) > 0)
        return Log::Warning("{} already in {} Toggle Group", member->Name(), GetNode().Name());
    _elements.push_back(member);
}

void ToggleGroupUiElements::UnRegisterElement(const Ref<IToggleGroupable>& member) {
    if (std::erase(_elements, member) == 0)
        Log::Warning("{} is not in {} Toggle Group", member->Name(), GetNode().Name());
}

void ToggleGroupUiElements::DeselectAllElements() {
    // An empty reference equals no live element, so each live member is detoggled.
    ToggleGroupExtensions::OnToggleElementSelected({}, this);
}

void ToggleGroupExtensions::OnToggleElementSelected(const Ref<IToggleGroupable>& member,
                                                    const Ref<ToggleGroupUiElements>& group) {
    if (!group) return;
    // Runs over a copy, so an OnDetoggle that registers or unregisters members cannot invalidate
    // the loop.
    for (const Ref<IToggleGroupable>& other : std::vector(group->ElementsToToggle()))
        if (other && other != member) other->OnDetoggle();
}

} // namespace Views::UI

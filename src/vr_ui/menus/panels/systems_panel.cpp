/*
 * Switches the menu's system entries as a group: it takes their toggle group off, except on the
 * senzoric ones, and shows or hides their fade and highlight keys through one shared helper.
 */
#include "vr_ui/menus/panels/systems_panel.h"

#include "vr_ui/menus/entries/interactive_system_ui_component.h"

using namespace Engine;

namespace Views::UI {
namespace {

void Offer(const Ref<InteractiveMenuToggle>& key, const InteractiveSystemUiComponent& entry, bool offered) {
    if (!key) return;
    // Released before it is hidden, so that a withdrawn key does not stay clicked out of sight.
    if (!offered) key->SetClicked(false);
    key->SetActive(offered && entry.IsOn());
}

} // namespace

void SystemsPanel::DisableToggleGroup() {
    for (const auto& entry : _systemUiComponents)
        if (!entry->IsSenzoric()) entry->SetToggleGroup({});
}

void SystemsPanel::SetFadeToggleButton(bool val) {
    for (const auto& entry : _systemUiComponents) Offer(entry->Fade(), *entry, val);
}

void SystemsPanel::SetHighlightToggleButton(bool val) {
    for (const auto& entry : _systemUiComponents) Offer(entry->Highlight(), *entry, val);
}

} // namespace Views::UI

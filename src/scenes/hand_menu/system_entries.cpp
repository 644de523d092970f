#include "scenes/hand_menu/system_entries.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "engine/scene/world.h"
#include "scenes/hand_menu/line_icons.h"
#include "scenes/hand_menu/menu_grid.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/panels/systems_panel.h"
#include "vr_ui/widgets/base/interactive_ui_element_reference.h"

using namespace Engine;

namespace Scenes {
namespace {

using Database::SystemType;
using Utils::AudioFiles;
using Views::UI::InteractiveSystemUiComponent;

constexpr float SmallKeyWidth = 50, EffectKeyWidth = 58, SmallGap = 3, CaptionSize = 20;

/// Beside the entry's own key and not on it, so that a hand never touches both. It starts hidden.
Node& SideColumn(Node& cell, std::string name, float width = SmallKeyWidth) {
    return Kit::Column(cell, std::move(name), {.size = {width, 0}, .spacing = SmallGap}).SetActive(false);
}

/// Fading and glowing are never offered together, since they come with two tools of which one is on at a time; so each
/// has the column's height, and room for its word.
Kit::KeyLook EffectKey(std::string icon, const char* caption) {
    return {.icon = std::move(icon),
            .caption = caption,
            .shape = Kit::KeyShape::Tile,
            .size = {EffectKeyWidth, MenuGrid::EntrySize.y},
            .flex = 1};
}

Kit::KeyLook SmallKey(std::string icon, AudioFiles sound = AudioFiles::Beep2) {
    return {.icon = std::move(icon),
            .shape = Kit::KeyShape::Compact,
            .size = {SmallKeyWidth, (MenuGrid::EntrySize.y - SmallGap) / 2},
            .flex = 1,
            .sound = sound};
}

InteractiveSystemUiComponent& AddEntry(Node& grid, const SystemIcon& look, Views::UI::ToggleGroupUiElements& models) {
    const std::string name = ToString(look.system);
    Node& cell = Kit::Row(grid, name + " entry", {.spacing = SmallGap});
    const Kit::KeyParts key(cell, name,
                            {.icon = "image",
                             .caption = "Menu_" + name,
                             .shape = Kit::KeyShape::Entry,
                             .size = {0, MenuGrid::EntrySize.y},
                             .flex = 1,
                             .sound = AudioFiles::LayerSelect});
    const auto& icons = Service<LineIcons>();
    key.icon->SetSprite(icons.Get(look.icon));
    key.caption->SetFontSize(CaptionSize);

    Node &effects = SideColumn(cell, "Effects", EffectKeyWidth), &levels = SideColumn(cell, "Levels");
    cell.ChildrenChanged()
        .Subscribe([&cell, &effects, &levels, key] {
            // A hidden entry gives up its cell, and the caption needs the icon's room when both columns show.
            cell.SetActive(key.edge->GetNode().IsActiveSelf());
            key.icon->GetNode().SetActive(!effects.IsActiveSelf() || !levels.IsActiveSelf());
        })
        .AddTo(key.icon->Disposable());

    // The small models all stand in one place, so only one is on at a time.
    const bool model = Database::AnatomyDatabaseHelpers::IsMicroanatomySystem(look.system);
    auto& entry = key.Add<InteractiveSystemUiComponent>(
        key.ToggleSetup({.group = model ? &models : nullptr}),
        InteractiveSystemUiComponent::Entry{
            .systemType = look.system,
            .isSenzoric = model,
            .femaleIcon = look.femaleIcon ? icons.Get(look.femaleIcon) : Ui::Sprite(),
            .levelPanel = levels,
            .levelPlus = Kit::MenuButton(levels, "Plus", SmallKey("add", AudioFiles::LayerPlus)),
            .levelMinus = Kit::MenuButton(levels, "Minus", SmallKey("remove", AudioFiles::LayerMinus)),
            .fade = Kit::MenuToggle(effects, "Fade", EffectKey("opacity", "Menu_FadeSystem")),
            .highlight = Kit::MenuToggle(effects, "Glow", EffectKey("highlight", "Menu_GlowSystem"))});
    // The words need the whole width of so narrow a key.
    for (const auto& key : effects.GetAllInChildren<Views::UI::InteractiveMenuToggle>(Inactive::Include))
        key->GetNode().Get<Ui::LinearLayout>()->SetPadding({2, 2, 12, 4});
    cell.Add<Views::UI::InteractiveUiElementReference>(entry);
    return entry;
}

} // namespace

InteractiveSystemUiComponent& AddSystemEntry(Node& grid, SystemType system) {
    const auto look = std::ranges::find(SystemIcons, system, &SystemIcon::system);
    if (look == std::end(SystemIcons)) throw std::out_of_range("no entry for the system");
    return AddEntry(grid, *look, grid.GetOrAdd<Views::UI::ToggleGroupUiElements>());
}

Views::UI::SystemsPanel& AddSystemsPanel(Node& parent) {
    Node& grid = MenuGrid::Add(parent, "Systems", 2, MenuGrid::EntrySize).GetNode();
    auto& models = Kit::ToggleGroup(grid);
    Views::UI::SystemsPanel::Entries entries;
    for (const SystemIcon& look : SystemIcons) entries.push_back(AddEntry(grid, look, models));
    return grid.Add<Views::UI::SystemsPanel>(std::move(entries));
}

} // namespace Scenes

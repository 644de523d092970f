/*
 * Builds the radial menu as a tree of UI nodes: a round dial with a progress ring, two captions, a
 * middle icon and two keys on a circle. The key helper makes each key with its image, button and
 * data. The main function places the parts, then hands them to the menu and its controller, both
 * of which sit on the root, the node it returns.
 */
#include "scenes/rig/radial_menu.h"

#include "engine/text/font.h"
#include "engine/ui/ui.h"
#include "foundation/audio/audio_container.h"
#include "scenes/kit/panels.h"
#include "vr_ui/menus/radial/radial_button_icon.h"
#include "vr_ui/menus/radial/radial_menu.h"
#include "vr_ui/menus/radial/radial_menu_controller.h"
#include "vr_ui/widgets/buttons/interactive_menu_icon.h"
#include "vr_ui/widgets/feedback/press_sound.h"

using namespace Engine;

namespace Scenes {
namespace {

// In dial units. A key reaches 128 + 36 = 164 from the middle, which keeps it inside the dial's
// radius of 190 and clear of the 10-unit progress ring, whose inner edge is at 180.
constexpr float Diameter = 380, KeySize = 72, KeyOffset = 128;
// The 380 units of the dial come to about 0.114 m across.
constexpr float MetresPerUnit = 0.0003f;

Node& AddBox(Node& parent, std::string name, Vec2 size, Vec2 position = {}) {
    return Ui::AddRect(parent, std::move(name), {.size = size, .position = position});
}

/// Each key waits in the middle, in a place of its own that flies out to its sector when the menu opens.
Node& AddKey(Node& keys, const std::string& name, RadialMenu::RadialButtonIcon::Setup data) {
    // The -90 degrees undo the +90 of the "Keys" node, so that a key lies flat on the dial
    // although its circle is reckoned in x and z.
    Node& place = AddBox(keys, name + " place", Vec2(KeySize)).SetLocalEulerAngles({-90, 0, 0});
    place.Add<Views::UI::InteractiveMenuIcon>().SetSynced(false);
    Node& key = AddBox(place, name, Vec2(KeySize));
    key.Add<Ui::Image>({.color = Theme::AccentDeep, .radius = KeySize});
    AddBox(key, "Icon", Vec2(KeySize * 0.6f)).Add<Ui::Image>({.sprite = Icon(data.middleIcon)});
    auto& button = key.Add<Ui::Button>({});
    // Without an audio container the key is built all the same, but silent.
    if (const auto sounds = Utils::AudioContainer::Instance())
        key.Add<UI::ButtonPressSound>(button, sounds->Clip(Utils::AudioFiles::Beep2));
    // The data is moved only here, as the icon above still reads it. Moving it sooner could leave
    // that icon without its name.
    key.Add<RadialMenu::RadialButtonIcon>(std::move(data));
    return key;
}

} // namespace

Node& AddRadialMenu(Node& holder) {
    // Over the pad and clear of the thumb, leaning towards the eyes.
    Node& root = holder.AddChild("Radial menu").SetLocalPosition({0, 0.045f, 0.02f}).SetLocalEulerAngles({45, 0, 0});
    Node& dial = Kit::Surface(root, "Dial", Vec2(Diameter), MetresPerUnit);
    dial.Add<Ui::Image>({.color = Theme::Panel, .radius = Diameter});
    auto& ring =
        AddBox(dial, "Progress", Vec2(Diameter))
            .Add<Ui::Image>(
                {.color = Theme::Accent, .radius = Diameter, .border = 10, .fillMethod = Ui::FillMethod::Clockwise});
    auto& name = Kit::Caption(AddBox(dial, "Name", {}, {0, 92}), "Text", {},
                              {.fontSize = 36, .align = Align::Center, .bold = true, .size = {240, 48}});
    auto& description = Kit::Caption(AddBox(dial, "Description", {}, {0, -100}), "Text", {},
                                     {.fontSize = 26, .align = Align::Center, .size = {250, 76}});
    // The keys' circle lies in this node's x-z plane, with +z down the dial.
    Node& keys = AddBox(dial, "Keys", {}).SetLocalEulerAngles({90, 0, 0});
    // Braced initialisers run in the order written, so Undo is added before Redo, and the middle
    // icon after both.
    root.Add<RadialMenu::RadialMenu>({
        .menuButtons = {AddKey(keys, "Undo", {"undo", "Radial_Undo", "Radial_Undo_Description", true}),
                        AddKey(keys, "Redo", {"redo", "Radial_Redo", "Radial_Redo_Description"})},
        .middleIcon = AddBox(dial, "Middle icon", Vec2(84)).Add<Ui::Image>({.color = Theme::Accent}),
        .middleName = name,
        .middleDescription = description,
        .buttonRadius = KeyOffset,
    });
    root.Add<RadialMenu::RadialMenuController>({.progressBar = ring});
    return root;
}

} // namespace Scenes

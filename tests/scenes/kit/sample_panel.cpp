/*
 * Builds the panel that the kit's tests work on: a column of controls, a column with a list and a
 * paged text, and a keyboard below. The keyboard is made first because the search field needs it.
 * The tests find nodes by the names given here and count on the starting values, so a change to
 * either has to be made in both places.
 */
#include "sample_panel.h"

#include "scenes/kit/kit.h"

using namespace Engine;

namespace Testing {
namespace {

using Kit::KeyShape;
using Kit::Literal; // A real panel gives localization keys instead.

void BuildControls(Node& column, Views::Keyboard::InteractiveKeyboard& keyboard) {
    Kit::Note(column, "Tools heading", Literal("Tools"));
    Node& tools = Kit::Grid(column, "Tools", 4);
    auto& group = Kit::ToggleGroup(tools);
    // Returns the toggle by reference, so that a caller can go on to change it, as the last tool
    // does to lock itself.
    const auto tool = [&](const char* icon, const char* name, bool on = false) -> auto& {
        return Kit::MenuToggle(tools, name, {.icon = icon, .caption = Literal(name), .shape = KeyShape::Tile},
                               {.group = group, .on = on});
    };
    tool("content_cut", "Slice", true);
    tool("label", "Labels");
    // A long single word in one of four narrow tiles tries out whether captions still fit.
    tool("restaurant", "Verdauungssystem");
    tool("pest_control", "Režim mravenca").SetInteractable(false);

    Kit::Slider(column, "Music", {.icon = "music_note", .caption = Literal("Music"), .value = 0.6f});
    Kit::RangeSlider(column, "Window", {0, 100}).SetValues({20, 70});
    Kit::InputField(column, "Search", {.keyboard = keyboard, .placeholder = Literal("Search"), .icon = "search"});
    Kit::ProgressBar(column, "Progress").SetFillAmount(0.4f);
    Kit::Divider(column);

    Node& keys = Kit::Row(column, "Actions");
    Kit::MenuButton(keys, "Save", {.icon = "save", .caption = Literal("Save"), .flex = 1});
    Kit::MenuButton(keys, "Load", {.icon = "folder_open", .caption = Literal("Load"), .flex = 1})
        .SetInteractable(false);
    Kit::MenuButton(keys, "Reset", {.icon = "replay", .caption = Literal("Alles zurücksetzen"), .flex = 1});
}

void BuildTexts(Node& column) {
    // At this height only the first three of the five entries are in sight, which the test of
    // reachable keys relies on.
    Node& entries = Kit::ScrollList(column, "Files", {.size = {0, 170}, .spacing = 6}).Content().GetNode();
    for (const char* name : {"Chest CT", "Head MR", "Knee", "Abdomen", "Spine"})
        Kit::MenuButton(entries, name, {.icon = "folder", .caption = Literal(name), .shape = KeyShape::Entry});

    std::string text = "<size=28><b>Femur</b></size>\n";
    // Nine repeats fill the three pages a test expects at the start. The accents and colour tags
    // put varied letters and markup through the layout.
    for (int i = 0; i < 9; ++i) text += "Příliš žluťoučký kůň, Größe, ¿año?, <color=#add8e6>ľalia</color>. ";
    Kit::PagedText(Kit::Card(column, "Card", {.flex = 1}), "Description", {.flex = 1}, 22).SetContent(text);
}

} // namespace

void BuildSamplePanel(Node& root) {
    auto& keyboard = Kit::Keyboard(root, "Keyboard");
    keyboard.GetNode().SetLocalPosition({0, -0.49f, 0});

    Node& panel = Kit::Panel(root, "Sample", {.size = {1040, 0}, .title = Literal("Sample panel"), .icon = "tune"});
    Kit::MenuButton(*panel.FindChild("Header"), "Close", {.icon = "close", .shape = KeyShape::Compact});
    Node& body = Kit::Row(panel, "Body", {.spacing = Theme::Margin});
    BuildControls(Kit::Column(body, "Controls"), keyboard);
    BuildTexts(Kit::Column(body, "Texts", {.flex = 1}));
}

} // namespace Testing

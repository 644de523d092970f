/*
 * Lays out the on-screen keyboard as five rows of keys under a display line. AddRows names the
 * keys and AddKey makes each one from a KeyPlan, whose defaults give a plain key one column wide.
 * Keyboard builds the panel and all its keys first, then adds the component that runs them and
 * calls SetKeys last.
 */
#include "engine/text/utf8.h"
#include "scenes/kit/fields.h"
#include "vr_ui/widgets/keyboard/interactive_key.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Kit {
namespace {

using namespace Views::Keyboard;
using KeyType = InteractiveKey::KeyType;

constexpr float KeySize = 54, KeyGap = 6, Columns = 13;
/// A punch multiplies it.
constexpr float RestDepth = 0.7f;
/// Short enough for a double letter.
constexpr Seconds PunchTime = 0.15s;

struct KeyPlan {
    KeyType type = KeyType::Key;
    float columns = 1;
    std::string icon; ///< With a caption, in place of what it types.
    Words caption;
};

// A wide key also covers the gaps between the columns that it spans, so that its edges line up
// with the rows above and below. Three columns give 3 * 60 - 6 = 174, the same as three keys of 54
// with two gaps of 6.
void AddKey(Node& row, const std::string& name, const KeyPlan& plan = {}) {
    const Vec2 size(plan.columns * (KeySize + KeyGap) - KeyGap, KeySize);
    Node& node = Row(row, "Key " + name, {.size = size, .spacing = KeyGap, .padding = {KeyGap, 0}});
    node.SetLocalPosition({0, 0, RestDepth});
    const Color color = plan.type == KeyType::Key ? Theme::Line : Theme::KeyFace.WithAlpha(1);
    InteractiveKey::Setup setup{.type = plan.type,
                                .cap = node.Add<Ui::Image>({.color = color, .radius = 10}),
                                .highlightColor = Theme::AccentDeep,
                                .animationTime = PunchTime};
    // Only a key without an icon hands its label to the setup. One with an icon keeps a fixed
    // caption, and its setup's label stays unset.
    if (plan.icon.empty()) {
        setup.label = Caption(node, "Label", {}, {.fontSize = 26, .align = Align::Center, .flex = 1, .rich = false});
    } else {
        IconImage(node, plan.icon, 24);
        Caption(node, "Caption", plan.caption, {.fontSize = Theme::SmallSize});
    }
    MakeReachable(node);
    // Shift and Symbols become toggle keys; the others, Enter and Backspace included, are plain
    // ones.
    const bool latches = plan.type == KeyType::Shift || plan.type == KeyType::Symbols;
    (latches ? node.Add<InteractiveToggleKey>(setup) : node.Add<InteractiveKey>(setup)).SetSynced(false);
}

// Decodes the names first, so that a letter such as Á, two bytes in UTF-8, makes one key and not
// two. Returns the row, so that a wide key can be added after these in the same statement.
Node& AddKeys(Node& row, std::string_view names) {
    for (const char32_t name : Utf8::Decode(names)) AddKey(row, Utf8::Encode(name));
    return row;
}

// Each row adds up to the 13 columns that set the panel's width, and a changed row must keep to
// that. The first has 11 keys and a Backspace of 2; the last has 2 + 1 + 6 + 1 + 3.
void AddRows(Node& keys) {
    // The return type must be spelled out: a lambda without it would return a Node by value
    // instead of the row itself.
    const auto row = [&keys]() -> Node& { return Row(keys, "Row", {.spacing = KeyGap}); };
    AddKey(AddKeys(row(), "1234567890-"), "Backspace", {KeyType::Backspace, 2, "backspace", "Keyboard_Backspace"});
    AddKeys(row(), "QWERTYUIOPÁÉÍ");
    AddKeys(row(), "ASDFGHJKLÓÚÝŘ");

    Node& fourth = row();
    AddKey(fourth, "Shift", {KeyType::Shift, 3, "arrow_upward", "Keyboard_Shift"});
    AddKeys(fourth, "ZXCVBNMČŠŽ");

    Node& last = row();
    AddKey(last, "Symbols", {KeyType::Symbols, 2});
    // Space has the plain type Key, so it shares the letters' colour although it is wide and has
    // an icon.
    AddKey(AddKeys(last, ","), "Space", {KeyType::Key, 6, "space_bar", "Keyboard_Space"});
    AddKey(AddKeys(last, "."), "Enter", {KeyType::Enter, 3, "keyboard_return", "Keyboard_Enter"});
}

} // namespace

InteractiveKeyboard& Keyboard(Node& parent, std::string name, const KeyboardLook& look) {
    constexpr float Padding = 16;
    Node& root = parent.AddChild(std::move(name));
    // Thirteen columns take 13 * 60 - 6 = 774 units, and the padding on both sides makes that 806.
    Node& panel = Panel(root, "Keys",
                        {.size = {Columns * (KeySize + KeyGap) - KeyGap + 2 * Padding, 0},
                         .metresPerUnit = look.metresPerUnit,
                         .padding = Padding});
    Node& header = Row(panel, "Display", {.size = {0, 48}, .padding = {14, 0}});
    header.Add<Ui::Image>({.color = Theme::Well, .radius = 10});
    Ui::Text& prompt = Note(header, "Prompt", look.prompt);
    Ui::Text& display = Caption(header, "Typed", {}, {.fontSize = 26, .flex = 1, .rich = false});
    AddRows(Column(panel, "Rows", {.spacing = KeyGap}));

    auto& keyboard = root.Add<InteractiveKeyboard>({.stringDisplay = display,
                                                    .enterNameText = prompt,
                                                    .upperPanel = header,
                                                    .moveKeyboard = look.moveKeyboard,
                                                    .hideOnEnter = look.hideOnEnter});
    // Has to follow AddRows, so that all the keys are in place under the root when it runs.
    keyboard.SetKeys();
    return keyboard;
}

} // namespace Kit

/*
 * Builds the credits screen: a masked window, a long column of lines that rolls up through it, a
 * stop key and a logo. The column is filled first, from the content pack's manifest and some fixed
 * entries, because its height then sets both the distance and the duration of the roll. The script
 * that runs it sits on the stand, outside the screen that it is given as its canvas.
 */
#include "scenes/start_menu/credits.h"

#include "anatomy_data/current_content.h"
#include "engine/scene/world.h"
#include "foundation/localization/localization_manager.h"
#include "scenes/kit/kit.h"
#include "scenes/start_menu/brand.h"
#include "scenes/start_menu/start_menu.h"
#include "vr_shell/start_menu/login_ui_presenter.h"

using namespace Engine;

namespace Scenes {
namespace {

// In panel units. The height also enters into the length of the roll.
const Vec2 Window{800, 470};
/// In units a second; slow enough to read along.
constexpr float RollSpeed = 60;

/// Every line has a set height, so that the roll is as long in every language.
void AddLine(Node& roll, const Kit::Words& words, float fontSize, Color color = Theme::Text, bool bold = false) {
    // Rich text is off, so that names and licences from a pack appear just as they are written. A
    // line of size 26 is 39 units high.
    Kit::Caption(roll, "Line", words,
                 {.fontSize = fontSize,
                  .align = Align::Center,
                  .color = color,
                  .bold = bold,
                  .size = {0, fontSize * 1.5f},
                  .rich = false});
}

// Adds a gap, what was made, its author, and the licence if there is one.
void AddCredit(Node& roll, const Database::PackCredit& credit) {
    // A pack says what was made in English. The usual things have a translation.
    const std::string key = "Credits_" + credit.content;
    // An empty translation counts as none, and the pack's own words are shown instead. For "Icons"
    // the key is "Credits_Icons".
    const bool translated = !Localization::Translate(key).empty();
    Ui::AddRect(roll, "Gap", {.size = {0, 32}});
    AddLine(roll, translated ? Kit::Words(key) : Kit::Literal(credit.content), Theme::BodySize, Theme::Accent);
    AddLine(roll, Kit::Literal(credit.author), 26, Theme::Text, true);
    if (!credit.licence.empty()) AddLine(roll, Kit::Literal(credit.licence), Theme::SmallSize, Theme::TextMuted);
}

// The pack's credits come between the product's title and the fixed entries. A pack without
// credits just leaves that part out.
void FillRoll(Node& roll) {
    AddLine(roll, Kit::Literal(ProductName), 58, Theme::Text, true);
    AddLine(roll, "Start_Tagline", Theme::BodySize, Theme::TextMuted);
    for (const auto& credit : Service<Database::CurrentContent>().Pack().Manifest().credits) AddCredit(roll, credit);
    // With no licence given, this entry ends after the author's line.
    AddCredit(roll, {"Program and schematic body", "Osmira"});
    AddCredit(roll, {"Typeface", "Inter, © The Inter Project Authors", "SIL Open Font License 1.1"});
    AddCredit(roll, {"Icons", "Material Icons, © Google", "Apache License 2.0"});
}

} // namespace

CreditsScript& AddCredits(Node& stand, Presenters::LoginUiPresenter& menu) {
    Node& screen = stand.AddChild("Credits screen");
    Node& panel = Kit::Panel(screen, "Credits panel",
                             {.size = {Window.x + 2 * Theme::Margin, 0}, .metresPerUnit = StartMenuMetresPerUnit});
    Node& window = Ui::AddRect(panel, "Window", {.size = Window});
    // Cuts off whatever part of the roll is outside the window.
    window.Add<Ui::Mask>();
    auto& stop = Kit::MenuButton(panel, "Stop credits", {.icon = "close", .caption = "Start_StopCredits"});

    // It starts with its head in view, and ends with its last line above the window.
    Node& roll = Ui::AddRect(window, "Roll", {.size = {Window.x, 0}, .pivot = {0.5f, 1}, .fitHeight = true});
    roll.Add<Ui::LinearLayout>({.vertical = true, .align = Align::Top});
    // Must come before the roll is measured: its height fits its lines, and would otherwise not
    // include them.
    FillRoll(roll);
    // The top edge starts at the window's middle, so the last line has the roll's own height plus
    // half a window to go. A roll 2000 high travels 2000 + 235 = 2235 units, which takes 37.25 s
    // at 60 a second.
    const float travel = roll.Get<Ui::RectTransform>()->Size().y + Window.y / 2;
    // Marks where the roll's top edge is at the end. It is a child of the window, not of the roll,
    // and so does not move along.
    Node& end = Ui::AddRect(window, "End", {.position = {0, travel}});

    auto& logo = Kit::IconImage(window, ProductIcon, 200, Theme::Accent);
    return stand.Add<CreditsScript>({.creditsDuration = Seconds(travel / RollSpeed),
                                     .credits = roll,
                                     .creditsCanvas = screen,
                                     .uiPresenter = menu,
                                     .logo = logo,
                                     .stopCredits = stop,
                                     .creditsEnd = end});
}

} // namespace Scenes

/*
 * Builds the quiz's node tree and fills one Setup along the way: each section builder takes the
 * panel and the Setup, adds its nodes, and stores there the nodes, texts and row factories that
 * the quiz controller works with. AddQuiz lays the question, score and results into one panel,
 * then adds the two symbols beside it and the relay for rooms. Only then does it move the Setup
 * into the TestController. The score and the relay are made before the controller, so their links
 * back to it are set last.
 */
#include "scenes/quiz/quiz_panels.h"

#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/net/identity.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/hand_menu/menu_grid.h"
#include "scenes/kit/kit.h"
#include "scenes/presentation/grabbable_panel.h"
#include "tutorials/quiz/quiz_answer_button.h"
#include "tutorials/quiz/quiz_controller.h"
#include "tutorials/quiz/quiz_question.h"
#include "tutorials/quiz/quiz_score.h"
#include "vr_rooms/sync/network_quiz_controller.h"
#include "vr_shell/info_monitor/infomonitor_handler.h"
#include "vr_shell/main_menu/main_menu_wiring.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"

using namespace Engine;

namespace Scenes {
namespace {

using Kit::KeyShape;
using Setup = Testing::TestController::Setup;

/// At a desk it stands a little before the info monitor, which is of no use meanwhile.
constexpr float DeskDistance = 0.9f;
// Measured in interface units, which Theme::MetresPerUnit turns into metres. RowHeight serves the
// answer rows and the line numbers alike, which keeps a number level with its answers.
constexpr float Width = 760, Padding = 20, WindowMargin = 16, RowHeight = 54, NumberWidth = 44;
/// The figures at the right of a result's row, and their headings above the rows.
constexpr float ScoreWidth = 90, TimeWidth = 90;

/// A key whose label scrolls, and turns the theme's colours for right and wrong, which read on its dark face.
UI::InteractiveButtonAutoScroll::Setup AnswerSetup(const Kit::KeyParts& parts) {
    return {.button = parts.ButtonSetup(), .correctColor = Theme::Accent, .incorrectColor = Theme::Danger};
}

/// A key with a label that scrolls, and room for two more texts at its right end.
Testing::TestRow Row(Node& parent, const std::string& name, bool figures) {
    const Kit::KeyParts parts(parent, name,
                              {.caption = Kit::Literal(""), .shape = KeyShape::Entry, .size = {0, RowHeight}});
    UI::InteractiveButtonAutoScroll::Setup setup = AnswerSetup(parts);
    // The score list asks for figures. The answer columns do not, and there text2 and text3 stay
    // unset.
    if (figures) {
        // Given the same fixed width as the heading above it, so that the two line up whatever the
        // text says.
        setup.text2 =
            Kit::Caption(*parts.node, "Score", Kit::Literal(""), {.align = Align::Right, .size = {ScoreWidth, 0}});
        setup.text3 =
            Kit::Caption(*parts.node, "Time", Kit::Literal(""), {.align = Align::Right, .size = {TimeWidth, 0}});
    }
    // Added after the captions, because its setup has to hold them already.
    auto& button = parts.Add<UI::InteractiveButtonAutoScroll>(setup);
    return {.root = button.OuterNode(), .button = button};
}

Node& Symbol(Node& parent, const std::string& name, std::string_view icon, Color color) {
    Node& surface = Kit::Surface(parent, name, {120, 120});
    Kit::IconImage(surface, icon, 120, color);
    return surface;
}

// Fills in panelTest, testQuestion, panelTestContent and answerButtonTemplate. The options get a
// column of their own, so that they can be replaced without touching the question's text.
void BuildQuestion(Node& panel, Setup& setup, Presenters::AnatomyPresenter& anatomy) {
    Node& question = Kit::Column(panel, "Question");
    setup.panelTest = question;
    auto& text = Kit::Caption(question, "Question text", Kit::Literal(""), {.fontSize = 26, .bold = true});
    setup.testQuestion = question.Add<Testing::TestQuestion>({.anatomyPresenter = anatomy, .questionText = text});
    setup.panelTestContent = Kit::Column(question, "Options", {.spacing = 8});
    // The count lives inside the function object and is not reset between questions: if the first
    // question makes options 1 to 4, the next one starts at "Option 5". It serves the node's name
    // alone, so nothing may take it for an answer's index.
    setup.answerButtonTemplate = [count = 0](Node& parent) mutable -> Testing::TestAnswerButton& {
        const Kit::KeyParts parts(parent, fmt::format("Option {}", ++count),
                                  {.caption = Kit::Literal(""), .shape = KeyShape::Entry, .size = {0, 62}});
        auto& button = parts.Add<UI::InteractiveButtonAutoScroll>(AnswerSetup(parts));
        // The answer sits on the key's own node and reaches the scrolling button through
        // toggleScroll, so the button has to exist first.
        return parts.node->Add<Testing::TestAnswerButton>({.toggleScroll = button});
    };
}

// Returns the score as well as filling the setup, because the caller needs it twice: as the
// setup's scoreController, and again to give it the controller, which does not exist yet.
Testing::TestScore& BuildScore(Node& panel, Setup& setup) {
    Node& score = Kit::Column(panel, "Score");
    setup.panelScore = score;
    setup.studentInfoText = Kit::Note(score, "Waiting", Kit::Literal(""));
    Node& header = Kit::Row(score, "Header", {.size = {0, Theme::BarHeight}});
    Kit::Caption(header, "Title", "Quiz_Results", {.fontSize = 26, .bold = true, .flex = 1});
    auto& previous = Kit::MenuButton(header, "Previous", {.icon = "chevron_left", .shape = KeyShape::Compact});
    // Three texts make up a counter such as "2 / 5". TestScore gets the two numbers, and the
    // stroke between them stays as it is.
    Node& counter = Kit::Row(header, "Pages", {.size = {72, 0}, .spacing = 6});
    auto& page = Kit::Caption(counter, "Page", Kit::Literal(""));
    Kit::Caption(counter, "Of", Kit::Literal("/"), {.color = Theme::TextMuted});
    auto& pages = Kit::Caption(counter, "Page count", Kit::Literal(""), {.color = Theme::TextMuted});
    auto& next = Kit::MenuButton(header, "Next", {.icon = "chevron_right", .shape = KeyShape::Compact});
    // Over the columns of the rows below, in from each side by a key's edge and its margin.
    Node& headings = Kit::Row(score, "Column headings", {.spacing = 10, .padding = {Theme::EdgeWidth + 14, 0}});
    // Takes all the width that is left, which pushes the two fixed headings, 90 units each, to the
    // right end over their figures.
    Kit::Caption(headings, "Name heading", "Quiz_Name",
                 {.fontSize = Theme::SmallSize, .color = Theme::TextMuted, .flex = 1});
    Kit::Caption(
        headings, "Score heading", "Quiz_Score",
        {.fontSize = Theme::SmallSize, .align = Align::Right, .color = Theme::TextMuted, .size = {ScoreWidth, 0}});
    Kit::Caption(
        headings, "Time heading", "Quiz_Time",
        {.fontSize = Theme::SmallSize, .align = Align::Right, .color = Theme::TextMuted, .size = {TimeWidth, 0}});
    Node& rows = Kit::Column(score, "Players", {.spacing = 6});
    return score.Add<Testing::TestScore>({.textNameParent = rows,
                                          .button = [](Node& parent) { return Row(parent, "Player", true); },
                                          .prewButton = previous,
                                          .nextButton = next,
                                          .actualPageText = page,
                                          .maxPageText = pages});
}

// Three columns side by side: line number, right answer, given answer. A line of the results is
// therefore no node of its own, but the entries at the same place in each column, and these must
// be added in the same order.
void BuildResults(Node& panel, Setup& setup) {
    Node& results = Kit::Column(panel, "Results");
    setup.panelResults = results;
    Kit::Divider(results);
    Node& headings = Kit::Row(results, "Headings");
    // An empty cell as wide as the line numbers, without which both headings would start 44 units
    // too far left.
    Kit::Row(headings, "Lines", {.size = {NumberWidth, 0}});
    // Both headings flex alike, as do the two answer columns below, so each pair shares the
    // remaining width equally: at most (760 - 2 * 20 - 44) / 2 = 338 units, less the spacing.
    const Kit::TextLook heading{.fontSize = Theme::SmallSize, .color = Theme::TextMuted, .flex = 1};
    Kit::Caption(headings, "Right heading", "Quiz_RightAnswers", heading);
    // Kept in the setup, unlike the heading before it, so that the controller can reach its text.
    setup.studentAnswerLabel = Kit::Caption(headings, "Given heading", "Quiz_GivenAnswers", heading);
    // Aligned at the top, so that the first lines stay level even while one column is longer than
    // another.
    Node& columns = Kit::Row(results, "Columns", {.align = Align::Top});
    setup.lineNumberParent = Kit::Column(columns, "Lines", {.size = {NumberWidth, 0}, .spacing = 6});
    setup.corectAnswerParent = Kit::Column(columns, "Right answers", {.flex = 1, .spacing = 6});
    setup.userAnswerParent = Kit::Column(columns, "Given answers", {.flex = 1, .spacing = 6});
    setup.lineNumberTemplate = [](Node& parent) -> Ui::Text& {
        return Kit::Caption(parent, "Line", Kit::Literal(""),
                            {.align = Align::Right, .color = Theme::TextMuted, .size = {NumberWidth, RowHeight}});
    };
    // The name comes from the children already there: the first row in an empty column is "Answer
    // 1". Each column counts for itself, so both have an "Answer 1".
    setup.resultButtonTemplate = [](Node& parent) {
        return Row(parent, fmt::format("Answer {}", parent.ChildCount() + 1), false);
    };
}

// A ball of 2 cm radius that rays pass through, so it does not block pointing at what it marks.
// Being unlit, it keeps its colour in shadow. It stands in the scene and not below the quiz, so
// the quiz's scale and place do not affect it.
Node& AddMarkSphere(Scene& scene) {
    Node& sphere = scene.AddNode("Quiz mark").SetLayer(Layer::IgnoreRaycast);
    sphere.Add<MeshRenderer>(Primitives::Sphere(0.02f, 16), Material::Unlit(Theme::Accent));
    return sphere;
}

} // namespace

void AddQuiz(Scene& scene, Presenters::AnatomyPresenter& anatomy, Presenters::MainMenuWiring& menu,
             Ref<HandMenuHandler> handMenu) {
    // Scale and distance shrink together: at 0.9 of its size and 0.9 m away, the panel looks as
    // large as at full size and one metre.
    Node& root = scene.AddNode("Quiz").SetLocalScale(Vec3(DeskDistance));
    auto& windowDock =
        root.Add<Viewer::WindowDock>({.anchor = {1, 1},
                                      .offset = Vec2(-Width / 2 - WindowMargin, -WindowMargin) * Theme::MetresPerUnit,
                                      .distance = DeskDistance});
    // The dock sizes the root, and the controller its own node.
    Node& dock = root.AddChild("Quiz controller");
    // The pivot is the middle of the top edge, and the dock's offset relies on that: 760 / 2 + 16
    // = 396 units to the left leaves a margin of 16 at the right, and 16 downwards leaves the same
    // above. The panel grows downwards from there as its sections change.
    Node& panel = Kit::Panel(dock, "Panel", {.size = {Width, 0}, .pivot = {0.5f, 1}, .padding = Padding});

    Setup setup{.anatomyPresenter = anatomy,
                .dock = windowDock,
                .frame = panel.Get<Ui::RectTransform>(),
                .markSphere = AddMarkSphere(scene)};
    // In a headset the panels stand clear of the hand menu that starts the quiz, which is open then; the info monitor,
    // which closes as a quiz starts, opens clear of them.
    if (handMenu) setup.keepInSight.push_back(handMenu->Outline());
    // Takes effect only if the info monitor is already in the menu's wiring when the quiz is
    // added; otherwise this is passed over.
    if (menu.infomonitorHandler) menu.infomonitorHandler->Wiring().keepInSight.push_back(setup.frame);
    Node& header = Kit::Row(panel, "Header", {.size = {0, Theme::BarHeight}});
    Kit::Caption(header, "Title", "Menu_Quiz", {.fontSize = Theme::TitleSize, .bold = true, .flex = 1});
    setup.questionNumberText = Kit::Caption(header, "Progress", Kit::Literal(""), {.size = {90, 0}});
    setup.timeText = Kit::Caption(header, "Time", Kit::Literal(""), {.color = Theme::Accent, .size = {90, 0}});
    constexpr auto close = Presenters::MenuKey::TestChooseCancel;
    menu.keys[close] = Kit::MenuButton(header, MenuGrid::Name(close), MenuGrid::Look(close, {}, KeyShape::Compact));

    BuildQuestion(panel, setup, anatomy);
    auto& score = BuildScore(panel, setup);
    BuildResults(panel, setup);
    setup.scoreController = score;
    // They show beside the panel, out of its layout.
    setup.correctSymbol = Symbol(dock, "Right", "check_circle", Theme::Accent);
    setup.wrongSymbol = Symbol(dock, "Wrong", "cancel", Theme::Danger);
    // The panel is centred on the dock, so its left edge is at -380 units and a symbol's origin at
    // -(380 + 90) = -470. Both symbols share the one place, so only one should show at a time.
    for (const auto& symbol : {setup.correctSymbol, setup.wrongSymbol})
        symbol->SetLocalPosition({-(Width / 2 + 90) * Theme::MetresPerUnit, -0.16f, 0});
    MakeGrabbable(dock, panel);

    // The relay and the controller refer to each other. The relay comes first, since the setup has
    // to carry it, and SetTestController closes the circle afterwards.
    Node& relay = root.AddChild("Quiz relay");
    relay.Add<Net::Identity>("Quiz relay");
    auto& control = relay.Add<Networking::NetworkTestController>();
    setup.networkTestController = control;
    // The setup is moved from here and must not be read below; whatever the controller needs has
    // to be in it by now.
    auto& controller = dock.Add<Testing::TestController>(std::move(setup));
    score.Wiring().testController = controller;
    control.SetTestController(controller);
    menu.testController = controller;
}

} // namespace Scenes

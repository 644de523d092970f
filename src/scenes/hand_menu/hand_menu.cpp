/*
 * Builds the hand menu as a plate with two columns and collects its keys in a MainMenuWiring,
 * which ends up in the presenter. The left column holds the tools and body keys; the right one
 * holds a page, a strip and the teacher's keys. The helpers fill the same wiring one after
 * another, and some read what an earlier one has put there, so their order matters. Tips and the
 * fold-out panel are driven by subscriptions that are made here and last as long as the object
 * they are tied to.
 */
#include "scenes/hand_menu/hand_menu.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "foundation/application/osmira_application_controller.h"
#include "scenes/environments/environment_scenes.h"
#include "scenes/hand_menu/menu_grid.h"
#include "scenes/hand_menu/region_figure.h"
#include "scenes/hand_menu/system_entries.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/panels/menu_panel.h"
#include "vr_ui/menus/panels/parts_panel.h"
#include "vr_ui/menus/panels/systems_panel.h"
#include "vr_ui/menus/panels/tips_display.h"
#include "vr_ui/menus/panels/tools_panel.h"
#include "vr_ui/widgets/toggles/interactive_hand_menu_selectable.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

using Presenters::MainMenuWiring;
using Presenters::MenuKey;
using Presenters::MenuKeySet;
using namespace MenuGrid;

/// Metres to a unit. On the wrist the menu is 31 cm wide; in a window, two fifths of the view.
constexpr float WristScale = 0.0004f, DeskScale = 0.000635f;
/// Where the menu is held, so that at a desk it fills the window's left side and leaves the middle to the body.
const Vec2 Grip{0.61f, 0.25f};
// Four keys and the three gaps between them fill the height of the page exactly: 4 * height + 3 *
// Gap = PageSize.y.
const Vec2 LargeToolSize{EntrySize.x, (PageSize.y + Gap) / 4 - Gap};

/// The keys that are there only while they have something to do.
Ui::GridLayout& AddPassingKeys(Node& parent, MenuKeySet& keys) {
    using enum MenuKey;
    // Has to run before AddTools and AddRegionFigure, which take buttons that are made here.
    auto& layout = MenuGrid::Add(parent, "Passing keys", 4, ToolSize);
    Node& grid = layout.GetNode();
    keys[NonLocation] = Kit::MenuButton(grid, Name(NonLocation), Look(NonLocation));
    keys[ResetHiddenItems] = Kit::MenuButton(grid, Name(ResetHiddenItems), Look(ResetHiddenItems));
    keys[ResetHighlightedItems] = Kit::MenuButton(grid, Name(ResetHighlightedItems), Look(ResetHighlightedItems));
    keys[SearchMove] = Kit::MenuToggle(grid, Name(SearchMove), Look(SearchMove), {.on = true, .showsSwitch = true});
    keys[CancelTestChoose] = Kit::MenuButton(grid, Name(CancelTestChoose), Look(CancelTestChoose));
    // With every key hidden at the start, the strip begins free and the tips can show.
    for (const auto& key : grid.Children()) key->SetActive(false);
    return layout;
}

/// They take the place of the passing keys while there are none.
void AddTips(Node& strip, Node& passingKeys) {
    Node& window = Kit::Row(strip, "Tips", {.padding = {Theme::Gap, 0}});
    window.Get<Ui::RectTransform>()->SetPlacement(Ui::Placement::Fill());
    window.Add<Ui::Image>({.color = Theme::Card, .radius = Theme::KeyRadius});
    Kit::IconImage(window, "lightbulb", 32, Theme::TextMuted);

    // The display doesn't start by itself on being enabled, since the subscription below decides
    // when the strip is free.
    TipsDisplay::Setup tips{.text =
                                Kit::Caption(window, "Tip", {}, {.fontSize = 19, .color = Theme::TextMuted, .flex = 1}),
                            .tipsWindow = window,
                            .showOnEnable = false};
    // A student in a room has tips of its own, since the teacher's keys are not on its menu.
    const std::filesystem::path folder =
        Folders::Assets() / "tips" / (OsmiraApplicationController::IsRoomClient() ? "student" : "");
    for (const auto language : Localization::AllLanguages) {
        std::string text = ReadText(folder / (LanguageCode(language) + ".txt"));
        // Cuts the line breaks at the end. For a text that is empty or has nothing else, the
        // search gives npos, and adding 1 wraps to 0, so the whole text is erased and the result
        // is simply empty.
        tips.textFiles[language] = text.erase(text.find_last_not_of('\n') + 1);
    }
    auto& display = strip.Add<TipsDisplay>(std::move(tips));
    // StartWith makes the first check at once, without waiting for a change. DistinctUntilChanged
    // lets only a real switch through: if two passing keys are up and one goes, the strip is still
    // taken and the tips aren't stopped a second time. The subscription is tied to the display
    // that it calls.
    passingKeys.ChildrenChanged()
        .StartWith({})
        .Select([&passingKeys] { return std::ranges::none_of(passingKeys.Children(), &Node::IsActiveSelf); })
        .DistinctUntilChanged()
        .Subscribe([&display](bool free) { free ? display.StartDisplayng() : display.StopShowingTips(); })
        .AddTo(display.Disposable());
}

Ui::GridLayout& AddTools(Node& parent, MainMenuWiring& menu) {
    using enum MenuKey;
    MenuKeySet& keys = menu.keys;
    using Views::UI::InteractiveHandMenuSelectable;
    auto& layout = MenuGrid::Add(parent, "Tools", 2, ToolSize);
    Node& grid = layout.GetNode();
    // Two separate groups: one joins Male, Female and MicroAnatomy, the other Hide and Highlight.
    // A choice in one leaves the other alone, and the toggles without a group are independent of
    // both.
    const Kit::ToggleLook database{.group = Kit::ToggleGroup(grid)}, trigger{.group = Kit::ToggleGroup(grid)};

    keys[Male] = Kit::MenuToggle(grid, Name(Male), Look(Male), database);
    keys[Female] = Kit::MenuToggle(grid, Name(Female), Look(Female), database);
    keys[MicroAnatomy] = Kit::MenuToggle(grid, Name(MicroAnatomy), Look(MicroAnatomy), database);
    keys[MoreTools] = Kit::MenuToggle(grid, Name(MoreTools), Look(MoreTools));
    // Hide and Highlight are each given the button that resets their work. Both buttons come from
    // AddPassingKeys, so that must have run on the same key set.
    keys[Hide] = Kit::MenuToggle<InteractiveHandMenuSelectable>(grid, Name(Hide), Look(Hide), trigger,
                                                                keys.Button(ResetHiddenItems));
    keys[Highlight] = Kit::MenuToggle<InteractiveHandMenuSelectable>(grid, Name(Highlight), Look(Highlight), trigger,
                                                                     keys.Button(ResetHighlightedItems));
    keys[Slice] = Kit::MenuToggle(grid, Name(Slice), Look(Slice));
    keys[Antman] = Kit::MenuToggle(grid, Name(Antman), Look(Antman));
    keys[SortItems] = Kit::MenuButton(grid, Name(SortItems), Look(SortItems));
    keys[ReturnAll] = Kit::MenuButton(grid, Name(ReturnAll), Look(ReturnAll));
    keys[Search] = Kit::MenuToggle(grid, Name(Search), Look(Search));
    keys[AnimationPanel] = Kit::MenuToggle(grid, Name(AnimationPanel), Look(AnimationPanel));

    // Needs the MoreTools key from above and the panel that AddMoreTools stores in the wiring. If
    // AddMoreTools ran later, the panel would not be set yet when it is passed on here.
    grid.Add<Views::UI::ToolsPanel>(
        {.moreToolsToggle = keys.Toggle(MoreTools), .secondaryToolsPanel = menu.secondaryToolsPanel});
    return layout;
}

Ui::GridLayout& AddBodyKeys(Node& parent, MenuKeySet& keys) {
    using enum MenuKey;
    // Comes after AddTools in the left column, so the call order also settles which grid is added
    // to the column first.
    auto& layout = MenuGrid::Add(parent, "Body keys", 2, ToolSize);
    Node& grid = layout.GetNode();
    keys[MoveUp] = Kit::MenuButton(grid, Name(MoveUp), Look(MoveUp));
    keys[RotateModel] = Kit::MenuButton(grid, Name(RotateModel), Look(RotateModel));
    keys[MoveDown] = Kit::MenuButton(grid, Name(MoveDown), Look(MoveDown));
    // The picture shows how the body lies.
    keys[BodyOrientation] =
        Kit::MenuIconToggle(grid, Name(BodyOrientation), Look(BodyOrientation), "airline_seat_flat");
    return layout;
}

Ui::GridLayout& AddMoreTools(Node& parent, MainMenuWiring& menu) {
    using enum MenuKey;
    MenuKeySet& keys = menu.keys;
    auto& layout = MenuGrid::Add(parent, "More tools", 2, LargeToolSize);
    Node& grid = layout.GetNode();
    keys[InfoMonitor] = Kit::MenuToggle(grid, Name(InfoMonitor), Look(InfoMonitor, LargeToolSize));
    // The one toggle on this panel that starts switched on.
    keys[BackgroundMenu] =
        Kit::MenuToggle(grid, Name(BackgroundMenu), Look(BackgroundMenu, LargeToolSize), {.on = true});
    keys[SaveHandler] = Kit::MenuToggle(grid, Name(SaveHandler), Look(SaveHandler, LargeToolSize));
    keys[Dicom] = Kit::MenuToggle(grid, Name(Dicom), Look(Dicom, LargeToolSize));
    keys[TestChoose] = Kit::MenuToggle(grid, Name(TestChoose), Look(TestChoose, LargeToolSize));
    keys[Puzzle] = Kit::MenuToggle(grid, Name(Puzzle), Look(Puzzle, LargeToolSize));
    keys[Mute] = Kit::MenuToggle(grid, Name(Mute), Look(Mute, LargeToolSize));
    keys[ResetScene] = Kit::MenuButton(grid, Name(ResetScene), Look(ResetScene, LargeToolSize));
    keys[Logout] = Kit::MenuButton(grid, Name(Logout), Look(Logout, LargeToolSize));
    // Runs after the last key is made, because it only reaches captions that exist by now. A key
    // added below this line would keep its former font size.
    for (const auto& caption : grid.GetAllInChildren<Ui::Text>()) caption->SetFontSize(Theme::BodySize);
    // The panel starts closed. The same node goes into the wiring, where AddTools picks it up.
    menu.secondaryToolsPanel = grid.SetActive(false);
    return layout;
}

/// The keys come out from the side of the key that opens them, and go back there.
void FoldOut(Node& grid, Views::UI::InteractiveMenuToggle& opener) {
    // Measured from the middle of the page, the start is at its left edge and one large key's
    // height below its top.
    auto& panel = grid.Add<Views::UI::MenuPanel>(
        {.startPosition = {-PageSize.x / 2, PageSize.y / 2 - LargeToolSize.y, 0}, .duration = 0.6s, .handler = opener});
    // The panel follows the toggle's value and not the press, so a change made by code that raises
    // the same event opens or closes it too. The subscription ends with the opener.
    opener.OnValueChangedAsObservable()
        .Subscribe([&panel, &opener] { opener.IsOn() ? panel.OpenPanel() : panel.ClosePanel(false); })
        .AddTo(opener.Disposable());
}

Ui::GridLayout& AddTeacherKeys(Node& parent, MainMenuWiring& menu) {
    using enum MenuKey;
    MenuKeySet& keys = menu.keys;
    auto& layout = MenuGrid::Add(parent, "Teacher keys", 4, ToolSize);
    Node& grid = layout.GetNode();
    keys[CallStudents] = Kit::MenuButton(grid, Name(CallStudents), Look(CallStudents));
    keys[DisallowHandMenu] = Kit::MenuToggle(grid, Name(DisallowHandMenu), Look(DisallowHandMenu));
    keys[DisableStudents] = Kit::MenuToggle(grid, Name(DisableStudents), Look(DisableStudents));
    keys[StudentCountInfo] = Kit::MenuButton(grid, Name(StudentCountInfo), Look(StudentCountInfo));
    // The count is a child of the key itself, so the key has to be made first. It starts as a
    // literal 0, and the pointer in the wiring is how the presenter can reach it.
    menu.studentCounter = Kit::Caption(keys[StudentCountInfo]->GetNode(), "Count", Kit::Literal("0"),
                                       {.align = Align::Center, .color = Theme::Accent, .bold = true});
    // A square of 36 units in the key's top right corner, clear of the middle.
    menu.studentCounter->GetRectTransform().SetPlacement(Ui::Placement::At(Align::TopRight, {36, 36}));
    return layout;
}

/// The canvas that slides, and on it the plate: a row of two columns.
Node& AddPlate(Node& menu) {
    // The width is fixed and the height follows the content. The pivot is the grip point, so the
    // menu is placed and scaled about the spot where it is held and not about its centre.
    Node& slider = Ui::AddRect(menu, "Slider", {.size = {Width, 0}, .pivot = Grip, .fitHeight = true});
    slider.Add<Ui::Canvas>();
    slider.Add<Ui::CanvasGroup>();
    slider.Add<Ui::LinearLayout>({.align = Align::Left});
    Node& plate = Kit::Row(slider, "Plate", {.spacing = Gutter, .padding = Margin, .align = Align::Top});
    MakePlate(plate);
    return plate;
}

} // namespace

// The calls follow what they need from each other. AddPassingKeys makes the reset buttons for
// AddTools and the NonLocation button for AddRegionFigure. AddMoreTools makes the panel that
// AddTools hands on. FoldOut comes after AddTools, since that makes the MoreTools toggle, even
// though the grid it moves is older. The handler then needs all the grids, and the presenter takes
// the wiring last.
Presenters::UiPresenter& AddHandMenu(Scene& scene, SceneSingletonReferences::Setup& references) {
    Presenters::AnatomyPresenter& anatomy = *references.anatomyPresenter;
    MainMenuWiring wiring{.anatomyPresenter = anatomy, .sceneEnvironmentsAsset = SceneEnvironments()};

    // Starts at the desk scale; the handler gets both scales further down. A unit is 0.635 mm here
    // and 0.4 mm on the wrist.
    Node& menu = scene.AddNode("Hand menu").SetLayer(Layer::Ui).SetLocalScale(DeskScale);
    Node& plate = AddPlate(menu);
    Node& left = Kit::Column(plate, "Primary", {.spacing = Gap});
    Node& right = Kit::Column(plate, "Secondary", {.spacing = Gap});

    // The systems panel and the larger tools share this page. The tools are hidden until their key
    // opens them.
    Node& page = Kit::Column(right, "Page", {.size = PageSize});
    wiring.systemsPanel = AddSystemsPanel(page);
    auto& moreTools = AddMoreTools(page, wiring);
    // As high as one key. The passing keys and the tips are both put in here, and AddTips sees to
    // it that the tips run only while no passing key is active.
    Node& strip = Kit::Column(right, "Strip", {.size = {PageSize.x, ToolSize.y}});
    auto& passingKeys = AddPassingKeys(strip, wiring.keys);
    AddTips(strip, passingKeys.GetNode());
    auto& teacherKeys = AddTeacherKeys(right, wiring);
    auto& tools = AddTools(left, wiring);
    FoldOut(moreTools.GetNode(), *wiring.keys.Toggle(MenuKey::MoreTools));
    auto& bodyKeys = AddBodyKeys(left, wiring.keys);
    // Goes into the anatomy presenter's own wiring, not the menu's, so it isn't affected by the
    // move at the end.
    anatomy.Wiring().partsPanel = AddRegionFigure(plate, anatomy, *wiring.keys.Button(MenuKey::NonLocation));

    // Reads the systems panel from the wiring, so this must stay above the line that moves it
    // away. The whole right column is entered as Systems, which takes in the page, the strip and
    // the teacher's keys; those keys are also entered by themselves as Teacher. The animated node
    // is the plate's parent, the slider, so the menu node keeps its own transform.
    references.handMenuHandler = menu.Add<HandMenuHandler>(
        {.gridLayoutGroups = {bodyKeys, tools, wiring.systemsPanel->GetNode().Get<Ui::GridLayout>(), moreTools,
                              teacherKeys, passingKeys},
         .panels = {{right, MenuPanelType::Systems},
                    {tools.GetNode(), MenuPanelType::Tools},
                    {bodyKeys.GetNode(), MenuPanelType::Rotate},
                    {teacherKeys.GetNode(), MenuPanelType::Teacher}},
         .animationParent = plate.Parent(),
         .primaryPanel = left,
         .secondaryLayoutGroup = moreTools,
         .wristScale = WristScale,
         .deskScale = DeskScale});

    // The wiring is moved from here on, so anything else it should carry has to be set before this
    // line or through the presenter.
    auto& presenter = scene.AddNode("Main menu").Add<Presenters::UiPresenter>(std::move(wiring));
    references.uiPresenter = presenter;
    return presenter;
}

} // namespace Scenes

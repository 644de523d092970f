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
const Vec2 LargeToolSize{EntrySize.x, (PageSize.y + Gap) / 4 - Gap};

Kit::KeyLook Tool(std::string icon, Kit::Words caption, Vec2 size = ToolSize) {
    return {.icon = std::move(icon), .caption = std::move(caption), .shape = Kit::KeyShape::Tile, .size = size};
}

Kit::KeyLook LargeTool(std::string icon, Kit::Words caption) {
    return Tool(std::move(icon), std::move(caption), LargeToolSize);
}

/// The keys that are there only while they have something to do.
Ui::GridLayout& AddPassingKeys(Node& parent, MenuKeySet& keys) {
    auto& layout = MenuGrid::Add(parent, "Passing keys", 4, ToolSize);
    Node& grid = layout.GetNode();
    keys[MenuKey::NonLocation] = Kit::MenuButton(grid, "Regions", Tool("accessibility_new", "Menu_Regions"));
    keys[MenuKey::ResetHiddenItems] = Kit::MenuButton(grid, "Unhide", Tool("visibility", "Menu_ShowHidden"));
    keys[MenuKey::ResetHighlightedItems] =
        Kit::MenuButton(grid, "Unmark", Tool("format_color_reset", "Menu_ClearHighlights"));
    keys[MenuKey::SearchMove] =
        Kit::MenuToggle(grid, "Fly to result", Tool("near_me", "Menu_FlyToResult"), {.on = true, .showsSwitch = true});
    keys[MenuKey::CancelTestChoose] = Kit::MenuButton(grid, "End quiz", Tool("close", "Menu_CancelQuiz"));
    for (const auto& key : grid.Children()) key->SetActive(false);
    return layout;
}

/// They take the place of the passing keys while there are none.
void AddTips(Node& strip, Node& passingKeys) {
    Node& window = Kit::Row(strip, "Tips", {.padding = {Theme::Gap, 0}});
    window.Get<Ui::RectTransform>()->SetPlacement(Ui::Placement::Fill());
    window.Add<Ui::Image>({.color = Theme::Card, .radius = Theme::KeyRadius});
    Kit::IconImage(window, "lightbulb", 32, Theme::TextMuted);

    TipsDisplay::Setup tips{.text =
                                Kit::Caption(window, "Tip", {}, {.fontSize = 19, .color = Theme::TextMuted, .flex = 1}),
                            .tipsWindow = window,
                            .showOnEnable = false};
    // A student in a room has tips of its own, since the teacher's keys are not on its menu.
    const std::filesystem::path folder =
        Folders::Assets() / "tips" / (OsmiraApplicationController::IsRoomClient() ? "student" : "");
    for (const auto language : Localization::AllLanguages) {
        std::string text = ReadText(folder / (LanguageCode(language) + ".txt"));
        tips.textFiles[language] = text.erase(text.find_last_not_of('\n') + 1);
    }
    auto& display = strip.Add<TipsDisplay>(std::move(tips));
    passingKeys.ChildrenChanged()
        .StartWith({})
        .Select([&passingKeys] { return std::ranges::none_of(passingKeys.Children(), &Node::IsActiveSelf); })
        .DistinctUntilChanged()
        .Subscribe([&display](bool free) { free ? display.StartDisplayng() : display.StopShowingTips(); })
        .AddTo(display.Disposable());
}

Ui::GridLayout& AddTools(Node& parent, MainMenuWiring& menu) {
    MenuKeySet& keys = menu.keys;
    using Views::UI::InteractiveHandMenuSelectable;
    auto& layout = MenuGrid::Add(parent, "Tools", 2, ToolSize);
    Node& grid = layout.GetNode();
    const Kit::ToggleLook database{.group = Kit::ToggleGroup(grid)}, trigger{.group = Kit::ToggleGroup(grid)};

    keys[MenuKey::Male] = Kit::MenuToggle(grid, "Male", Tool("man", "Menu_Male"), database);
    keys[MenuKey::Female] = Kit::MenuToggle(grid, "Female", Tool("woman", "Menu_Female"), database);
    keys[MenuKey::MicroAnatomy] = Kit::MenuToggle(grid, "Micro", Tool("biotech", "Menu_Micro"), database);
    keys[MenuKey::MoreTools] = Kit::MenuToggle(grid, "More", Tool("apps", "Menu_More"));
    keys[MenuKey::Hide] = Kit::MenuToggle<InteractiveHandMenuSelectable>(
        grid, "Hide", Tool("visibility_off", "Menu_Hide"), trigger, keys.Button(MenuKey::ResetHiddenItems));
    keys[MenuKey::Highlight] = Kit::MenuToggle<InteractiveHandMenuSelectable>(
        grid, "Highlight", Tool("highlight", "Menu_Highlight"), trigger, keys.Button(MenuKey::ResetHighlightedItems));
    keys[MenuKey::Slice] = Kit::MenuToggle(grid, "Slice", Tool("content_cut", "Menu_Slice"));
    keys[MenuKey::Antman] = Kit::MenuToggle(grid, "Ant mode", Tool("pest_control", "Menu_AntMode"));
    keys[MenuKey::SortItems] = Kit::MenuButton(grid, "Sort", Tool("workspaces", "Menu_Sort"));
    keys[MenuKey::ReturnAll] = Kit::MenuButton(grid, "Return all", Tool("settings_backup_restore", "Menu_ReturnAll"));
    keys[MenuKey::Search] = Kit::MenuToggle(grid, "Search", Tool("search", "Menu_Search"));
    keys[MenuKey::AnimationPanel] = Kit::MenuToggle(grid, "Animations", Tool("directions_run", "Menu_Animations"));

    grid.Add<Views::UI::ToolsPanel>(
        {.moreToolsToggle = keys.Toggle(MenuKey::MoreTools), .secondaryToolsPanel = menu.secondaryToolsPanel});
    return layout;
}

Ui::GridLayout& AddBodyKeys(Node& parent, MenuKeySet& keys) {
    auto& layout = MenuGrid::Add(parent, "Body keys", 2, ToolSize);
    Node& grid = layout.GetNode();
    keys[MenuKey::MoveUp] = Kit::MenuButton(grid, "Raise", Tool("arrow_upward", "Menu_Raise"));
    keys[MenuKey::RotateModel] = Kit::MenuButton(grid, "Turn", Tool("360", "Menu_Turn"));
    keys[MenuKey::MoveDown] = Kit::MenuButton(grid, "Lower", Tool("arrow_downward", "Menu_Lower"));
    // The picture shows how the body lies.
    keys[MenuKey::BodyOrientation] =
        Kit::MenuIconToggle(grid, "Lay down", Tool("accessibility_new", "Menu_LayDown"), "airline_seat_flat");
    return layout;
}

Ui::GridLayout& AddMoreTools(Node& parent, MainMenuWiring& menu) {
    MenuKeySet& keys = menu.keys;
    auto& layout = MenuGrid::Add(parent, "More tools", 2, LargeToolSize);
    Node& grid = layout.GetNode();
    keys[MenuKey::InfoMonitor] = Kit::MenuToggle(grid, "Info", LargeTool("info", "Menu_InfoMonitor"));
    keys[MenuKey::BackgroundMenu] =
        Kit::MenuToggle(grid, "Background", LargeTool("wallpaper", "Menu_Background"), {.on = true});
    keys[MenuKey::SaveHandler] = Kit::MenuToggle(grid, "Save and load", LargeTool("save", "Menu_SaveLoad"));
    keys[MenuKey::Dicom] = Kit::MenuToggle(grid, "DICOM", LargeTool("folder_open", "Menu_Dicom"));
    keys[MenuKey::TestChoose] = Kit::MenuToggle(grid, "Quiz", LargeTool("quiz", "Menu_Quiz"));
    keys[MenuKey::Puzzle] = Kit::MenuToggle(grid, "Puzzle", LargeTool("extension", "Menu_Puzzle"));
    keys[MenuKey::Mute] = Kit::MenuToggle(grid, "Mute", LargeTool("mic_off", "Menu_Mute"));
    keys[MenuKey::ResetScene] = Kit::MenuButton(grid, "Reset", LargeTool("restart_alt", "Menu_Reset"));
    keys[MenuKey::Logout] = Kit::MenuButton(grid, "Log out", LargeTool("logout", "Menu_Logout"));
    for (const auto& caption : grid.GetAllInChildren<Ui::Text>()) caption->SetFontSize(Theme::BodySize);
    menu.secondaryToolsPanel = grid.SetActive(false);
    return layout;
}

/// The keys come out from the side of the key that opens them, and go back there.
void FoldOut(Node& grid, Views::UI::InteractiveMenuToggle& opener) {
    auto& panel = grid.Add<Views::UI::MenuPanel>(
        {.startPosition = {-PageSize.x / 2, PageSize.y / 2 - LargeToolSize.y, 0}, .duration = 0.6s, .handler = opener});
    opener.OnValueChangedAsObservable()
        .Subscribe([&panel, &opener] { opener.IsOn() ? panel.OpenPanel() : panel.ClosePanel(false); })
        .AddTo(opener.Disposable());
}

Ui::GridLayout& AddTeacherKeys(Node& parent, MainMenuWiring& menu) {
    MenuKeySet& keys = menu.keys;
    auto& layout = MenuGrid::Add(parent, "Teacher keys", 4, ToolSize);
    Node& grid = layout.GetNode();
    keys[MenuKey::CallStudents] = Kit::MenuButton(grid, "Gather", Tool("campaign", "Menu_CallStudents"));
    keys[MenuKey::DisallowHandMenu] = Kit::MenuToggle(grid, "Lock students", Tool("lock", "Menu_LockStudents"));
    keys[MenuKey::DisableStudents] = Kit::MenuToggle(grid, "Hide students", Tool("person_off", "Menu_HideStudents"));
    keys[MenuKey::StudentCountInfo] = Kit::MenuButton(grid, "Students", Tool("groups", "Menu_Students"));
    menu.studentCounter = Kit::Caption(keys[MenuKey::StudentCountInfo]->GetNode(), "Count", Kit::Literal("0"),
                                       {.align = Align::Center, .color = Theme::Accent, .bold = true});
    menu.studentCounter->GetRectTransform().SetPlacement(Ui::Placement::At(Align::TopRight, {36, 36}));
    return layout;
}

/// The canvas that slides, and on it the plate: a row of two columns.
Node& AddPlate(Node& menu) {
    Node& slider = Ui::AddRect(menu, "Slider", {.size = {Width, 0}, .pivot = Grip, .fitHeight = true});
    slider.Add<Ui::Canvas>();
    slider.Add<Ui::CanvasGroup>();
    slider.Add<Ui::LinearLayout>({.align = Align::Left});
    Node& plate = Kit::Row(slider, "Plate", {.spacing = Gutter, .padding = Margin, .align = Align::Top});
    MakePlate(plate);
    return plate;
}

} // namespace

Presenters::UiPresenter& AddHandMenu(Scene& scene, SceneSingletonReferences::Setup& references) {
    Presenters::AnatomyPresenter& anatomy = *references.anatomyPresenter;
    MainMenuWiring wiring{.anatomyPresenter = anatomy, .sceneEnvironmentsAsset = SceneEnvironments()};

    Node& menu = scene.AddNode("Hand menu").SetLayer(Layer::Ui).SetLocalScale(DeskScale);
    Node& plate = AddPlate(menu);
    Node& left = Kit::Column(plate, "Primary", {.spacing = Gap});
    Node& right = Kit::Column(plate, "Secondary", {.spacing = Gap});

    Node& page = Kit::Column(right, "Page", {.size = PageSize});
    wiring.systemsPanel = AddSystemsPanel(page);
    auto& moreTools = AddMoreTools(page, wiring);
    Node& strip = Kit::Column(right, "Strip", {.size = {PageSize.x, ToolSize.y}});
    auto& passingKeys = AddPassingKeys(strip, wiring.keys);
    AddTips(strip, passingKeys.GetNode());
    auto& teacherKeys = AddTeacherKeys(right, wiring);
    auto& tools = AddTools(left, wiring);
    FoldOut(moreTools.GetNode(), *wiring.keys.Toggle(MenuKey::MoreTools));
    auto& bodyKeys = AddBodyKeys(left, wiring.keys);
    anatomy.Wiring().partsPanel = AddRegionFigure(plate, anatomy, *wiring.keys.Button(MenuKey::NonLocation));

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

    auto& presenter = scene.AddNode("Main menu").Add<Presenters::UiPresenter>(std::move(wiring));
    references.uiPresenter = presenter;
    return presenter;
}

} // namespace Scenes

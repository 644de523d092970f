/*
 * Builds the window for searching the anatomy: a stand carries a keyboard and a panel that holds
 * the input field, a row of result tiles and a pager. The parts come first because the two
 * components that run the window, `SearchResults` and `Search`, are handed references to them. One
 * enter element on the window links the field, which submits through it, with the result list,
 * which receives the same element. The window starts inactive, and its close key only changes the
 * menu's model.
 */
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "scenes/panels/panel_parts.h"
#include "scenes/panels/work_panels.h"
#include "scenes/presentation/grabbable_panel.h"
#include "vr_input/settings/input_settings.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/search/highlight_controller.h"
#include "vr_ui/menus/search/interactive_search_result_button.h"
#include "vr_ui/menus/search/preview_motion.h"
#include "vr_ui/menus/search/search.h"
#include "vr_ui/menus/search/search_results.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Scenes {
namespace {

using namespace Utils::Search;

constexpr int PageSize = 5;
// Five tiles of 142 and the four gaps of 10 between them take 750 of the panel's 800 units, so
// another tile or a wider one means a wider panel.
const Vec2 PanelSize{800, 456}, TileSize{142, 270};

InteractiveSearchResultButton& AddResultButton(Node& row, int number) {
    Node& tile = Kit::Column(row, fmt::format("Result {}", number), {.size = TileSize, .spacing = 0, .padding = 8});
    tile.Add<Ui::Image>({.color = Theme::KeyFace, .radius = Theme::KeyRadius});
    Kit::MakeReachable(tile);
    // The preview is sized in metres, to 0.2 at most; it floats clear of the plate while it turns, and stays upright
    // however the panel is held.
    Node& stage = Ui::AddRect(tile, "Stage", {.size = {0, 136}}).AddChild("Stand");
    // The scale turns metres into panel units: a preview of 0.2 m becomes 120 units, which fits
    // the stage's height of 136. The negative z brings it towards the viewer.
    stage.SetLocalPosition({0, 0, -18}).SetLocalScale(600);
    stage.Add<FaceToCamera>();
    // Facing the camera and turning act on separate nodes, the stand and the preview below it, so
    // neither overwrites the other's rotation.
    Node& preview = stage.AddChild("Preview").SetLocalEulerAngles({0, 180, 0});
    preview.Add<MeshRenderer>();
    preview.Add<Rotate>({});
    Kit::Caption(tile, "Caption", {}, {.fontSize = Theme::SmallSize, .align = Align::Center, .flex = 1, .rich = false});

    auto& button = tile.Add<InteractiveSearchResultButton>(preview);
    button.SetSynced(false);
    return button;
}

Tutorial::Intro::HighlightController& AddMark(Scene& scene) {
    Node& mark = scene.AddNode("Search mark").SetActive(false);
    const auto glow = std::make_shared<Material>(InputSettings::Instance().CopyShader());
    glow->SetColor(Theme::Accent);
    Node& sphere = mark.AddChild("Glow");
    sphere.Add<MeshRenderer>(Primitives::Sphere(0.05f), glow);
    // One swell to 1.35 times the size takes 0.7 s and the way back as long, so a pulse lasts 1.4
    // s. Scaling the child leaves the scale of the mark's own node alone.
    TweenScale(sphere, 1.35f, 0.7s).SetEase(Ease::InOutSine).SetLoops(Forever, LoopType::Yoyo);
    return mark.Add<Tutorial::Intro::HighlightController>();
}

} // namespace

Node& AddSearchWindow(Scene& scene, Presenters::AnatomyPresenter& anatomy, std::function<bool()> movesPlayer) {
    Node& window = scene.AddNode("Search window").SetActive(false);
    Node& stand = AddPanelStand(window);
    auto& keyboard = Kit::Keyboard(stand, "Search keyboard", {.prompt = "Search_Prompt", .hideOnEnter = false});
    keyboard.SetUpperPanelEnabled(false);
    keyboard.GetNode().SetLocalPosition({0, -0.64f, 0});

    Node& panel = Kit::Panel(stand, "Search panel",
                             {.size = PanelSize, .title = "Search_Title", .icon = "search", .pivot = {0.5f, 1}});
    MakeGrabbable(stand, panel);
    // Let go, the stand belongs under the window again; hiding the window hides the stand only
    // while it is a descendant.
    stand.Get<Views::ThrowableObject>()->SetHoldCompletedParent(window);
    const Pager pager = AddPager(*panel.FindChild("Header"));
    Kit::MenuButton(*panel.FindChild("Header"), "Close", {.icon = "close", .shape = Kit::KeyShape::Compact})
        .OnClickAsObservable()
        .Subscribe([] {
            // The presenter is looked up at each click, and without one the click does nothing.
            if (const auto menu = Presenters::UiPresenter::Instance())
                menu->ReactiveUiModel().SearchWindowEnabled().SetValue(false);
        })
        .AddTo(window.Disposable());
    auto& enter = window.Add<Views::UI::InteractiveUIElement>();
    auto& field =
        Kit::InputField(panel, "Search field",
                        {.keyboard = keyboard, .placeholder = "Search_Prompt", .icon = "search", .submit = enter});

    Node& results = Kit::Row(panel, "Results", {.size = {0, TileSize.y}, .spacing = 10, .align = Align::Left});
    std::vector<Ref<InteractiveSearchResultButton>> buttons;
    // The list is not told `PageSize`; the number of buttons it receives is all that carries the
    // size of a page, and their order is that of the tiles.
    for (int number = 1; number <= PageSize; ++number) buttons.emplace_back(AddResultButton(results, number));
    auto& nothing = Kit::Caption(panel, "Nothing found", "Search_Nothing",
                                 {.align = Align::Center, .color = Theme::TextMuted, .flex = 1});

    // The mark is a node of the scene and not of the window, so closing the window does not by
    // itself deactivate it.
    auto& list = window.Add<SearchResults>({.buttons = std::move(buttons),
                                            .nextPageSearchButton = pager.next,
                                            .prevPageSearchButton = pager.previous,
                                            .buttonEnter = enter,
                                            .contentParent = results,
                                            .paging = pager.node,
                                            .nothingFound = nothing.GetNode(),
                                            .actual = pager.page,
                                            .max = pager.pageCount,
                                            .markSphere = AddMark(scene),
                                            .anatomyPresenter = anatomy,
                                            .movesPlayer = std::move(movesPlayer)});
    window.Add<Search>(
        {.keyboard = keyboard, .searchResults = list, .searchInputField = field, .anatomyPresenter = anatomy});
    return window;
}

} // namespace Scenes

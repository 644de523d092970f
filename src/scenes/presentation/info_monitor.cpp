/*
 * Builds the monitor that shows texts about the anatomy, with keys for text size, Latin names and
 * an opaque background above the paged text. The widgets are handed to an `InfomonitorHandler`,
 * which is also entered in the scene's references. Plate and content both start fully transparent,
 * and making them visible is left to the handler.
 */
#include "scenes/presentation/info_monitor.h"

#include "anatomy/presentation/viewer.h"
#include "engine/scene/scene.h"
#include "scenes/kit/kit.h"
#include "scenes/presentation/grabbable_panel.h"

using namespace Engine;

namespace Scenes {
namespace {

/// Leaves room below it, in a window, for the list of animations.
const Vec2 Size{700, 650};
constexpr float Padding = 20, WindowMargin = 16;

} // namespace

Utils::InfomonitorHandler& AddInfoMonitor(Scene& scene, SceneSingletonReferences::Setup& references) {
    using Kit::KeyShape;
    Node& monitor = scene.AddNode("Info monitor");
    // In a window the middle lies half the size and the margin inwards from the top right corner:
    // 366 units to the left and 341 down.
    monitor.Add<Viewer::WindowDock>({.anchor = {1, 1}, .offset = -(Size / 2.f + WindowMargin) * Theme::MetresPerUnit});
    Node& panel = Kit::Panel(monitor, "Panel", {.size = Size, .padding = Padding});
    Node& content = Kit::Column(panel, "Content", {.flex = 1});

    // The negative inset pushes the frame out over the panel's padding to the plate's edge. It is
    // a child of the content and not of the panel, so the content's transparency hides it too.
    Ui::AddRect(content, "Frame", Ui::Placement::Fill(-Padding))
        .Add<Ui::Image>({.color = Theme::Line, .radius = Theme::PanelRadius, .border = Theme::EdgeWidth});

    Node& keys = Kit::Row(content, "Keys", {.size = {0, Theme::BarHeight}});
    auto& smaller = Kit::MenuButton(keys, "Smaller text", {.icon = "zoom_out", .shape = KeyShape::Compact});
    auto& larger = Kit::MenuButton(keys, "Larger text", {.icon = "zoom_in", .shape = KeyShape::Compact});
    auto& latin = Kit::MenuToggle(keys, "Latin names", {.icon = "translate", .caption = "Monitor_Latin", .flex = 1});
    // Starts switched on, so an opaque background is the default.
    auto& opaque =
        Kit::MenuToggle(keys, "Opaque", {.icon = "opacity", .caption = "Monitor_Opaque", .flex = 1}, {.on = true});
    auto& text = Kit::PagedText(content, "Text", {.flex = 1, .spacing = 4, .padding = {4, 4, 6, 0}});
    MakeGrabbable(monitor, panel);

    // It is active for the scene's first moments, in which it must not be seen.
    const auto background = panel.Get<Ui::Image>();
    // Hides only the plate. The content needs the canvas group below, also at 0, or keys and text
    // would show without a background.
    background->SetAlpha(0);
    auto& handler = monitor.Add<Utils::InfomonitorHandler>({.enableOnStart = true,
                                                            .infoMonitorPageable = text,
                                                            .textPlus = larger,
                                                            .textMinus = smaller,
                                                            .toggleLat = latin,
                                                            .infoMonitorBg = opaque,
                                                            .background = background,
                                                            .content = content.Add<Ui::CanvasGroup>({.alpha = 0}),
                                                            .controlColor = Theme::Accent,
                                                            .anatomyPresenter = references.anatomyPresenter,
                                                            .outline = panel.Get<Ui::RectTransform>()});
    references.infoMonitor = handler;
    return handler;
}

} // namespace Scenes

/*
 * Builds a hidden screen-space canvas with a rounded plate and a localized text in its middle, and
 * returns the OverlayScreen on its root, which is given both text components.
 */
#include "scenes/mobile/mobile_loading_overlay.h"

#include "engine/scene/scene.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localized_text.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {

Utils::OverlayScreen& AddMobileLoadingOverlay(Scene& scene) {
    Node& overlay = scene.AddNode("Loading overlay");
    overlay.Add<Ui::Canvas>({.screenSpace = true, .referenceHeight = 720, .sortingOrder = 90});
    Node& plate = Ui::AddRect(overlay, "Plate", Ui::Placement::At(Align::Center, {260, 64}));
    plate.Add<Ui::Image>({.color = Theme::Panel.WithAlpha(0.85f), .radius = 32});
    Node& line = Ui::AddRect(plate, "Text", Ui::Placement::Fill(Ui::Padding(16, 6)));
    auto& text = line.Add<Ui::Text>({.style = {.size = 22, .align = Align::Center, .minSize = 12}});
    auto& localized = line.Add<Localization::LocalizedText>("Label_Loading");
    // Hidden from the start, so a search for the OverlayScreen has to include inactive nodes, as
    // MobileToolsBinding does with Inactive::Include.
    overlay.SetActive(false);
    return overlay.Add<Utils::OverlayScreen>({.text = text, .localizedText = localized});
}

} // namespace Scenes

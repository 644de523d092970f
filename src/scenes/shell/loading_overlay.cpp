/*
 * Hangs a text canvas 1.2 m in front of the camera, switched off, and gives the text and its
 * localisation to the overlay component.
 */
#include "scenes/shell/loading_overlay.h"

#include "engine/render/renderer.h"
#include "foundation/localization/localized_text.h"
#include "scenes/kit/panels.h"
#include "vr_input/fade/quad_fader_behaviour.h"

using namespace Engine;

namespace Scenes {

Utils::OverlayScreen& AddLoadingOverlay(Node& camera) {
    Node& overlay = camera.AddChild("Loading overlay").SetLocalPosition({0, 0, 1.2f}).SetActive(false);
    Node& surface = Ui::AddRect(overlay, "Surface", {.size = {900, 120}});
    surface.SetLayer(Layer::Ui).SetLocalScale(Theme::MetresPerUnit);
    surface.Add<Ui::Canvas>({.alwaysOnTop = true});
    // One later than the fader's default queue, so that the text is drawn over the fade. A fader
    // set up with another queue needs a matching change here.
    const int afterFade = Utilities::CameraFade::QuadFaderBehaviour::Setup().renderQueue + 1;
    surface.Get<Renderer>()->SharedMaterial()->SetRenderQueue(afterFade);
    auto& text =
        Kit::Caption(surface, "Text", "Label_Loading", {.fontSize = 56, .align = Align::Center, .size = {900, 120}});
    return overlay.Add<Utils::OverlayScreen>(
        {.text = text, .localizedText = text.GetNode().Get<Localization::LocalizedText>()});
}

} // namespace Scenes

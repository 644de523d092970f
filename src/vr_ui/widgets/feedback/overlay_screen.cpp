#include "vr_ui/widgets/feedback/overlay_screen.h"

#include "engine/ui/graphics/text.h"
#include "foundation/localization/localized_text.h"
#include "vr_ui/widgets/feedback/text_pulse.h"

using namespace Engine;

namespace Utils {

void OverlayScreen::StartLoading(bool show, std::string textKey) {
    _setup.localizedText->UpdateText(std::move(textKey));
    GetNode().SetActive(show);
    if (!show) return;
    // The last pulse may have been stopped while the text was clear.
    _setup.text->SetAlpha(1);
    DoPingPong(0);
}

void OverlayScreen::StopLoading() {
    GetNode().SetActive(false);
    KillTweens(Ref<const Object>(*this));
}

void OverlayScreen::DoPingPong(float alpha) {
    PulseText(*this, *_setup.text, alpha);
}

} // namespace Utils

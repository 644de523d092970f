/*
 * Turns a permitted click into a sound and an event for the subscribers.
 */
#include "vr_ui/widgets/base/interactive_ui_element.h"

#include "engine/render/sprite_renderer.h"
#include "foundation/audio/audio_handler.h"

using namespace Engine;

namespace Views::UI {

void InteractiveUIElement::SetClickEnabled(bool enabled) {
    _clickEnabled = enabled;
    // Called after the flag is stored, since overrides read `ClickEnabled()` to choose their
    // colours.
    SetVisual();
}

void InteractiveUIElement::OnClick() {
    if (!_clickEnabled) return;
    // The sound comes first, so it plays where the widget was clicked even if a subscriber moves
    // it.
    PlaySound();
    _click.OnNext();
}

void InteractiveUIElement::PlaySound() {
    if (_element.audioClip)
        Utils::AudioHandler::PlaySpatialSound(_element.audioClip, GetNode().Position());
    else
        Utils::AudioHandler::PlaySpatialSound(_element.sound, GetNode().Position());
}

void InteractiveUIElement::SetContentColor(Color color) {
    if (Content()) Content()->SetColor(color);
    if (GraphicsContent()) GraphicsContent()->SetColor(color);
}

} // namespace Views::UI

/*
 * Checks the selectable's state in each frame and fades to the sprite that suits it. A fade of 0
 * stands for idle.
 */
#include "vr_ui/widgets/feedback/animated_sprite_swap.h"

using namespace Engine;

namespace UI {

void AnimatedSpriteSwap::OnFrame() {
    using Utilities::SelectionState;
    const SelectionState state = Utilities::SelectableExtensions::GetCurrentSelectionState(*_setup.selectable);
    // Pressed goes before highlighted, and both before the resting sprite, so a toggle's on sprite
    // shows only when neither holds.
    const Ui::Sprite sprite = state == SelectionState::Pressed       ? _setup.pressed
                              : state == SelectionState::Highlighted ? _setup.highlighted
                                                                     : RestingSprite().value_or(_setup.idle);
    // Without this, every frame would start a new fade.
    if (std::exchange(_shown, sprite) == sprite) return;

    _setup.idleImage->SetSprite(_setup.idle);
    if (sprite == _setup.idle) {
        _swap.DoFade(0, _setup.duration);
    } else if (_swap.Fade() > 0) {
        _swap.DoSwapSprite(sprite, _setup.duration);
    } else {
        // Nothing is showing yet, so the sprite can be set at once and faded in.
        _swap.CurrentImage().SetSprite(sprite);
        _swap.DoFade(1, _setup.duration);
    }
}

std::optional<Ui::Sprite> ToggleAnimatedSpriteSwap::RestingSprite() const {
    return _toggle->IsOn() ? std::optional(_isOn) : std::nullopt;
}

} // namespace UI

/*
 * Supplies the shared click, sound and gaze effects that the controls build on. Gaze goes through
 * `GazeAnimation` to a colour or outline effect, chosen by the animation type. `OnClick` notifies
 * and plays the sound but starts no animation, so derived classes call `ClickAnimation`
 * themselves.
 */
#include "vr_ui/widgets/gaze/interactive_ui_base_object.h"

#include "engine/engine.h"
#include "foundation/audio/audio_handler.h"

using namespace Engine;

namespace Views {

void InteractiveUIBaseObject::OnFirstFrame() {
    if (!_base.uiElement) _base.uiElement = GetNode().Get<Ui::Selectable>();
    if (!_base.baseImage) _base.baseImage = GetNode().Get<Ui::Image>();
    // Read after the lookup above, so that the colour of an image found on the node is kept too.
    // Gaze fades return to it.
    if (_base.baseImage) _originalColour = _base.baseImage->GetColor();
}

void InteractiveUIBaseObject::OnClick() {
    _onClick.OnNext();
    PlaySound();
}

void InteractiveUIBaseObject::PlaySound() {
    if (_base.audioClip) Utils::AudioHandler::PlaySpatialSound(_base.audioClip, GetNode().Position());
}

void InteractiveUIBaseObject::SetOriginalScale(Vec3 scale) {
    _originalScale = scale;
    if (_base.baseImage) _base.baseImage->GetNode().SetLocalScale(scale);
}

void InteractiveUIBaseObject::GazeAnimation(bool on) {
    if (_base.animation == AnimationType::Colour) BaseColourGaze(on);
    if (_base.animation == AnimationType::Outline) OutlineGaze(on);
}

void InteractiveUIBaseObject::BaseColourGaze(bool on) {
    if (_base.baseImage)
        Ui::TweenColor(*_base.baseImage, on ? _base.animationColour : _originalColour, _base.animationTime);
}

void InteractiveUIBaseObject::ClickAnimation() {
    // Colour and None both take the second branch and punch the base image.
    _base.animation == AnimationType::Outline ? OutlineClickAnimation() : BaseClickAnimation();
}

Tween InteractiveUIBaseObject::FadeOutline(float alpha, Seconds duration) {
    _outlineFade.Kill();
    if (_base.gazeOutline) _outlineFade = Ui::TweenFade(*_base.gazeOutline, alpha, duration);
    return _outlineFade;
}

void InteractiveUIBaseObject::Punch(const Ref<Ui::Image>& image, Vec3 restScale) {
    if (!image) return;
    Node& node = image->GetNode();
    // Killing the earlier punch first runs its `OnKill`, which puts the node back at its resting
    // scale, so punches do not add up.
    _punch.Kill();
    _punch = TweenPunchScale(node, Vec3(_base.punchForce), _base.animationTime).OnKill([&node, restScale] {
        node.SetLocalScale(restScale);
    });
}

} // namespace Views

/*
 * Drives a waiting image with two endless tween sequences, one for the fill and one for the scale,
 * while the frame handler turns the node as long as the fill sequence plays. Starting and stopping
 * share the two tween handles. The motions take their pace from the speed and run on unscaled
 * time.
 */
#include "vr_rooms/screen_ui/loading_sprite_animation.h"

#include "engine/scene/node_tweens.h"
#include "engine/ui/graphics/image.h"

using namespace Engine;

namespace Screen::UI {

void LoadingSpriteAnimation::OnCreate() {
    if (!_setup.image) _setup.image = GetNode().Get<Ui::Image>();
    if (_setup.image) _setup.image->SetEnabled(false);
}

Seconds LoadingSpriteAnimation::StepTime() const {
    // At speed 2 a step lasts 0.5 s, so filling and emptying together take 1 s.
    return Seconds(1 / _setup.speed);
}

void LoadingSpriteAnimation::StartAnimation() {
    // Without this, a second start would overwrite the handles of sequences that still run, and
    // nothing could kill them.
    StopAnimation();
    if (!_setup.image) return;
    Ui::Image& image = *_setup.image;
    image.SetEnabled(true);
    const Ref<Ui::Image> fill = _setup.image;
    // Unscaled, so that it goes on while the game's time stands still.
    _imageSequence = Sequence(image)
                         .AppendCallback([fill] {
                             // Set anew in each loop, since the second half leaves the image in
                             // the anticlockwise method.
                             fill->SetFillMethod(Ui::FillMethod::Clockwise);
                             fill->SetFillAmount(0);
                         })
                         .Append(Ui::TweenFill(image, 1, StepTime()).SetEase(Ease::InOutSine))
                         .AppendCallback([fill] {
                             // The direction changes while the image is full, where the switch
                             // does not show.
                             fill->SetFillMethod(Ui::FillMethod::Anticlockwise);
                             fill->SetFillAmount(1);
                         })
                         .Append(Ui::TweenFill(image, 0, StepTime()).SetEase(Ease::InOutSine))
                         .SetLoops(Forever, LoopType::Restart)
                         .SetUnscaled();
    Node& pulsing = image.GetNode();
    _scaleSequence = Sequence(pulsing)
                         .Append(TweenScale(pulsing, 1.02f, StepTime()))
                         .Append(TweenScale(pulsing, 0.98f, StepTime()))
                         .SetLoops(Forever, LoopType::Restart)
                         .SetUnscaled();
}

void LoadingSpriteAnimation::StopAnimation() {
    if (_setup.image) _setup.image->SetEnabled(false);
    // The handle is emptied as its tween is killed, so a later stop does not meet the old one
    // again.
    std::exchange(_imageSequence, {}).Kill();
    std::exchange(_scaleSequence, {}).Kill();
}

void LoadingSpriteAnimation::OnFrame() {
    if (!_imageSequence.IsPlaying()) return;
    // At speed 1, a frame of 0.02 s turns the node by -7.2 degrees.
    GetNode().SetLocalRotation(GetNode().LocalRotation() * Euler(0, 0, -360 * _setup.speed * Time::UnscaledDelta()));
}

} // namespace Screen::UI

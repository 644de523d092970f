/*
 * Shows a glowing sphere either as a marker that follows a target node, or as a pulse that grows,
 * fades and repeats with a sound. `Highlight` sets the target that the late frame then follows,
 * while `Initialize` resets the sphere and leads to `Animate`, at once or after a delay. The
 * pulse, its closing fade and the two timers are kept in members, so a new start can cancel what
 * is left of the last one. Killing the pulse does not hide the node at once: its kill handler
 * starts the fade, and the end of that fade hides it.
 */
#include "vr_ui/menus/search/highlight_controller.h"

#include "anatomy/labels/label_handler.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"

using namespace Engine;

namespace Tutorial::Intro {

HighlightController::HighlightController() : HighlightController(Setup{}) {}

void HighlightController::OnCreate() {
    _originalSize = GetNode().LocalScale();
    // A node that was built inactive is created when the first highlight shows it.
    if (!_shown) GetNode().SetActive(false);
}

// Gives an empty pointer if there is no sphere, renderer or material; callers then skip the colour
// and the fade.
const std::shared_ptr<Material>& HighlightController::GlowMaterial() {
    // Taken on first use: the node hides itself at creation, so a first frame may never have come.
    if (!_glowMaterial && _setup.glowSphere)
        if (const auto renderer = _setup.glowSphere->Get<MeshRenderer>(); renderer && renderer->SharedMaterial())
            _glowMaterial = renderer->OwnMaterial();
    return _glowMaterial;
}

void HighlightController::SetAlpha(float alpha) {
    if (const auto& material = GlowMaterial()) material->SetColor(material->Color().WithAlpha(alpha));
}

void HighlightController::Highlight(Node& target) {
    _target = target;
    // Set before the node is activated, since `OnCreate` may run at that point and hides a node
    // that is not marked as shown.
    _shown = true;
    GetNode().SetPosition(target.Position()).SetActive(true);
}

void HighlightController::UnHighlight() {
    _target = {};
    GetNode().SetActive(false);
}

void HighlightController::OnLateFrame() {
    if (!_target) return;
    // The scale keeps it in proportion to a body that has grown, as in ant mode.
    GetNode().SetPosition(_target->Position()).SetLocalScale(_target->Scale());
}

void HighlightController::CancelPending() {
    _animateTimer.Clear();
    _labelTimer.Clear();
    // The fade of the pulse before this one would hide the sphere under the new one.
    std::exchange(_sequence, {}).Kill();
    // Must follow the kill above, whose handler starts this very fade.
    _fadeOut.Kill();
}

void HighlightController::Initialize(std::string id, std::string labelText, Seconds delay) {
    CancelPending();
    _id = std::move(id);
    _shown = true;
    GetNode().SetActive(true);
    // At scale 0 the sphere stays unseen through the delay, until `Animate` makes it grow.
    if (_setup.glowSphere) _setup.glowSphere->SetLocalScale(0);
    SetAlpha(_setup.colorAlpha);
    _animateTimer = Timer(delay).Subscribe([this] { Animate(_id); });
    if (!_setup.labelPosition) return;
    // The label's delay is counted from the start of the pulse: a delay of 2 s and a label delay
    // of 1 s bring it after 3 s.
    _labelTimer = Timer(_setup.labelDelay + delay).Subscribe([this, text = std::move(labelText)] {
        const auto labels = Labels::LabelHandler::Instance();
        if (!labels || !_setup.labelPosition) return;
        if (const auto label = labels->CreateLabel(*_setup.labelPosition, text); label && label->Label)
            label->Label->SetParent(_setup.labelPosition);
    });
}

void HighlightController::Initialize(std::string id) {
    CancelPending();
    _id = std::move(id);
    _shown = true;
    GetNode().SetActive(true);
    if (_setup.glowSphere) _setup.glowSphere->SetLocalScale(0);
    SetAlpha(_setup.colorAlpha);
    Animate(_id);
}

void HighlightController::Animate(std::string sequenceId) {
    // The same order as in `CancelPending`: the kill starts a fade, which must then be stopped
    // before the new pulse.
    std::exchange(_sequence, {}).Kill();
    _fadeOut.Kill();
    if (!_setup.glowSphere) return;
    const Seconds time = _setup.animationTime;
    Sequence sequence(*this);
    sequence.Append(TweenScale(*_setup.glowSphere, _setup.animationSize, time).SetEase(_setup.ease));
    if (const auto& material = GlowMaterial()) sequence.Join(TweenFade(*this, material, 0, time).SetEase(_setup.ease));
    // A pause as long as the growth follows it, so an animation time of 1 s gives a cycle of 2 s.
    sequence.AppendInterval(time);
    // Kept alive after it completes, because the completion handler restarts this same sequence.
    sequence.SetId(std::move(sequenceId)).SetAutoKill(false);
    const auto playAudio = [this] {
        if (_setup.audio) _setup.audio->Play();
    };
    sequence.OnStart(playAudio);
    sequence.OnComplete([this, playAudio] {
        // An audio source whose node is inactive ends the repetition here, and the kill handler
        // then takes the sphere away.
        if (_setup.audio && !_setup.audio->GetNode().IsActiveInHierarchy()) return _sequence.Kill();
        // The cycle has faded the material to 0, so the next one would be invisible without this.
        SetAlpha(_setup.colorAlpha);
        _sequence.Restart();
        playAudio();
    });
    sequence.OnKill([this] {
        if (const auto& material = GlowMaterial())
            _fadeOut =
                TweenFade(*this, material, 0, _setup.animationTime).OnComplete([this] { GetNode().SetActive(false); });
        else
            GetNode().SetActive(false);
    });
    _sequence = sequence;
}

void HighlightController::AnimateYoyo() {
    if (!_setup.glowSphere) return;
    // Repeats without end and is not kept in a member; the sphere as its id is what lets
    // `OnDisable` find and kill it.
    TweenScale(*_setup.glowSphere, _setup.animationSize, _setup.animationTime)
        .SetEase(_setup.ease)
        .SetLoops(Forever, LoopType::Yoyo)
        .SetId(Ref<const Object>(*_setup.glowSphere));
}

void HighlightController::OnEnable() {
    if (_setup.autoStartAnimation) AnimateYoyo();
}

void HighlightController::OnDisable() {
    if (!_setup.autoStartAnimation) return;
    if (_setup.glowSphere) KillTweens(Ref<const Object>(*_setup.glowSphere));
    // The size noted at creation, as following a target overwrites the node's scale.
    GetNode().SetLocalScale(_originalSize);
}

void HighlightController::Kill() {
    if (_setup.audio) _setup.audio->Stop();
    _animateTimer.Clear();
    _labelTimer.Clear();
    const Tween sequence = std::exchange(_sequence, {});
    // A running pulse hides the node through its fade. Without one the node is hidden directly,
    // unless a fade is already running and will do so at its end.
    if (sequence.IsActive())
        sequence.Kill();
    else if (GetNode().IsActiveSelf() && !_fadeOut.IsActive())
        GetNode().SetActive(false);
}

void HighlightController::OnCompleted() {
    Kill();
    GetNode().Destroy();
}

} // namespace Tutorial::Intro

/*
 * Turns the stream of trigger contacts into single fades. A stay asks for hidden and an exit for
 * visible, and a fade starts only when that differs from `_isVisible`. Depth writing is switched
 * on as a fade starts and off again once a fade-out has completed.
 */
#include "foundation/faders/triggerable_fader.h"

#include "engine/render/camera.h"
#include "engine/render/material_tweens.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {

void TriggerableFader::HandleTriggerStay(Collider&, TriggerableEventSender& source) {
    OnContact(source, false);
}

void TriggerableFader::HandleTriggerExit(Collider&, TriggerableEventSender& source) {
    OnContact(source, true);
}

void TriggerableFader::OnContact(const TriggerableEventSender& source, bool visible) {
    const auto camera = source.GetNode().GetInParents<Camera>();
    // The exchange stands last so that contacts from other cameras leave the state alone. While
    // the main camera stays inside, the first contact flips `_isVisible` and starts the fade;
    // later ones find it already false.
    if (camera && camera->IsMain() && std::exchange(_isVisible, visible) != visible) SetVisible(visible);
}

void TriggerableFader::FadeOut() {
    FadeTo(0);
    // Must follow `FadeTo`, which replaces `_fade`; set earlier, the callback would go to the
    // tween that is about to be killed.
    _fade.OnComplete([this] { SetZwrite(false); });
}

void TriggerableFader::FadeTo(float alpha) {
    // Ends the running fade first, so that two tweens do not drive the same alpha in opposite
    // directions.
    _fade.Kill();
    const Sequence fades(*this);
    // Each fade is inserted at 0s, so the materials fade together in 0.3 s and not one after
    // another.
    for (const auto& material : Materials()) fades.Insert(0s, TweenFade(*this, material, alpha, 0.3s));
    _fade = fades.OnStart([this] { SetZwrite(true); });
}

void TriggerableFader::SetZwrite(bool value) {
    for (const auto& material : Materials())
        if (material->HasProperty(ShaderProps::ZWrite)) material->SetInt(ShaderProps::ZWrite, value);
}

std::vector<std::shared_ptr<Material>> TriggerableFader::Materials() const {
    std::vector<std::shared_ptr<Material>> materials;
    for (const Ref<Renderer>& renderer : _renderers)
        if (renderer && renderer->SharedMaterial()) materials.push_back(renderer->OwnMaterial());
    return materials;
}

} // namespace Utils

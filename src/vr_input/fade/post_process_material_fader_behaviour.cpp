/*
 * Keeps the fade amount in the material itself, and attaches that material to the camera while the
 * component is enabled.
 */
#include "vr_input/fade/post_process_material_fader_behaviour.h"

#include "engine/render/camera.h"

using namespace Engine;

namespace Utilities::CameraFade {

float PostProcessMaterialFaderBehaviour::FadeAmount() const {
    return _material ? _material->GetFloat("_FadeAmount") : 0;
}

void PostProcessMaterialFaderBehaviour::SetFadeAmount(float value) {
    // An amount of zero leaves the effect attached; it is `OnDisable` that removes it.
    if (_material) _material->SetFloat("_FadeAmount", value);
}

void PostProcessMaterialFaderBehaviour::OnEnable() {
    if (!_material) return SetEnabled(false);
    if (const Ref<Camera> camera = GetNode().Get<Camera>()) camera->AddScreenEffect(_material);
}

void PostProcessMaterialFaderBehaviour::OnDisable() {
    if (const Ref<Camera> camera = GetNode().Get<Camera>()) camera->RemoveScreenEffect(_material);
}

} // namespace Utilities::CameraFade

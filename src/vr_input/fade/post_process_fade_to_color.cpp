/*
 * Writes the greatest of the numbered amounts into a material, and enables itself only while that
 * amount is above zero.
 */
#include "vr_input/fade/post_process_fade_to_color.h"

#include "engine/render/camera.h"

using namespace Engine;

PostProcessFadeToColor::PostProcessFadeToColor(Setup setup) : _material(std::move(setup.postProcessMaterial)) {
    if (!_material) _material = Material::Create("PostProcess/Fade To Color");
    _material->SetFloat("_FadeAmount", 0);
}

void PostProcessFadeToColor::SetFadeAmount(std::uint8_t id, float amount) {
    _registeredFaders.at(id) = amount;
    _material->SetFloat("_FadeAmount", FadeAmount());
    // Enabling and disabling the component is what attaches the effect to the camera and detaches
    // it, through `OnEnable` and `OnDisable`.
    SetEnabled(FadeAmount() > 0);
}

void PostProcessFadeToColor::OnEnable() {
    if (const Ref<Camera> camera = GetNode().Get<Camera>()) camera->AddScreenEffect(_material);
}

void PostProcessFadeToColor::OnDisable() {
    if (const Ref<Camera> camera = GetNode().Get<Camera>()) camera->RemoveScreenEffect(_material);
}

/*
 * Each tween hands `TweenValue` a getter and a setter for one material property, so every step
 * goes through `Material`'s own setters and counts as a change to it. The lambdas copy the
 * `std::shared_ptr`, which keeps the material alive for as long as they exist.
 */
#include "engine/render/material_tweens.h"

#include "engine/render/renderer.h"

namespace Engine {

Tween TweenColor(const Object& owner, std::shared_ptr<Material> material, Color end, Seconds duration,
                 PropertyId property) {
    return TweenValue(
        owner, [=] { return material->GetColor(property); }, [=](Color color) { material->SetColor(property, color); },
        end, duration);
}

Tween TweenFade(const Object& owner, std::shared_ptr<Material> material, float alpha, Seconds duration,
                PropertyId property) {
    // The colour is read anew at each step, so changes made to red, green and blue during the fade
    // survive.
    return TweenValue(
        owner, [=] { return material->GetColor(property).a; },
        [=](float value) { material->SetColor(property, material->GetColor(property).WithAlpha(value)); }, alpha,
        duration);
}

Tween TweenFloat(const Object& owner, std::shared_ptr<Material> material, PropertyId property, float end,
                 Seconds duration) {
    return TweenValue(
        owner, [=] { return material->GetFloat(property); }, [=](float value) { material->SetFloat(property, value); },
        end, duration);
}

Tween TweenColor(Renderer& renderer, Color end, Seconds duration, PropertyId property) {
    // `OwnMaterial` is asked once, here, so the tween keeps to that material afterwards.
    return TweenColor(renderer, renderer.OwnMaterial(), end, duration, property);
}

Tween TweenFade(Renderer& renderer, float alpha, Seconds duration, PropertyId property) {
    return TweenFade(renderer, renderer.OwnMaterial(), alpha, duration, property);
}

} // namespace Engine

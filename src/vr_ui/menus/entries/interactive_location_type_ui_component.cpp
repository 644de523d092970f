/*
 * Tints the mesh of one region as it appears and as the pointer comes and goes. Enabling starts
 * from zero alpha and fades to the idle colour, and gaze switches between the selected and the
 * idle colour. The tweens share `_tint`, which is killed before a new colour is set, so two tints
 * do not compete.
 */
#include "vr_ui/menus/entries/interactive_location_type_ui_component.h"

#include "engine/engine.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {
constexpr Seconds TintTime = 0.5s;
}

Ref<MeshRenderer> InteractiveLocationTypeUiComponent::ThisMeshRenderer() const {
    return GetNode().Get<MeshRenderer>();
}

void InteractiveLocationTypeUiComponent::OnCreate() {
    InteractiveMenuToggle::OnCreate();
    if (!ThisMeshRenderer()) Log::Warning("Missing MeshRenderer on {}", GetNode().Name());
}

void InteractiveLocationTypeUiComponent::OnEnable() {
    MakeInvisible();
    TintTo(IdleColor());
}

void InteractiveLocationTypeUiComponent::OnGazeOnFirst() {
    InteractiveMenuToggle::OnGazeOnFirst();
    TintTo(SelectedColor());
}

void InteractiveLocationTypeUiComponent::OnGazeOffLast() {
    InteractiveMenuToggle::OnGazeOffLast();
    TintTo(IdleColor());
}

void InteractiveLocationTypeUiComponent::MakeInvisible() {
    _tint.Kill();
    if (const auto renderer = ThisMeshRenderer()) {
        Material& material = *renderer->OwnMaterial();
        // Only the alpha drops to 0; the red, green and blue of the last tint stay.
        material.SetColor(material.Color().WithAlpha(0));
    }
}

void InteractiveLocationTypeUiComponent::TintTo(Color color) {
    _tint.Kill();
    if (const auto renderer = ThisMeshRenderer()) _tint = TweenColor(*renderer, color, TintTime);
}

/*
 * Translates the viewer's settings into shader keywords and properties. ShowWith turns the setup
 * and the window into material state for both the live material and the copies from FirstLooks, so
 * the two get the same set of keywords. The window is stored and then pushed; colouring and
 * quality go straight to the material and are not kept here.
 */
#include "dicom/rendering/volume_rendered_object.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

using namespace Engine;

namespace VolumeRendering {

using Dicom::Modules::ColoringMode;

Material& VolumeRenderedObject::GetMaterial() const {
    return *_setup.meshRenderer->OwnMaterial();
}

void VolumeRenderedObject::SetVisibilityWindow(float min, float max) {
    _visibilityWindow = {min, max};
    UpdateMaterialProperties();
}

void VolumeRenderedObject::SetColoringMode(ColoringMode coloringMode) {
    // An enum can hold a number that names no enumerator, so such a value is refused before the
    // material is touched.
    if (coloringMode != ColoringMode::Color && coloringMode != ColoringMode::Greyscale)
        throw std::out_of_range(fmt::format("coloringMode is out of range: {}", int(coloringMode)));
    GetMaterial().SetKeyword("COLORING_ON", coloringMode == ColoringMode::Color);
}

void VolumeRenderedObject::SetQualitySetting(int steps) {
    GetMaterial().SetInt("_QualitySetting", steps);
}

std::vector<std::shared_ptr<Material>> VolumeRenderedObject::FirstLooks(const Material& volume) {
    // Only their kinds matter to the shader.
    const auto data = std::make_shared<Texture>(Texture::Setup{.depth = 1, .format = TextureFormat::R8});
    const auto noise = std::make_shared<Texture>(Texture::Setup{.format = TextureFormat::R8});
    std::vector<std::shared_ptr<Material>> looks;
    for (const bool ct : {false, true}) {
        // The vector holds pointers, so the reference stays good. Working on a copy leaves
        // `volume` unchanged.
        Material& look = *looks.emplace_back(std::make_shared<Material>(volume));
        look.SetTexture("_DataTex", data);
        look.SetTexture("_NoiseTex", noise);
        look.SetKeyword("CT_ON", ct);
        // An empty setup means direct volume rendering with windowing on, and 0 to 1 is the window
        // a new object starts with.
        ShowWith(look, {}, {0, 1});
    }
    return looks;
}

void VolumeRenderedObject::UpdateMaterialProperties() {
    ShowWith(GetMaterial(), _setup, _visibilityWindow);
}

void VolumeRenderedObject::ShowWith(Material& material, const Setup& setup, Vec2 visibilityWindow) {
    material.SetKeyword("WINDOWING_ON", setup.windowingEnabled);
    // With windowing off, the two limits keep whatever values they had.
    if (setup.windowingEnabled) {
        material.SetFloat("_WindowMinVal", visibilityWindow.x);
        material.SetFloat("_WindowMaxVal", visibilityWindow.y);
    }
    // All three are set on every call, so that choosing one mode also switches off the one before.
    material.SetKeyword("MODE_DVR", setup.renderMode == RenderMode::DirectVolumeRendering);
    material.SetKeyword("MODE_MIP", setup.renderMode == RenderMode::MaximumIntensityProjectipon);
    material.SetKeyword("MODE_SURF", setup.renderMode == RenderMode::IsosurfaceRendering);
}

} // namespace VolumeRendering

#include "dicom/rendering/volume_rendered_object.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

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
    if (coloringMode != ColoringMode::Color && coloringMode != ColoringMode::Greyscale)
        throw std::out_of_range(fmt::format("coloringMode is out of range: {}", int(coloringMode)));
    GetMaterial().SetKeyword("COLORING_ON", coloringMode == ColoringMode::Color);
}

void VolumeRenderedObject::SetQualitySetting(int steps) {
    GetMaterial().SetInt("_QualitySetting", steps);
}

void VolumeRenderedObject::UpdateMaterialProperties() {
    Material& material = GetMaterial();
    material.SetKeyword("WINDOWING_ON", _setup.windowingEnabled);
    if (_setup.windowingEnabled) {
        material.SetFloat("_WindowMinVal", _visibilityWindow.x);
        material.SetFloat("_WindowMaxVal", _visibilityWindow.y);
    }
    material.SetKeyword("MODE_DVR", _setup.renderMode == RenderMode::DirectVolumeRendering);
    material.SetKeyword("MODE_MIP", _setup.renderMode == RenderMode::MaximumIntensityProjectipon);
    material.SetKeyword("MODE_SURF", _setup.renderMode == RenderMode::IsosurfaceRendering);
}

} // namespace VolumeRendering

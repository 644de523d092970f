#pragma once

#include "dicom/rendering/coloring_mode.h"
#include "dicom/rendering/volume_dataset.h"

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace VolumeRendering {

enum class RenderMode { DirectVolumeRendering, MaximumIntensityProjectipon, IsosurfaceRendering };

/// Turns the viewer's settings into those of one volume's material. Made by `VolumeObjectFactory`.
class VolumeRenderedObject final : public Engine::Component {
public:
    struct Setup {
        std::shared_ptr<VolumeDataset> dataset;
        Engine::Ref<Engine::MeshRenderer> meshRenderer;
        RenderMode renderMode = RenderMode::DirectVolumeRendering;
        bool windowingEnabled = true;
    };
    explicit VolumeRenderedObject(Setup setup) : _setup(std::move(setup)) {}

    /// Copies of the volume material as a new scan first wears them, CT or not, for `Graphics::Rehearse`.
    static std::vector<std::shared_ptr<Engine::Material>> FirstLooks(const Engine::Material& volume);

    const VolumeDataset& Dataset() const { return *_setup.dataset; }
    /// This volume's alone.
    Engine::Material& GetMaterial() const;

    Engine::Vec2 VisibilityWindow() const { return _visibilityWindow; }
    void SetVisibilityWindow(float min, float max);
    void SetColoringMode(Dicom::Modules::ColoringMode coloringMode);
    /// The samples along the volume's diagonal.
    void SetQualitySetting(int steps);
    void UpdateMaterialProperties();

private:
    void OnFirstFrame() override { UpdateMaterialProperties(); }
    static void ShowWith(Engine::Material& material, const Setup& setup, Engine::Vec2 visibilityWindow);

    Setup _setup;
    Engine::Vec2 _visibilityWindow{0, 1};
};

} // namespace VolumeRendering

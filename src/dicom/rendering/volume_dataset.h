#pragma once

#include "dicom/volume/dicom_3d_data.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

namespace Engine {
class Texture;
}

namespace VolumeRendering {

/// A scan as the renderer needs it: its name, size and range of values, and its texture. The rendered volume owns it.
class VolumeDataset final : public Engine::Object {
public:
    using Voxels = std::shared_ptr<Dicom::Scene::IDicom3dData>;
    explicit VolumeDataset(Voxels voxels) : _voxels(std::move(voxels)) {}

    /// The protocol's name, or else the series' id.
    const std::string& Name() const;
    std::string Modality() const { return _voxels->modality.value_or(""); }
    bool IsCt() const { return _voxels->modality == "CT"; }
    /// Columns, rows and slices.
    glm::ivec3 Dimensions() const { return {_voxels->columns, _voxels->rows, _voxels->count}; }
    /// In millimetres: each voxel is as large as the pixels are and as deep as the slices lie apart.
    Engine::Vec3 Extent() const;
    /// The least and the greatest of the scanner's values: Hounsfield units, for a CT.
    Engine::Vec2 ValueRange() const;

    /// Built on a worker at the first request, and kept.
    Engine::Task<std::shared_ptr<Engine::Texture>> GetRawDataTexture();
    /// Each voxel as a share of the range of values; all zero if there is only one value. It blocks.
    static std::shared_ptr<Engine::Texture> CreateRawTexture(Dicom::Scene::IDicom3dData& voxels);

private:
    Voxels _voxels;
    std::shared_ptr<Engine::Texture> _dataTexture;
};

} // namespace VolumeRendering

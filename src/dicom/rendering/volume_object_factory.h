#pragma once

#include "dicom/rendering/volume_rendered_object.h"

namespace VolumeRendering {

namespace VolumeObjectFactory {
/// Draws the data set in the unit cube of `parent`, or of a new node. `container` gives a node the mesh renderer: a
/// unit cube with the volume shader, whose x, y and z run along the columns, rows and slices.
Engine::Task<Engine::Ref<VolumeRenderedObject>> CreateObjectRaw(std::shared_ptr<VolumeDataset> dataset,
                                                                Engine::Template container,
                                                                Engine::Ref<Engine::Node> parent = {});
} // namespace VolumeObjectFactory

namespace NoiseTextureGenerator {
/// Random greys, the same each time.
std::shared_ptr<Engine::Texture> GenerateNoiseTexture(int width, int height);
} // namespace NoiseTextureGenerator

} // namespace VolumeRendering

#pragma once

#include "content/model/mesh.h"
#include "engine/render/voxel_grid.h"

namespace Content {

using Engine::VoxelGrid;

} // namespace Content

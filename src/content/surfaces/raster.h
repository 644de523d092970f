#pragma once

#include "content/model/mesh.h"
#include "engine/render/raster.h"

namespace Content {

using Engine::ProjectedArea;
using Engine::Rasterise;

} // namespace Content

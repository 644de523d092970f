#pragma once

#include "content/model/body_model.h"
#include "engine/core/files.h"

namespace Content {

class Progress;

/// A structure for each name in the atlas data, with its mesh and its places in the trees but not yet classified.
/// Missing and malformed meshes are reported and skipped. Throws `Engine::FileError` if the archive or a table cannot
/// be read, or if no mesh can.
BodyModel ReadAtlasMeshes(const Engine::Path& dataFolder, Progress& progress);

} // namespace Content

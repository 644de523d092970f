#pragma once

#include "content/model/body_model.h"
#include "engine/core/files.h"

namespace Content {

class Progress;

/// The atlas data in `dataFolder` as a consolidated body, classified, and with its gaps filled from the built-in one.
BodyModel MakeAtlasBody(const Engine::Path& dataFolder, const BodyModel& builtin, Progress& progress);

} // namespace Content

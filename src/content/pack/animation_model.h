#pragma once

#include "content/pack/model_file.h"

namespace Content {

class BodySurfaces;

/// A node for each joint, carrying its structures. A structure that the body lacks is reported and left out.
ModelFile MakeAnimationModel(const Animation& animation, const BodyModel& body, const BodySurfaces& surfaces);

/// The model part of the way through its movement, on a clear background.
Engine::Image DrawAnimationIcon(const Animation& animation, const ModelFile& model);

} // namespace Content

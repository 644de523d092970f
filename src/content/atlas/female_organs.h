#pragma once

#include "content/model/body_model.h"
#include "engine/core/files.h"

namespace Content {

/// Adds the female pelvic organs found in `folder`, unclassified. They come from another person, so her pelvis is
/// fitted to the body's and carries them along. Whatever cannot be read is reported and left out.
void AddFemaleOrgans(BodyModel& body, const Engine::Path& folder);

} // namespace Content

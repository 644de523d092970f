#pragma once

#include "content/model/body_model.h"

namespace Content {

class Progress;

/// The structures that are generated from the tables in assets/body, consolidated but not yet painted or named.
BodyModel MakeBuiltinBody(Progress& progress);

/// Adds what works on either pack's bones: the painted subparts and the animations.
void AddSkeletonFeatures(BodyModel& body);

} // namespace Content

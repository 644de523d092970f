#include "content/pipeline/builtin_body.h"

#include "content/pack/consolidate.h"
#include "content/pipeline/progress.h"

namespace Content {

BodyModel MakeBuiltinBody(Progress& progress) {
    BodyModel body;
    progress.Begin("Shaping the skeleton");

    progress.Begin("Shaping the soft tissue");

    progress.Begin("Shaping the microanatomy");

    Consolidate(body);
    return body;
}

void AddSkeletonFeatures([[maybe_unused]] BodyModel& body) {}

} // namespace Content

/*
 * Generates the built-in body by letting each stage add to the same model and consolidating the
 * result, and adds the skeleton's extra features to a given body in a separate step.
 */
#include "content/pipeline/builtin_body.h"

#include "content/animations/animations.h"
#include "content/micro/microanatomy.h"
#include "content/pack/consolidate.h"
#include "content/pipeline/progress.h"
#include "content/skeleton/skeleton.h"
#include "content/skeleton/subparts.h"
#include "content/tissue/soft_tissue.h"

namespace Content {

BodyModel MakeBuiltinBody(Progress& progress) {
    BodyModel body;
    progress.Begin("Shaping the skeleton");
    AddSkeleton(body);

    progress.Begin("Shaping the soft tissue");
    AddSoftTissue(body);

    progress.Begin("Shaping the microanatomy");
    AddMicroanatomy(body);

    // Comes after all the stages, so that it covers everything they added.
    Consolidate(body);
    return body;
}

void AddSkeletonFeatures(BodyModel& body) {
    PaintSubparts(body);
    AddAnimations(body);
}

} // namespace Content

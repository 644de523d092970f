#include "content/pipeline/builtin_body.h"

#include "content/micro/microanatomy.h"
#include "content/pack/consolidate.h"
#include "content/pipeline/progress.h"
#include "content/tissue/soft_tissue.h"

namespace Content {

BodyModel MakeBuiltinBody(Progress& progress) {
    BodyModel body;
    progress.Begin("Shaping the skeleton");

    progress.Begin("Shaping the soft tissue");
    AddSoftTissue(body);

    progress.Begin("Shaping the microanatomy");
    AddMicroanatomy(body);

    Consolidate(body);
    return body;
}

void AddSkeletonFeatures([[maybe_unused]] BodyModel& body) {}

} // namespace Content

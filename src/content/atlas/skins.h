#pragma once

#include "content/atlas/female_organs.h"
#include "content/model/body_model.h"

namespace Content {

/// The man's skin made to fit the atlas: a wrap around everything that his body is made of, so that nothing pokes
/// through, open at the eyes, and cut into the built-in skin's regions.
void FitMaleSkin(BodyModel& body);

/// The woman's skin in place of the man's in the female body: `hers`, with each of her parts laid on his, wrapped
/// together with all that she shares with him. The built-in skin's regions and breasts cut it into structures that
/// are named as his are.
void FitFemaleSkin(BodyModel& body, const FemaleSkin& hers);

} // namespace Content

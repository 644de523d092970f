#pragma once

namespace Content {

class BodyModel;

/// Adds the joint movements of assets/body/skeleton/animations.rules, with their pivots found on the body's own
/// bones. A movement whose pivot lies on a bone that the body lacks is left out with a warning.
void AddAnimations(BodyModel& body);

} // namespace Content

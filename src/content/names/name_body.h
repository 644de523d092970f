#pragma once

namespace Content {

class BodyModel;
class Terminology;

/// Fills in the Latin names, translations and descriptions that the body's structures, subparts and animations still
/// lack. A structure without a written description gets a plain one, and a schematic one says so. Call it once for a
/// body.
void NameBody(BodyModel& body, const Terminology& terminology);

} // namespace Content

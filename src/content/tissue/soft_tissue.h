#pragma once

namespace Content {

class BodyModel;

/// Adds every system of the built-in body but the skeleton and its connective tissue, from assets/body/tissue.
void AddSoftTissue(BodyModel& body);

} // namespace Content

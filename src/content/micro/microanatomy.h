#pragma once

namespace Content {

class BodyModel;

/// Adds the nine cut-away models of assets/body/micro, each enlarged and standing where a body's chest would be.
void AddMicroanatomy(BodyModel& body);

} // namespace Content

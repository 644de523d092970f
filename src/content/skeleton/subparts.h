#pragma once

namespace Content {

class BodyModel;

/// Paints the regions of assets/body/skeleton/subparts.rules onto those of its bones that the body has. Their
/// triangles are cut along the borders, so that these are clean however coarse the mesh.
void PaintSubparts(BodyModel& body);

} // namespace Content

#pragma once

#include "content/model/body_model.h"
#include "content/surfaces/surface.h"

#include <memory>

namespace Content {

class Progress;
class SubpartPalette;

/// The finished surface of every structure of a body: simplified, tinted and shaded, and joined where a structure is
/// the union of its children. The pack writer owns it, and the body outlives it.
class BodySurfaces {
public:
    BodySurfaces(const BodyModel& body, const SubpartPalette& palette, Progress& progress);

    /// Null for a structure without a mesh.
    std::shared_ptr<const Surface> Of(const Structure& structure) const;

private:
    void Shade(const BodyModel& body, Progress& progress);
    void Join(const BodyModel& body, ItemType type);

    std::unordered_map<const Structure*, std::shared_ptr<Surface>> _surfaces;
};

} // namespace Content

#pragma once

#include "content/shapes/field.h"
#include "content/shapes/sweeps.h"
#include "content/shapes/table_line.h"

/// Reads the shape lines of a body table; assets/body/README.md has the grammar.
namespace Content {

/// The geometry of one structure, as its lines describe it.
struct Shape {
    Field field;
    Mesh swept; ///< What was made straight into triangles.
    Color colour;
    float blend = 0; ///< For what is added without a blend of its own.

    bool IsEmpty() const { return field.steps.empty() && swept.Empty(); }
};

using ShapeLibrary = std::map<std::string, std::shared_ptr<const Shape>, std::less<>>;

/// Applies one line to `shape`. `use` finds its shapes in `library`.
void ReadShapeLine(TableLine& line, const ShapeLibrary& library, Shape& shape);

/// Takes the line's remaining words as the knots of a tube, with the options that go with them.
SweepPath ReadSweepPath(TableLine& line);

} // namespace Content

/*
 * Turns the words and options of a table line into field steps or finished triangles and appends
 * them to a shape. A line is first tried as a modifier of the field so far; otherwise it names
 * solids, a pipe or a library shape, which is then added at every placement that the options ask
 * for. Words are taken in order, so the order of the reading calls is the order of the grammar.
 * Errors go to `line.Fail`, and the code after such a call counts on not being reached.
 */
#include "content/shapes/shape_reader.h"

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/transform.hpp>

#include <utility>

namespace Content {
namespace {

constexpr float MostCopies = 1000;

/// "x,y,z", "x,y,z:r" or "x,y,z:a,b". The radii are zero if none is given.
Knot ReadKnot(const TableLine& line, std::string_view word) {
    const auto colon = word.find(':');
    Knot knot{.position = line.Vector(word.substr(0, colon))};
    if (colon == std::string_view::npos) return knot;
    const std::vector<float> radii = line.Numbers(word.substr(colon + 1));
    // Zero marks radii that were not given, so written ones must be positive. A single number
    // serves for both: "0,0,0:3" gives 3 and 3.
    if (radii.size() > 2 || std::ranges::min(radii) <= 0)
        line.Fail(fmt::format("'{}' should have one or two positive radii", word));
    knot.radii = {radii.front(), radii.back()};
    return knot;
}

// Spreads the change evenly over the knots between two known radii, whatever their spacing: 2,
// none, none, 8 becomes 2, 4, 6, 8. The first knot must have its radii already.
void InterpolateRadii(std::vector<Knot>& knots) {
    std::size_t known = 0;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        const Vec2 radii = knots[i].radii;
        if (radii.x == 0) {
            // Holds the last known radii for now. A later known knot replaces them with the blend,
            // and knots after the last known one keep them.
            knots[i].radii = knots[known].radii;
            continue;
        }
        for (std::size_t k = known + 1; k < i; ++k)
            knots[k].radii = glm::mix(knots[known].radii, radii, float(k - known) / float(i - known));
        known = i;
    }
}

// Radii carry over from point to point, and from row to row, until a point brings its own. A slash
// at the end leaves an empty row, which the check after the loop refuses.
std::vector<Solid> ReadPlate(TableLine& line) {
    std::vector<std::vector<Knot>> rows(1);
    Vec2 radii;
    while (line.HasWord()) {
        const std::string word = line.Word("a point");
        if (word == "/") {
            rows.emplace_back();
            continue;
        }
        const Knot knot = ReadKnot(line, word);
        if (knot.radii.x > 0) radii = knot.radii;
        if (radii.x == 0) line.Fail("the first point needs a radius");
        rows.back().push_back({knot.position, radii});
    }
    const auto isUneven = [&](const auto& row) { return row.size() < 2 || row.size() != rows.front().size(); };
    if (rows.size() < 2 || std::ranges::any_of(rows, isUneven))
        line.Fail("a plate needs two or more rows of equally many points, at least two");
    return Plate(rows);
}

Vec3 Direction(const TableLine& line, Vec3 vector) {
    if (glm::length(vector) < 1e-6f) line.Fail("a direction has no length");
    return glm::normalize(vector);
}

/// Fills in the step's shape and returns the point that it turns about.
Vec3 ReadSolids(TableLine& line, std::string_view keyword, FieldStep& step) {
    if (keyword == "tube") {
        step.solids = Tube(ReadSweepPath(line));
    } else if (keyword == "plate") {
        step.solids = ReadPlate(line);
    } else if (keyword == "ball") {
        const auto [centre, radii] = ReadKnot(line, line.Word("the centre"));
        // A radius after the colon makes a sphere; without one, the next word gives the size along
        // the axes.
        step.solids = {Ellipsoid{centre, radii.x > 0 ? Vec3(radii.x) : line.Size(line.Word("the radius"))}};
        return centre;
    } else if (keyword == "box") {
        // The size is used as half the extent, so 1 reaches one unit to either side of the centre
        // and the box is 2 wide.
        const Vec3 centre = line.Vector(line.Word("the centre")), halfSize = line.Size(line.Word("the size"));
        step.solids = {RoundedBox{centre, halfSize, line.NumberOption("round").value_or(0)}};
        return centre;
    } else if (keyword == "cylinder") {
        // The first end's first radius serves the whole length. ReadSweepPath has refused two
        // equal points, which matters because the cylinder's distance divides by the length
        // between them.
        const std::vector<Knot> ends = ReadSweepPath(line).knots;
        if (ends.size() != 2) line.Fail("a cylinder has two ends");
        step.solids = {
            Cylinder{ends[0].position, ends[1].position, ends[0].radii.x, line.NumberOption("round").value_or(0)}};
    } else if (keyword == "plane") {
        const Vec3 point = line.Vector(line.Word("the point"));
        // A half space has no end, so it cannot stand as a solid of its own.
        if (step.operation == Operation::Add) line.Fail("a plane can only cut, keep or paint");
        step.solids = {HalfSpace{point, Direction(line, line.Vector(line.Word("the normal")))}};
    } else {
        line.Fail(fmt::format("unknown shape '{}'", keyword));
    }
    return {};
}

// The rightmost factor acts first, so this turns about x, then y, then z, and leaves the pivot in
// place.
Mat4 Rotation(Vec3 degrees, Vec3 pivot) {
    const Vec3 angles = glm::radians(degrees);
    return glm::translate(pivot) * glm::eulerAngleZYX(angles.z, angles.y, angles.x) * glm::translate(-pivot);
}

/// Where each copy of the line's shape goes.
std::vector<Mat4> ReadPlacements(TableLine& line, Vec3 pivot, bool bothSides) {
    const auto vector = [&](std::string_view key) { return line.VectorOption(key).value_or(Vec3()); };
    const Mat4 scaling =
        glm::translate(pivot) * glm::scale(line.Size(line.Option("scale").value_or("1"))) * glm::translate(-pivot);
    // From right to left: scale and turn about the pivot, then move.
    std::vector placements{glm::translate(vector("move")) * Rotation(vector("rot"), pivot) * scaling};

    const float copies = line.NumberOption("repeat").value_or(1);
    if (copies < 1 || copies > MostCopies) line.Fail(fmt::format("repeat must be from 1 to {}", MostCopies));
    // Each copy is the one before it, turned about `about` and then shifted: a step of 2,0,0 with
    // repeat 3 puts copies at 0, 2 and 4. A fraction in the count is dropped.
    const Mat4 advance = glm::translate(vector("step")) * Rotation(vector("turn"), vector("about"));
    for (int i = 1; i < int(copies); ++i) placements.push_back(advance * placements.back());

    // The mirroring in x comes last, so it reflects the finished row: repeat 3 gives 6 placements.
    // The loop counts `copies` because the vector grows meanwhile.
    if (bothSides)
        for (int i = 0; i < int(copies); ++i) placements.push_back(glm::scale(Vec3(-1, 1, 1)) * placements[i]);
    return placements;
}

void AddCopies(FieldStep step, const std::vector<Mat4>& placements, Field& field) {
    if (step.operation == Operation::Keep && placements.size() > 1) {
        // What is kept is what lies in any of the copies, so they must act as one.
        auto copies = std::make_shared<Field>();
        // Keeping two separate copies in turn would leave nothing, as each removes what lies
        // outside itself. So they become Add steps of a new field, while blend and amount stay on
        // the one outer step. The exchange empties that step's solids, which now live in the new
        // field.
        AddCopies({.solids = std::exchange(step.solids, {}), .field = step.field}, placements, *copies);
        step.field = copies;
        return field.steps.push_back(step);
    }
    for (const Mat4& placement : placements) {
        step.placement = placement == Mat4(1) ? std::nullopt : std::optional(placement);
        field.steps.push_back(step);
    }
}

// Takes nothing from the line unless the keyword is a modifier, so the caller can go on to read it
// as a shape.
std::optional<FieldStep> ReadModifier(TableLine& line, std::string_view keyword) {
    static const std::map<std::string_view, Operation> modifiers{{"shell", Operation::Shell},
                                                                 {"grow", Operation::Grow},
                                                                 {"bumps", Operation::Bumps},
                                                                 {"folds", Operation::Folds}};
    const auto found = modifiers.find(keyword);
    if (found == modifiers.end()) return std::nullopt;
    FieldStep step{.operation = found->second, .amount = line.Number(line.Word("the amount"))};
    // Relies on Bumps and Folds being the last operations in the enum.
    if (step.operation >= Operation::Bumps) step.wavelength = line.Size(line.Word("the size"));
    return step;
}

} // namespace

SweepPath ReadSweepPath(TableLine& line) {
    SweepPath path{.across = Direction(line, line.VectorOption("across").value_or(Vec3(1, 0, 0))),
                   .straight = line.Flag("straight"),
                   .closed = line.Flag("closed")};
    while (line.HasWord()) path.knots.push_back(ReadKnot(line, line.Word("a point")));
    // This also holds for an empty list, so a line without points fails here and `front()` below
    // has a knot to return.
    if (std::ranges::all_of(path.knots, [&](const Knot& knot) { return knot.position == path.knots[0].position; }))
        line.Fail("two or more different points are needed");
    if (path.knots.front().radii.x == 0) line.Fail("the first point needs a radius");
    InterpolateRadii(path.knots);
    return path;
}

void ReadShapeLine(TableLine& line, const ShapeLibrary& library, Shape& shape) {
    static const std::map<std::string_view, Operation> prefixes{
        {"cut", Operation::Cut}, {"keep", Operation::Keep}, {"paint", Operation::Paint}};
    std::string keyword = line.Word("a shape");
    // A modifier acts on the field steps before it and leaves the swept triangles as they are.
    if (auto modifier = ReadModifier(line, keyword)) return shape.field.steps.push_back(*modifier);

    FieldStep step{.colour = line.ColourOption("colour")};
    if (const auto prefix = prefixes.find(keyword); prefix != prefixes.end()) {
        step.operation = prefix->second;
        keyword = line.Word("a shape");
    }
    const bool adds = step.operation == Operation::Add, bothSides = line.Flag("both");
    if (step.operation == Operation::Paint && !step.colour) line.Fail("paint needs a colour");
    // The shape's own blend is a default for adding alone; other operations start from 0, and a
    // negative blend becomes 0.
    step.blend = std::max(0.f, line.NumberOption("blend").value_or(adds ? shape.blend : 0));

    Mesh swept;
    Vec3 pivot;
    if (keyword == "pipe") {
        if (!adds) line.Fail("a pipe can only be added");
        swept = Pipe(ReadSweepPath(line), step.colour.value_or(shape.colour));
    } else if (keyword == "use") {
        const std::string name = line.Word("the shape's name");
        const auto used = library.find(name);
        if (used == library.end()) line.Fail(fmt::format("no shape or structure '{}' comes before this line", name));
        // Shares ownership of the whole library shape but points at its field, so the field lives
        // as long as the step.
        if (!used->second->field.steps.empty()) step.field = {used->second, &used->second->field};
        // Cut, keep and paint use the field alone, so the triangles come along only when adding.
        if (adds) swept = used->second->swept;
        step.amount = line.NumberOption("grow").value_or(0);
    } else {
        pivot = ReadSolids(line, keyword, step);
    }

    const std::vector<Mat4> placements = ReadPlacements(line, pivot, bothSides);
    // Passed over for a pipe, and for a used shape that consists of triangles alone.
    if (step.field || !step.solids.empty()) AddCopies(std::move(step), placements, shape.field);
    if (swept.Empty()) return;
    for (const Mat4& placement : placements) {
        Mesh copy = swept;
        copy.Transform(placement);
        shape.swept.Append(copy);
    }
}

} // namespace Content

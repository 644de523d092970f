/*
 * Teaches the body table its words for soft tissue. Each reader takes its arguments from one line,
 * stops on values that the shape builders can't work with, and adds the result to the shape being
 * read. All but one append a finished mesh to its swept part; the loft adds a step to its field
 * instead.
 */
#include "content/tissue/tissue_keywords.h"

#include "content/shapes/body_table.h"
#include "content/tissue/branches.h"
#include "content/tissue/muscle_shapes.h"
#include "content/tissue/organ_shapes.h"

namespace Content {
namespace {

constexpr float MostBranches = 500;

Color ColourOf(TableLine& line, const Shape& shape) {
    return line.ColourOption("colour").value_or(shape.colour);
}

// A missing option gives nothing and leaves the default to the caller, while one with more or
// fewer than two numbers fails.
std::optional<Vec2> PairOption(TableLine& line, std::string_view key) {
    const auto text = line.Option(key);
    if (!text) return std::nullopt;
    const std::vector<float> numbers = line.Numbers(*text);
    if (numbers.size() != 2) line.Fail(fmt::format("{} takes two numbers", key));
    return Vec2(numbers[0], numbers[1]);
}

int BranchCount(const TableLine& line, float count) {
    // The range is tested before the conversion, so a huge number never reaches the int. A
    // fraction is cut off: 7.9 makes 7.
    if (count < 1 || count > MostBranches) line.Fail(fmt::format("there must be 1 to {} branches", MostBranches));
    return int(count);
}

void ReadBelly(TableLine& line, Shape& shape) {
    shape.swept.Append(MuscleBelly(ReadSweepPath(line), ColourOf(line, shape)));
}

void ReadSheet(TableLine& line, Shape& shape) {
    // Starts with one empty fibre, so the first point has somewhere to go. The thickness is the
    // first word, and what is left after it are points, with "/" between fibres.
    MuscleSheetSetup setup{.fibres = {{}},
                           .thickness = line.Size(line.Word("the thickness")).x,
                           .colour = ColourOf(line, shape),
                           .tendon = PairOption(line, "tendon").value_or(Vec2())};
    if (const auto bands = line.Option("bands")) setup.bands = line.Numbers(*bands);
    while (line.HasWord()) {
        if (const std::string word = line.Word("a point"); word == "/")
            setup.fibres.emplace_back();
        else
            setup.fibres.back().push_back({.position = line.Vector(word)});
    }
    // Building the sheet divides by the number of fibres less one, so a single fibre must not get
    // through. A "/" at the very end leaves an empty fibre and fails too.
    if (setup.fibres.size() < 2 ||
        std::ranges::any_of(setup.fibres, [](const auto& fibre) { return fibre.size() < 2; }))
        line.Fail("a sheet needs two or more fibres, each of two or more points");
    shape.swept.Append(MuscleSheet(setup));
}

void ReadBranching(TableLine& line, Shape& shape) {
    const Color colour = ColourOf(line, shape);
    const SweepPath trunk = ReadSweepPath(line);
    const auto add = [&](const std::vector<SweepPath>& paths) {
        for (const SweepPath& path : paths) shape.swept.Append(Pipe(path, colour));
    };
    // The trunk is always drawn; twigs and tree are independent, and a line may ask for both.
    // Every path becomes a pipe of its own in the one colour.
    add({trunk});
    if (const auto twigs = PairOption(line, "twigs")) add(Twigs(trunk, BranchCount(line, twigs->x), twigs->y));
    if (const auto centre = line.VectorOption("into")) {
        const Ellipsoid territory{*centre, line.Size(line.Option("spread").value_or("20"))};
        // The tree grows from the trunk's last knot and takes its radii from there, so the two
        // meet. The default of 8 ends makes 14 branches.
        add(Tree(trunk.knots.back(), territory, BranchCount(line, line.NumberOption("ends").value_or(8))));
    }
}

void ReadRibbed(TableLine& line, Shape& shape) {
    const Color colour = ColourOf(line, shape);
    // The initialisers run in order, so the line must give the spacing, then the depth, then the
    // path. The clamp leaves at least a tenth of the radius in the grooves.
    const Ribbing ribbing{.spacing = line.Size(line.Word("the spacing")).x,
                          .depth = std::clamp(line.Number(line.Word("the depth")), 0.f, 0.9f),
                          .colour = colour,
                          .grooveColour = line.ColourOption("groove").value_or((colour * 0.8f).WithAlpha(1))};
    shape.swept.Append(RibbedPipe(ReadSweepPath(line), ribbing));
}

void ReadNodes(TableLine& line, Shape& shape) {
    shape.swept.Append(NodeChain(ReadSweepPath(line), ColourOf(line, shape)));
}

void ReadLoft(TableLine& line, Shape& shape) {
    const std::vector<Knot> sections = ReadSweepPath(line).knots;
    const auto height = [](const Knot& knot) { return knot.position.z; };
    // Equal heights fail as well, so 0, 10, 10 is refused: the loft finds its sections by
    // searching on height and blends between two different ones.
    if (std::ranges::adjacent_find(sections, std::greater_equal(), height) != sections.end())
        line.Fail("a loft's sections must rise");
    // A squareness under 2 is raised to 2, so sections are never more pinched than an ellipse.
    shape.field.steps.push_back({.solids = {Loft(sections, std::max(2.f, line.NumberOption("square").value_or(2)))},
                                 .blend = line.NumberOption("blend").value_or(shape.blend)});
}

} // namespace

// Has to run before the table reads lines that use these words.
void AddTissueKeywords(BodyTable& table) {
    table.AddKeyword("belly", ReadBelly);
    table.AddKeyword("sheet", ReadSheet);
    table.AddKeyword("branching", ReadBranching);
    table.AddKeyword("ribbed", ReadRibbed);
    table.AddKeyword("nodes", ReadNodes);
    table.AddKeyword("loft", ReadLoft);
}

} // namespace Content

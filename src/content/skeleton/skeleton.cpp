/*
 * Reads the skeleton's tables, with two shapes of their own, and adds their structures to the
 * body. Each reader turns a line into steps of the shape's field, built around a Tube.
 */
#include "content/skeleton/skeleton.h"

#include "content/shapes/table_body.h"

namespace Content {
namespace {

void ReadRib(TableLine& line, Shape& shape) {
    const std::vector<float> sizes = line.Numbers(line.Option("section").value_or("6.8,3"));
    if (sizes.size() != 2 || std::ranges::min(sizes) <= 0) line.Fail("a section is half the height and half the depth");
    SweepPath path{.across = {0, 0, 1}};
    while (line.HasWord()) path.knots.push_back({line.Vector(line.Word("a point")), {sizes[0], sizes[1]}});
    // Two points become the head and the tubercle, so a third is needed to carry the section.
    if (path.knots.size() < 3) line.Fail("a rib needs three or more points");

    // These references are taken after the last push_back, which could otherwise move the knots.
    Knot &head = path.knots[0], &tubercle = path.knots[1];
    head.radii = Vec2(3.2f);
    tubercle.radii = Vec2(4);
    shape.field.steps.push_back({.solids = Tube(path)});
    shape.field.steps.push_back(
        {.solids = {Ellipsoid{head.position, Vec3(4.6f)}, Ellipsoid{tubercle.position + Vec3(0, 2.5f, -1), Vec3(3.5f)}},
         .blend = 2});
}

void ReadDigit(TableLine& line, Shape& shape) {
    const std::vector<Knot> ends = ReadSweepPath(line).knots;
    if (ends.size() != 2) line.Fail("a digit has a base and a head");
    const float baseRadius = ends[0].radii.x, headRadius = ends[1].radii.x;
    const Vec3 along = glm::normalize(ends[1].position - ends[0].position);
    // The head is drawn back by the length of the tube's end cap, so that the cap ends about at
    // the given point: 3.4 for a radius of 4.
    const Vec3 base = ends[0].position, head = ends[1].position - along * (headRadius * 0.85f);
    const Vec2 flattening(1, 0.85f);
    // Radii of 6 and 4 at the ends give a waist of 3.96 and 2.64 between them.
    const SweepPath shaft{{{base, flattening * baseRadius},
                           {glm::mix(base, head, 0.3f), flattening * (baseRadius * 0.66f)},
                           {glm::mix(base, head, 0.7f), flattening * (headRadius * 0.66f)},
                           {head, flattening * headRadius}}};
    shape.field.steps.push_back({.solids = Tube(shaft)});
    shape.field.steps.push_back(
        {.operation = Operation::Keep, .solids = {HalfSpace{base, along}}, .blend = baseRadius * 0.35f});
}

} // namespace

BodyTable ReadSkeletonTables() {
    BodyTable table;
    // The keywords are registered before the folder is read, since its tables use them.
    table.AddKeyword("rib", ReadRib);
    table.AddKeyword("digit", ReadDigit);
    table.ReadFolder(Engine::Folders::Assets() / "body/skeleton");
    return table;
}

void AddSkeleton(BodyModel& body) {
    AddStructures(body, ReadSkeletonTables());
}

} // namespace Content

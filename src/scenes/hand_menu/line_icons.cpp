/*
 * Reads a text file of drawing commands and rasterises the icons into one square sheet, with a
 * sprite per name that points at its cell. Curves and rings are first turned into short straight
 * segments, so Segment is the only place that touches pixels. An icon line picks the next cell,
 * and the commands after it draw there until the next icon line. A line that can't be read stops
 * the loading with an error that quotes it.
 */
#include "scenes/hand_menu/line_icons.h"

#include "engine/engine.h"
#include "engine/render/texture.h"

#include <glm/gtx/spline.hpp>

#include <sstream>

using namespace Engine;

namespace Scenes {
namespace {

// The sheet is 320 pixels wide and high and has room for 25 icons.
constexpr int CellPixels = 64, Columns = 5;
constexpr float GridSize = 24, StrokeRadius = 0.85f;
constexpr int CurveSteps = 5, RingSteps = 32;

using Points = std::vector<Vec2>;

Points Smoothed(const Points& points, bool closed) {
    const int count = int(points.size());
    // A closed curve wraps round, so -1 is the last point. An open one repeats its end points,
    // which gives the spline the neighbours it needs at both ends.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    Points curve{points.front()};
    // A closed curve has one span more, back to its start. Three points give 11 curve points when
    // open and 16 when closed. Steps start at 1 because the previous span has already added the
    // joint.
    for (int i = 0; i < (closed ? count : count - 1); ++i)
        for (int step = 1; step <= CurveSteps; ++step)
            curve.push_back(glm::catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(step) / CurveSteps));
    return curve;
}

Points Circle(Vec2 centre, float radius) {
    Points circle;
    // The last step is included and falls on the first point again, which closes the ring.
    for (int step = 0; step <= RingSteps; ++step) {
        const float angle = glm::radians(360.f * step / RingSteps);
        circle.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return circle;
}

/// Draws in one cell of the sheet, in the file's coordinates.
struct Pen {
    Engine::Image& sheet;
    glm::ivec2 corner;

    void Segment(Vec2 from, Vec2 to, float radius) const {
        constexpr float Scale = CellPixels / GridSize;
        // The file's y runs against the image's rows: with 64 pixels for 24 units, (12, 6) becomes
        // (32, 48).
        const Vec2 start = Vec2(from.x, GridSize - from.y) * Scale, end = Vec2(to.x, GridSize - to.y) * Scale;
        const Vec2 along = end - start;
        // The extra half pixel softens the edge: a stroke is solid up to about 1.8 pixels from its
        // line and gone at about 2.8. The lower limit on the squared length avoids a division by
        // zero for a dot, whose ends are the same point.
        const float reach = radius * Scale + 0.5f, lengthSquared = std::max(glm::dot(along, along), 1e-6f);
        // Clamped to the cell, so that a stroke near the edge can't spill into the neighbouring
        // icon.
        const glm::ivec2 low = glm::max(glm::min(start, end) - reach, 0.f);
        const glm::ivec2 high = glm::min(glm::max(start, end) + reach, CellPixels - 1.f);
        for (int y = low.y; y <= high.y; ++y)
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 offset = Vec2(x, y) + 0.5f - start;
                const float distance = glm::length(offset - along * Clamp01(glm::dot(offset, along) / lengthSquared));
                std::uint8_t& alpha = sheet.At(corner.x + x, corner.y + y).a;
                // Taking the larger value keeps joints even; adding would make the soft edges
                // heavier where segments overlap.
                alpha = std::max(alpha, std::uint8_t(255 * Clamp01(reach - distance)));
            }
    }

    void Stroke(const Points& points) const {
        for (std::size_t i = 1; i < points.size(); ++i) Segment(points[i - 1], points[i], StrokeRadius);
    }

    /// False for a command that it does not know, or that lacks its numbers.
    bool Draw(const std::string& command, const std::vector<float>& numbers) const {
        Points points;
        // Numbers are taken in pairs. Three of them make one point and a radius, so dot and ring
        // can't be mistaken for a path, which needs two points.
        for (std::size_t i = 1; i < numbers.size(); i += 2) points.emplace_back(numbers[i - 1], numbers[i]);
        const bool round = numbers.size() == 3, path = points.size() > 1;
        if (command == "dot" && round)
            Segment(points[0], points[0], numbers[2]);
        else if (command == "ring" && round)
            Stroke(Circle(points[0], numbers[2]));
        else if (command == "line" && path)
            Stroke(points);
        else if ((command == "curve" || command == "loop") && path)
            Stroke(Smoothed(points, command == "loop"));
        else
            return false;
        return true;
    }
};

} // namespace

LineIcons::LineIcons() {
    constexpr int Side = Columns * CellPixels;
    const Path file = Folders::Assets() / "icons/anatomy.txt";
    // White throughout, with the shape in the alpha alone, so soft edges get no dark fringe.
    Engine::Image sheet(Side, Side, {255, 255, 255, 0});
    Pen pen{sheet, {}};

    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command, name;
        if (!(words >> command) || command.starts_with('#')) continue;
        if (command == "icon" && words >> name) {
            // The count is read before the name is entered below, so it is the number of the next
            // cell. Icon 7 goes to column 2, row 1: its corner is (128, 64) and its uv runs from
            // (0.4, 0.2) to (0.6, 0.4).
            const int index = int(_sprites.size());
            if (index == Columns * Columns) throw FileError(file, "too many icons");
            pen.corner = glm::ivec2(index % Columns, index / Columns) * CellPixels;
            _sprites[name].uv = {Vec2(pen.corner) / float(Side), Vec2(pen.corner + CellPixels) / float(Side)};
        } else if (!pen.Draw(command, {std::istream_iterator<float>(words), {}})) {
            throw FileError(file, "cannot read \"" + line + "\"");
        }
    }
    // Made once all strokes are in the sheet, and then shared by all the sprites.
    const auto texture = std::make_shared<Texture>(sheet);
    for (auto& [name, sprite] : _sprites) sprite.texture = texture;
}

} // namespace Scenes

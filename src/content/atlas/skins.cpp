#include "content/atlas/skins.h"

#include "content/atlas/enclose.h"
#include "content/surfaces/affine_fit.h"
#include "content/surfaces/landmark_warp.h"
#include "content/surfaces/raster.h"
#include "content/surfaces/voxel_grid.h"
#include "content/surfaces/wrap.h"
#include "engine/core/workers.h"

#include <fmt/format.h>
#include <glm/gtx/hash.hpp>
#include <glm/gtx/norm.hpp>
#include <glm/gtx/transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace Content {
namespace {

/// Skin is some millimetres thick, and fills the narrow gaps between the muscles. Fat under it hides the ridges of
/// the veins, which is what the smoothing stands for; where it takes too much, the skin is swollen again.
constexpr WrapFit SkinFit{.cell = 0.0025f, .offset = 0.004f, .fill = 0.008f, .smoothing = 20};
constexpr float SmoothedAway = 0.008f;
/// How far hair may be lifted so that it lies on the skin, and how far above the skin it then lies.
constexpr float OntoTheSkin = 0.02f, Clearance = 0.0015f;
/// How far before the front of the lips a skin that stands in front of them may lie, and still show them.
constexpr float LipDepth = 0.04f;
/// Around the middle of a cornea, the skin is open at most this far, where the eye shows between the lids. Within
/// this reach of the opening, it comes down onto the lids, to lie this far in front of them; its rim is laid on the
/// outline of the opening from this far.
constexpr Vec3 EyeOpening{0.016f, 0.008f, 0.012f};
constexpr float LidReach = 0.008f, OnTheLids = 0.0015f, RimReach = 0.004f;

/// Points sorted into cubes, for finding the nearest one.
class PointIndex {
public:
    explicit PointIndex(float bin) : _bin(bin) {}

    void Add(Vec3 point, std::size_t id) {
        _bins[BinOf(point)].emplace_back(point, id);
        _least = glm::min(_least, point);
        _most = glm::max(_most, point);
    }

    /// Visits at least the points within one bin of `position`, with their ids.
    template <class Visit>
    void Near(Vec3 position, Visit visit) const {
        for (int i = 0; i < 27; ++i)
            if (const auto bin = _bins.find(BinOf(position) + glm::ivec3(i % 3, i / 3 % 3, i / 9) - 1);
                bin != _bins.end())
                for (const auto& [point, id] : bin->second) visit(point, id);
    }

    /// The id of the point nearest `position`, and its distance, if one lies within `reach`.
    std::optional<std::pair<std::size_t, float>> Nearest(Vec3 position, float reach) const {
        std::optional<std::pair<std::size_t, float>> best;
        // Beyond the points' bounds grown by the reach, none is near enough.
        if (glm::any(glm::lessThan(position, _least - reach)) || glm::any(glm::greaterThan(position, _most + reach)))
            return best;
        const glm::ivec3 centre = BinOf(position);
        // Ring by ring outward; a point in a further ring is at least the ring's inner radius away.
        for (int ring = 0; ring <= int(reach / _bin) + 1 && !(best && best->second < float(ring - 1) * _bin); ++ring)
            for (int x = -ring; x <= ring; ++x)
                for (int y = -ring; y <= ring; ++y)
                    for (int z = -ring; z <= ring; ++z) {
                        if (std::max({std::abs(x), std::abs(y), std::abs(z)}) != ring) continue;
                        const auto bin = _bins.find(centre + glm::ivec3(x, y, z));
                        if (bin == _bins.end()) continue;
                        for (const auto& [point, id] : bin->second)
                            if (const float distance = glm::distance(point, position);
                                distance <= reach && (!best || distance < best->second))
                                best = {id, distance};
                    }
        return best;
    }

private:
    glm::ivec3 BinOf(Vec3 position) const { return glm::floor(position / _bin); }

    float _bin;
    std::unordered_map<glm::ivec3, std::vector<std::pair<Vec3, std::size_t>>> _bins;
    Vec3 _least{std::numeric_limits<float>::max()}, _most{-std::numeric_limits<float>::max()};
};

/// The red of the lips is a part of the skin, and the wrap covers the atlas's lips.
bool IsLip(const Structure& structure) {
    return structure.name == "Lip";
}

bool IsSkinRegion(const Structure& structure) {
    return structure.schematic && structure.systems[0] == SystemType::Integumentary &&
           (structure.name.starts_with("Skin of") || structure.name == "Scrotum" ||
            structure.name.ends_with(" breast"));
}

/// Hair and the like.
bool LiesOnTheSkin(const Structure& structure) {
    return structure.systems[0] == SystemType::Integumentary && !IsSkinRegion(structure) && !IsLip(structure) &&
           structure.location != LocationType::None && !structure.mesh.Empty();
}

/// Whether the skin of the sex other than `other` covers it.
bool IsCovered(const Structure& structure, Sex other) {
    return !structure.mesh.Empty() && structure.location != LocationType::None && structure.sex != other &&
           (structure.systems[0] != SystemType::Integumentary || IsLip(structure));
}

std::vector<const Mesh*> ContentsOf(const BodyModel& body, Sex other) {
    std::vector<const Mesh*> contents;
    for (const Structure& structure : body.Structures())
        if (IsCovered(structure, other)) contents.push_back(&structure.mesh);
    return contents;
}

/// The wrap, swollen where its smoothing has let something through.
Mesh SkinAround(std::span<const Mesh* const> contents, const std::optional<WrapSolid>& solid = {}) {
    Mesh skin = Wrap(contents, SkinFit, solid);
    Mesh* const covers[] = {&skin};
    Enclose(covers, contents, SmoothedAway);
    return skin;
}

/// Lifts hair and the like where the skin has come out through them, by as much as it has, so that they lie on it.
/// Their neighbourhood goes along, so that a piece keeps its thickness.
void LayOnto(BodyModel& body, std::span<Structure* const> regions, Sex other) {
    Mesh skin;
    for (const Structure* region : regions) skin.Append(region->mesh);
    const auto normals = skin.Normals();
    PointIndex index(0.005f);
    for (std::size_t i = 0; i < skin.positions.size(); ++i) index.Add(skin.positions[i], i);

    for (Structure& structure : body.Structures()) {
        if (structure.sex == other || !LiesOnTheSkin(structure)) continue;
        Mesh& mesh = structure.mesh;
        std::vector<float> lift(mesh.positions.size());
        std::vector<Vec3> direction(mesh.positions.size());
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const auto nearest = index.Nearest(mesh.positions[i], OntoTheSkin);
            if (!nearest) continue;
            const Vec3 normal = normals[nearest->first];
            lift[i] = std::max(0.f, Clearance - glm::dot(mesh.positions[i] - skin.positions[nearest->first], normal));
            direction[i] = normal;
        }
        std::vector<std::vector<std::uint32_t>> neighbours(mesh.positions.size());
        for (const auto& triangle : mesh.triangles)
            for (int i = 0; i < 3; ++i) neighbours[triangle[i]].push_back(triangle[(i + 1) % 3]);
        for (int round = 0; round < 12; ++round) {
            std::vector<float> spread = lift;
            for (std::size_t i = 0; i < lift.size(); ++i)
                for (const std::uint32_t j : neighbours[i])
                    if (0.85f * lift[j] > spread[i]) {
                        spread[i] = 0.85f * lift[j];
                        direction[i] = direction[j];
                    }
            lift = std::move(spread);
        }
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) mesh.positions[i] += direction[i] * lift[i];
    }
}

/// Cuts the triangles of `mesh` that straddle `level` of `field`, which has a value for each vertex, so that the level
/// runs along edges. Each edge that it crosses gets one new vertex, where the field, linear along the edge, has that
/// value.
void CutAlong(Mesh& mesh, std::vector<float>& field, float level) {
    std::unordered_map<std::uint64_t, std::uint32_t> onEdges;
    const auto onEdge = [&](std::uint32_t a, std::uint32_t b) {
        const auto key = std::uint64_t(std::min(a, b)) << 32 | std::max(a, b);
        if (const auto found = onEdges.find(key); found != onEdges.end()) return found->second;
        mesh.positions.push_back(
            glm::mix(mesh.positions[a], mesh.positions[b], (level - field[a]) / (field[b] - field[a])));
        field.push_back(level);
        return onEdges[key] = std::uint32_t(mesh.positions.size() - 1);
    };
    std::vector<Mesh::Triangle> triangles;
    for (const auto& triangle : mesh.triangles) {
        const auto isBelow = [&](int corner) { return field[triangle[corner % 3]] < level; };
        // The corner that lies alone on its side of the level, if the level crosses the triangle.
        int alone = 0;
        while (alone < 3 && (isBelow(alone) == isBelow(alone + 1) || isBelow(alone + 1) != isBelow(alone + 2))) ++alone;
        if (alone == 3) {
            triangles.push_back(triangle);
            continue;
        }
        const std::uint32_t a = triangle[alone], b = triangle[(alone + 1) % 3], c = triangle[(alone + 2) % 3];
        const std::uint32_t ab = onEdge(a, b), ca = onEdge(c, a);
        triangles.insert(triangles.end(), {{a, ab, ca}, {ab, b, c}, {ab, c, ca}});
    }
    mesh.triangles = std::move(triangles);
}

/// Gives the skin the colour of the lips where it lies over them, and its own colour elsewhere: where it lies as close
/// as `over` to them, or with `isInFront`, where it lies in front of them as seen from the front. The colour changes
/// along the lines at `over` and at the end of a narrow band beyond it, on which the triangles are cut, so that the
/// outline of the lips is smooth, however coarse the triangles.
void PaintLips(const BodyModel& body, Sex other, Color skinColour, Mesh& skin, float over, bool isInFront = false) {
    const float edge = 0.75f * over;
    const Vec3 seen = isInFront ? Vec3(1, 1, 0) : Vec3(1);
    PointIndex lips(0.005f);
    std::vector<Vec3> points;
    Color lipColour = skinColour;
    // Their surface, not only their vertices, which lie further apart than the band is wide: points on each triangle
    // half a millimetre apart.
    constexpr float Apart = 0.0005f;
    for (const Structure& structure : body.Structures()) {
        if (!IsLip(structure) || structure.sex == other) continue;
        lipColour = structure.color;
        const Mesh& mesh = structure.mesh;
        for (const auto& triangle : mesh.triangles) {
            const Vec3 a = mesh.positions[triangle[0]], b = mesh.positions[triangle[1]],
                       c = mesh.positions[triangle[2]];
            const int steps = std::max(
                1, int(std::ceil(std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)}) / Apart)));
            for (int i = 0; i <= steps; ++i)
                for (int j = 0; i + j <= steps; ++j)
                    points.push_back(a + (b - a) * float(i) / float(steps) + (c - a) * float(j) / float(steps));
        }
    }
    if (isInFront) {
        // Only the front of the lips, the foremost point in each square as seen from the front.
        std::unordered_map<glm::ivec2, Vec3> foremost;
        for (const Vec3 point : points)
            if (auto [found, isNew] = foremost.try_emplace(glm::floor(Vec2(point) / Apart), point);
                !isNew && point.z > found->second.z)
                found->second = point;
        points.clear();
        for (const auto& [square, point] : foremost) points.push_back(point);
    }
    for (std::size_t i = 0; i < points.size(); ++i) lips.Add(points[i] * seen, i);
    // How far each vertex lies from the lips, out to beyond the band by more than a triangle.
    const float reach = over + edge + 4 * SkinFit.cell;
    std::vector<float> away(skin.positions.size(), reach);
    for (std::size_t i = 0; i < skin.positions.size(); ++i) {
        const Vec3 position = skin.positions[i];
        const auto nearest = lips.Nearest(position * seen, reach);
        if (!nearest) continue;
        const float ahead = position.z - points[nearest->first].z;
        if (isInFront && (ahead < -SkinFit.offset || ahead > LipDepth)) continue;
        away[i] = nearest->second;
    }
    CutAlong(skin, away, over);
    CutAlong(skin, away, over + edge);
    skin.colors.resize(skin.positions.size());
    for (std::size_t i = 0; i < skin.positions.size(); ++i)
        skin.colors[i] = Engine::Lerp(lipColour, skinColour, glm::smoothstep(over, over + edge, away[i]));
    // A cut through a corner leaves a triangle with none of its own.
    skin.Weld();
}

/// The foremost point of each cornea, in the order of x: its middle, which its box misses where the mesh has a
/// stray piece.
std::vector<Vec3> Corneas(const BodyModel& body, Sex other) {
    std::vector<Vec3> corneas;
    for (const Structure& structure : body.Structures())
        if (structure.sex != other && structure.name.ends_with("cornea") && !structure.mesh.Empty())
            corneas.push_back(
                *std::ranges::max_element(structure.mesh.positions, {}, [](Vec3 point) { return point.z; }));
    std::ranges::sort(corneas, {}, [](Vec3 point) { return point.x; });
    return corneas;
}

/// An eye as seen from the front, round the middle of its cornea: in each square of a grid, the front of whatever
/// lies foremost there, and whether that is the eye itself, which shows where the lids part.
class EyeView {
public:
    explicit EyeView(Vec3 cornea) : _cornea(cornea), _front(Size.x * Size.y), _isEye(_front.size()) {}

    Vec3 Cornea() const { return _cornea; }

    void Draw(const Mesh& mesh, bool isEye) {
        const Vec2 low = Vec2(_cornea) - Vec2(Size) * Cell / 2.f;
        const auto toCells = [&](Vec3 position) { return Vec3((Vec2(position) - low) / Cell, position.z); };
        for (const auto& triangle : mesh.triangles) {
            const Vec3 a = toCells(mesh.positions[triangle[0]]), b = toCells(mesh.positions[triangle[1]]),
                       c = toCells(mesh.positions[triangle[2]]);
            const float area = ProjectedArea(a, b, c);
            if (std::abs(area) < 1e-6f || std::max({a.z, b.z, c.z}) < _cornea.z - EyeOpening.z) continue;
            const glm::ivec2 from =
                glm::max(glm::ivec2(glm::floor(glm::min(Vec2(a), glm::min(Vec2(b), Vec2(c))))), glm::ivec2(0));
            const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(glm::max(Vec2(a), glm::max(Vec2(b), Vec2(c))))), Size);
            Rasterise(a, b, c, area, from, to, [&](int x, int y, float depth, float, float) {
                auto& front = _front[IndexOf({x, y})];
                if (front && *front >= depth) return;
                front = depth;
                _isEye[IndexOf({x, y})] = isEye;
            });
        }
    }

    /// Finds the opening: the eye where it shows, from the middle of the cornea out, as far as the lids part.
    void Open() {
        _distance.assign(_front.size(), std::numeric_limits<float>::max());
        std::vector<glm::ivec2> next{Size / 2};
        while (!next.empty()) {
            const glm::ivec2 cell = next.back();
            next.pop_back();
            const Vec2 away = (Vec2(cell) + 0.5f - Vec2(Size) / 2.f) * Cell / Vec2(EyeOpening);
            if (_distance[IndexOf(cell)] == 0 || !_isEye[IndexOf(cell)] || glm::length(away) > 1) continue;
            _distance[IndexOf(cell)] = 0;
            for (const glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
                if (IsOnGrid(cell + step)) next.push_back(cell + step);
        }
        // Then how far each square lies from it, by a chamfer's two sweeps.
        for (const int step : {1, -1})
            for (int y = step > 0 ? 0 : Size.y - 1; y >= 0 && y < Size.y; y += step)
                for (int x = step > 0 ? 0 : Size.x - 1; x >= 0 && x < Size.x; x += step)
                    for (const glm::ivec2 back : {glm::ivec2(-step, 0), glm::ivec2(0, -step), glm::ivec2(-step, -step),
                                                  glm::ivec2(step, -step)})
                        if (const glm::ivec2 cell(x, y); IsOnGrid(cell + back))
                            _distance[IndexOf(cell)] =
                                std::min(_distance[IndexOf(cell)],
                                         _distance[IndexOf(cell + back)] + Cell * glm::length(Vec2(back)));
        // The skin between its vertices is flat, and must not cut into the lids or the ball where they curve: each
        // square takes the foremost front of those round it.
        std::vector<std::optional<float>> front = _front;
        for (int y = 0; y < Size.y; ++y)
            for (int x = 0; x < Size.x; ++x)
                for (int i = 0; i < Round * Round; ++i)
                    if (const glm::ivec2 cell(x, y), from = cell + glm::ivec2(i % Round, i / Round) - Round / 2;
                        IsOnGrid(from))
                        if (const auto other = _front[IndexOf(from)];
                            other && (!front[IndexOf(cell)] || *other > *front[IndexOf(cell)]))
                            front[IndexOf(cell)] = other;
        _front = std::move(front);
    }

    /// How far a point lies from the opening as seen from the front, and the front of what lies there.
    std::optional<std::pair<float, float>> At(Vec3 position) const {
        const glm::ivec2 cell = glm::floor(Vec2(position - _cornea) / Cell + Vec2(Size) / 2.f);
        if (!IsOnGrid(cell) || !_front[IndexOf(cell)]) return std::nullopt;
        return std::pair{_distance[IndexOf(cell)], *_front[IndexOf(cell)]};
    }

    /// The rim of the opening on the way from the middle of the cornea out through a point.
    Vec2 Rim(Vec3 position) const {
        const Vec2 way = glm::normalize(Vec2(position - _cornea));
        float along = 0;
        while (along < EyeOpening.x) {
            const auto at = At(_cornea + Vec3(way * (along + Cell / 2), 0));
            if (!at || at->first > 0) break;
            along += Cell / 2;
        }
        return Vec2(_cornea) + way * along;
    }

private:
    static constexpr glm::ivec2 Size{80, 60};
    static constexpr float Cell = 0.0005f;
    static constexpr int Round = 11; ///< The squares round each whose front it takes, this many a side: a triangle's.

    static bool IsOnGrid(glm::ivec2 cell) {
        return glm::all(glm::greaterThanEqual(cell, glm::ivec2(0))) && glm::all(glm::lessThan(cell, Size));
    }
    static std::size_t IndexOf(glm::ivec2 cell) { return std::size_t(cell.y) * Size.x + std::size_t(cell.x); }

    Vec3 _cornea;
    std::vector<std::optional<float>> _front;
    std::vector<bool> _isEye;
    std::vector<float> _distance;
};

/// What shows of an eye between its lids.
bool IsOfTheEye(const Structure& structure) {
    const std::string_view name = structure.name;
    return name.ends_with("cornea") || name.ends_with("sclera") || name.ends_with("iris") ||
           name.starts_with("Anterior chamber");
}

/// Takes the skin away where the eyes show between the lids, and lays the skin round each opening on the lids, so
/// that its rim lies on them and nothing behind them shows at the corners.
void OpenEyes(const BodyModel& body, Sex other, Mesh& skin) {
    std::vector<EyeView> eyes;
    for (const Vec3 cornea : Corneas(body, other)) eyes.emplace_back(cornea);
    const Vec2 reach = Vec2(EyeOpening) + LidReach;
    for (const Structure& structure : body.Structures()) {
        if (!IsCovered(structure, other) || IsLip(structure)) continue;
        const Bounds bounds = structure.mesh.GetBounds();
        for (EyeView& eye : eyes)
            if (glm::all(glm::lessThan(Vec2(bounds.min), Vec2(eye.Cornea()) + reach)) &&
                glm::all(glm::greaterThan(Vec2(bounds.max), Vec2(eye.Cornea()) - reach)))
                eye.Draw(structure.mesh, IsOfTheEye(structure));
    }
    for (EyeView& eye : eyes) eye.Open();

    const auto isInFront = [](const EyeView& eye, Vec3 position) { return position.z > eye.Cornea().z - EyeOpening.z; };
    std::erase_if(skin.triangles, [&](const Mesh::Triangle& triangle) {
        const Vec3 center = skin.Center(triangle);
        return std::ranges::any_of(eyes, [&](const EyeView& eye) {
            const auto at = eye.At(center);
            return isInFront(eye, center) && at && at->first == 0;
        });
    });
    std::unordered_map<std::uint64_t, int> edges;
    for (const auto& triangle : skin.triangles)
        for (int i = 0; i < 3; ++i) {
            const auto [low, high] = std::minmax(triangle[i], triangle[(i + 1) % 3]);
            ++edges[std::uint64_t(low) << 32 | high];
        }
    std::unordered_set<std::uint32_t> rim;
    for (const auto& [edge, count] : edges)
        if (count == 1) rim.insert({std::uint32_t(edge >> 32), std::uint32_t(edge)});
    for (std::uint32_t i = 0; i < skin.positions.size(); ++i) {
        Vec3& position = skin.positions[i];
        for (const EyeView& eye : eyes) {
            if (!isInFront(eye, position)) continue;
            // The rim on the outline of the opening, so that it is smooth, and the skin round it down onto the lids.
            const bool isOnRim = rim.contains(i) && eye.At(position) && eye.At(position)->first < RimReach;
            if (isOnRim) position = Vec3(eye.Rim(position), position.z);
            const auto at = eye.At(position);
            if (!at || at->first > LidReach) continue;
            const float share = isOnRim ? 1 : 1 - glm::smoothstep(0.f, LidReach, at->first);
            position.z = glm::mix(position.z, at->second + OnTheLids, share);
        }
    }
    skin.Weld();
}

/// Gives each region the triangles of `whole` that lie nearest its old surface, and the whole's normals.
void CutInto(const Mesh& whole, std::span<Structure* const> regions) {
    PointIndex index(0.02f);
    for (std::size_t region = 0; region < regions.size(); ++region)
        for (const Vec3 position : regions[region]->mesh.positions) index.Add(position, region);

    std::vector<Mesh> pieces(regions.size());
    const auto normals = whole.Normals();
    for (const auto& triangle : whole.triangles) {
        const auto nearest = index.Nearest(whole.Center(triangle), 1);
        pieces[nearest ? nearest->first : 0].triangles.push_back(triangle);
    }
    for (std::size_t region = 0; region < regions.size(); ++region) {
        pieces[region].positions = whole.positions;
        pieces[region].colors = whole.colors;
        pieces[region].normals = normals;
        pieces[region].Weld();
        regions[region]->mesh = std::move(pieces[region]);
    }
}

std::vector<Structure*> SkinRegions(BodyModel& body, Sex sex) {
    std::vector<Structure*> regions;
    for (Structure& structure : body.Structures())
        if (IsSkinRegion(structure) && structure.sex == sex) regions.push_back(&structure);
    return regions;
}

/// Lays each mammary gland into its breast, between the chest wall (his skin there) and the nipple.
void PlaceGlands(BodyModel& body) {
    const Structure* wall = body.Find("Skin of trunk");
    for (const char* side : {"Left", "Right"}) {
        const Structure* breast = body.Find(fmt::format("{} breast", side));
        Structure* gland = body.Find(fmt::format("{} mammary gland", side));
        if (!wall || !breast || !gland || breast->mesh.Empty() || gland->mesh.Empty()) continue;
        const Vec3 nipple = *std::ranges::max_element(breast->mesh.positions, {}, [](Vec3 p) { return p.z; });
        float chest = nipple.z - 0.03f;
        for (const Vec3 position : wall->mesh.positions)
            if (glm::distance(Vec2(position), Vec2(nipple)) < 0.015f && position.z < nipple.z)
                chest = std::max(chest, position.z);
        const float depth = nipple.z - chest;
        const Bounds bounds = gland->mesh.GetBounds();
        const Vec3 size(1.6f * depth, 1.6f * depth, 0.7f * depth);
        gland->mesh.Transform(glm::translate(Vec3(nipple.x, nipple.y, chest + 0.45f * depth)) *
                              glm::scale(size / bounds.Size()) * glm::translate(-bounds.Center()));
    }
}

/// Her eyebrows are his, thinner, as a woman's are shaped: each point comes this far towards the middle line of its
/// brow, the mean height of the brow in a column this wide.
constexpr float BrowThinning = 0.5f, BrowColumn = 0.002f;

void Thin(Mesh& brows) {
    const auto columnOf = [](Vec3 position) { return int(std::floor(position.x / BrowColumn)); };
    std::unordered_map<int, std::pair<float, int>> heights;
    for (const Vec3 position : brows.positions) {
        auto& [sum, count] = heights[columnOf(position)];
        sum += position.y;
        ++count;
    }
    for (Vec3& position : brows.positions) {
        const auto [sum, count] = heights[columnOf(position)];
        position.y = glm::mix(position.y, sum / float(count), BrowThinning);
    }
}

/// His landmarks in the body's frame, where his skin fits the parts of hers: heights, and how far out his arms hang
/// by his sides.
constexpr float HisChin = 1.5f, HisArmpits = 1.2f, HisWrists = 0.884f, HisFingertips = 0.68f, HisThighs = 0.62f,
                HisAnkles = 0.081f, HisArmsOut = 0.185f;
/// Her hands are held otherwise than his, so his take their place: hers are tucked into his, this small. Her forearm
/// narrows onto his skin over this length above his wrists, and joins his hand this far below them.
constexpr float HandTuck = 0.25f, ForearmBlend = 0.06f, WristBlend = 0.02f;
/// His muscles stand further out than her skin in places, the belly most; hers swells over them smoothly, each
/// swelling at least this wide: wider over his veins, and narrower on his face.
constexpr float HerReach = 0.04f, Spread = 0.045f, VeinSpread = 0.05f, FaceSpread = 0.01f;
/// Where his chest stands out of hers, her breasts go out with it whole: she gives along the normals of her surface
/// smoothed this often, all but on her head, where the smoothing would turn her ears.
constexpr int Carrying = 250;
/// His face, from below his chin to above his eyes, and from this far behind his eyes forward.
constexpr float FaceDepth = 0.03f;
constexpr int LegSmoothing = 6;
/// Where her swollen skin has run into itself, a wrap this close rids it of the folds; the wrap then takes back the
/// surface within reach, from the points at most this much further than the nearest one.
constexpr WrapFit JoinFit{.cell = 0.0025f, .offset = 0.002f, .fill = 0.004f, .smoothing = 3};
constexpr float SnapBlend = 0.004f;
/// Her sides lie this far out, and her armpits this far above his. Where her surface within reach of a point faces
/// ways further apart than this cosine, it is creased there, and the crease is smoothed this often.
constexpr float HisSides = 0.1f, HerArmpitsAbove = 0.1f, CreaseTurn = 0.5f;
constexpr int CreaseSmoothing = 30;

/// Her closed lids lie this far before his corneas, and her face is laid on his within this reach of its
/// features; further out, points one in every cube this wide hold her head where its affine map has laid it.
constexpr float LidGap = 0.002f, FaceReach = 0.06f, HeldApart = 0.025f;
/// How far the tip of her nose goes towards his.
constexpr float NoseShare = 0.5f;
/// Her lips stand before his, and by more in some places than others: what lies in front of his, as seen from the
/// front, takes their colour, out to this far beyond their outline.
constexpr float OverHisLips = 0.002f;

/// His face, where hers is to lie: the middles of his corneas, the corners of his lips, and the points of his skin
/// furthest forward on the midline above his mouth (the nose) and just above the bottom of his mandible (the chin).
std::optional<FaceFeatures> HisFace(const BodyModel& body, const Mesh& skin) {
    const std::vector<Vec3> corneas = Corneas(body, Sex::Female);
    const Structure* lip = body.Find("Lip");
    const Structure* mandible = body.Find("Mandible");
    if (corneas.size() != 2 || !lip || !mandible || lip->mesh.Empty() || mandible->mesh.Empty()) return std::nullopt;

    FaceFeatures face;
    for (std::size_t i = 0; i < 2; ++i) face.eyes[i] = corneas[i] + Vec3(0, 0, LidGap);
    const auto [left, right] = std::ranges::minmax(lip->mesh.positions, {}, [](Vec3 point) { return point.x; });
    face.mouth = {left, right};
    std::optional<float> bottom;
    for (const Vec3 point : mandible->mesh.positions)
        if (std::abs(point.x) < 0.01f && (!bottom || point.y < *bottom)) bottom = point.y;
    if (!bottom) return std::nullopt;
    const auto foremost = [&](float low, float high) {
        std::optional<Vec3> found;
        for (const Vec3 point : skin.positions)
            if (std::abs(point.x) < 0.01f && point.y > low && point.y < high && (!found || point.z > found->z))
                found = point;
        return found;
    };
    const float mouth = (left.y + right.y) / 2;
    const auto nose = foremost(mouth + 0.01f, face.eyes[0].y);
    const auto chin = foremost(*bottom + 0.005f, *bottom + 0.02f);
    if (!nose || !chin) return std::nullopt;
    face.nose = *nose;
    face.chin = *chin;
    return face;
}

/// The warp that lays her face, which `head` has laid on his head, on his, and holds the rest of her head. Her face
/// keeps its own proportions: it is moved and scaled as a whole, by the map that lays her features nearest his, and
/// then only her eyes are bent onto his, where they must lie to open, and the tip of her nose halfway to his, so that
/// the swelling over his nose is one nose and not a second below hers. Where his skull and muscles still stand out of
/// her face, the skin is swollen over them afterwards.
LandmarkWarp FaceOnHis(const FemaleSkin& hers, const Mat4& head, const FaceFeatures& his) {
    std::vector<Vec3> from, to;
    for (const Vec3 point : hers.face.Points()) from.push_back(head * Engine::Vec4(point, 1));
    const auto hisPoints = his.Points();
    Vec3 herMiddle(0), hisMiddle(0);
    for (std::size_t i = 0; i < from.size(); ++i) {
        herMiddle += from[i] / float(from.size());
        hisMiddle += hisPoints[i] / float(from.size());
    }
    // The scale that lays her features, about their middle, nearest his.
    float across = 0, spread = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        across += glm::dot(from[i] - herMiddle, hisPoints[i] - hisMiddle);
        spread += glm::length2(from[i] - herMiddle);
    }
    const float scale = across / spread;
    for (const Vec3 point : from) to.push_back(hisMiddle + (point - herMiddle) * scale);
    to[0] = his.eyes[0];
    to[1] = his.eyes[1];
    to[2] = glm::mix(to[2], his.nose, NoseShare);
    const std::vector<Vec3> features = from;
    std::unordered_set<glm::ivec3> held;
    for (std::size_t i = 0; i < hers.mesh.positions.size(); ++i) {
        if (hers.places[i].part != SkinPart::Head) continue;
        const Vec3 laid = head * Engine::Vec4(hers.mesh.positions[i], 1);
        if (std::ranges::any_of(features, [&](Vec3 feature) { return glm::distance(feature, laid) < FaceReach; }))
            continue;
        if (!held.insert(glm::floor(laid / HeldApart)).second) continue;
        from.push_back(laid);
        to.push_back(laid);
    }
    return {from, to};
}

/// Where a point of his skin fits that part of hers.
SkinPlace::Fits HisFitting(Vec3 position, SkinPart part) {
    using Fits = SkinPlace::Fits;
    const float side = std::abs(position.x), height = position.y;
    const bool isArm = height > HisFingertips && side > (height < 0.95f ? HisArmsOut : 0.165f);
    const bool isOnItsSide = (position.x < 0) == (part == SkinPart::LeftArm || part == SkinPart::LeftLeg);
    switch (part) {
    case SkinPart::Head: return height > HisChin ? Fits::Part : Fits::Nothing;
    case SkinPart::LeftArm:
    case SkinPart::RightArm:
        if (!isArm || !isOnItsSide) return Fits::Nothing;
        if (height < HisWrists - 0.02f) return Fits::End;
        return height > HisWrists + 0.01f && height < HisArmpits ? Fits::Part : Fits::Nothing;
    case SkinPart::LeftLeg:
    case SkinPart::RightLeg:
        if (isArm || !isOnItsSide) return Fits::Nothing;
        if (height < HisAnkles - 0.01f) return Fits::End;
        return height > HisAnkles + 0.01f && height < HisThighs ? Fits::Part : Fits::Nothing;
    case SkinPart::Trunk: break;
    }
    return Fits::Nothing;
}

/// Her trunk stands further back on her pelvis than his on his: her skin moved so that, from her hips to her shoulders,
/// the middle of her trunk lies on average over the middle of his, from side to side and from front to back.
FemaleSkin CentredOnHim(FemaleSkin hers, const Mesh& his) {
    constexpr float Lowest = 0.9f, Highest = 1.44f, Step = 0.01f;
    const auto middles = [&](const Mesh& skin) {
        std::vector<std::optional<Bounds>> slices(std::size_t((Highest - Lowest) / Step) + 1);
        for (const Vec3 position : skin.positions) {
            const float along = (position.y - Lowest) / Step;
            const auto slice = std::lround(along);
            if (std::abs(position.x) >= HisSides || std::abs(along - float(slice)) > 0.4f || slice < 0 ||
                std::size_t(slice) >= slices.size())
                continue;
            auto& bounds = slices[std::size_t(slice)];
            bounds = bounds ? Bounds{glm::min(bounds->min, position), glm::max(bounds->max, position)}
                            : Bounds{position, position};
        }
        return slices;
    };
    const auto herSlices = middles(hers.mesh), hisSlices = middles(his);
    Vec3 offset(0);
    int count = 0;
    for (std::size_t i = 0; i < herSlices.size(); ++i)
        if (herSlices[i] && hisSlices[i]) {
            offset += hisSlices[i]->Center() - herSlices[i]->Center();
            ++count;
        }
    if (count == 0) return hers;
    offset = Vec3(offset.x, 0, offset.z) / float(count);
    for (Vec3& position : hers.mesh.positions) position += offset;
    for (Vec3& point : hers.face.eyes) point += offset;
    for (Vec3& point : hers.face.mouth) point += offset;
    hers.face.nose += offset;
    hers.face.chin += offset;
    return hers;
}

/// Her skin with each part laid on his by the affine map that best lays it there, her face laid on his, blended
/// into her trunk, which her pelvis has placed already.
Mesh LaidOnHim(const FemaleSkin& hers, const Mesh& his, const std::optional<FaceFeatures>& hisFace) {
    using Fits = SkinPlace::Fits;
    struct Maps {
        Mat4 part{1}, end{1};
    };
    std::array<Maps, 6> maps;
    for (const SkinPart part :
         {SkinPart::Head, SkinPart::LeftArm, SkinPart::RightArm, SkinPart::LeftLeg, SkinPart::RightLeg}) {
        std::array<std::vector<Vec3>, 3> herPoints, hisPoints;
        for (std::size_t i = 0; i < hers.mesh.positions.size(); ++i)
            if (hers.places[i].part == part)
                herPoints[std::size_t(hers.places[i].fits)].push_back(hers.mesh.positions[i]);
        for (const Vec3 position : his.positions)
            hisPoints[std::size_t(HisFitting(position, part))].push_back(position);
        Maps& fitted = maps[std::size_t(part)];
        fitted.part = FitAffine(herPoints[std::size_t(Fits::Part)], hisPoints[std::size_t(Fits::Part)]);
        const auto& herEnd = herPoints[std::size_t(Fits::End)];
        const auto& hisEnd = hisPoints[std::size_t(Fits::End)];
        if (herEnd.empty() || hisEnd.empty()) {
            fitted.end = fitted.part;
        } else if (part == SkinPart::LeftArm || part == SkinPart::RightArm) {
            std::vector<Vec3> moved;
            for (const Vec3 point : herEnd) moved.push_back(fitted.part * Engine::Vec4(point, 1));
            fitted.end = glm::translate(BoundsOf(hisEnd).Center()) * glm::scale(Vec3(HandTuck)) *
                         glm::translate(-BoundsOf(moved).Center()) * fitted.part;
        } else {
            fitted.end = FitAffine(herEnd, hisEnd);
        }
    }
    const std::optional<LandmarkWarp> face =
        hisFace ? std::optional(FaceOnHis(hers, maps[std::size_t(SkinPart::Head)].part, *hisFace)) : std::nullopt;
    Mesh laid = hers.mesh;
    for (std::size_t i = 0; i < laid.positions.size(); ++i) {
        const SkinPlace& place = hers.places[i];
        const Engine::Vec4 position(laid.positions[i], 1);
        const Maps& fitted = maps[std::size_t(place.part)];
        Vec3 moved = glm::mix(Vec3(fitted.part * position), Vec3(fitted.end * position), place.end);
        if (place.part == SkinPart::Head && face) moved = (*face)(moved);
        laid.positions[i] = glm::mix(laid.positions[i], moved, place.share);
    }
    return laid;
}

/// Below his wrists, by his sides.
bool IsHisHand(Vec3 position) {
    return std::abs(position.x) > HisArmsOut && position.y > HisFingertips && position.y < HisWrists;
}

/// Puts each vertex on the surfaces that lie within `reach`: on the tangent planes of their points there, weighted
/// by nearness, which lays it on the surface between them smoothly.
void SnapOnto(Mesh& mesh, std::span<const Mesh* const> surfaces, float reach) {
    std::vector<std::pair<Vec3, Vec3>> points;
    PointIndex index(reach);
    for (const Mesh* surface : surfaces) {
        const auto normals = surface->Normals();
        for (std::size_t i = 0; i < normals.size(); ++i) {
            index.Add(surface->positions[i], points.size());
            points.emplace_back(surface->positions[i], normals[i]);
        }
    }
    Engine::ParallelFor(mesh.positions.size(), [&](std::size_t i) {
        Vec3& position = mesh.positions[i];
        const auto nearest = index.Nearest(position, reach);
        if (!nearest) return;
        // Only the points about as near as the nearest one, so that a surface across a narrow fold has no say.
        const float within = nearest->second + SnapBlend;
        Vec3 sum(0);
        float weights = 0;
        index.Near(position, [&](Vec3 point, std::size_t id) {
            const float distance = glm::distance(point, position);
            if (distance > within) return;
            const float weight = 1 - glm::smoothstep(nearest->second, within, distance);
            const Vec3 normal = points[id].second;
            sum += weight * (position - normal * glm::dot(position - point, normal));
            weights += weight;
        });
        if (weights > 0) position = sum / weights;
    });
}

/// Her legs were traced slice by slice, which has left shallow rings round her shins; they are smoothed away, fading
/// into her trunk.
void SmoothLegs(Mesh& laid, std::span<const SkinPlace> places) {
    Mesh smoothed = laid;
    Smooth(smoothed, LegSmoothing);
    for (std::size_t i = 0; i < laid.positions.size(); ++i)
        if (places[i].part == SkinPart::LeftLeg || places[i].part == SkinPart::RightLeg)
            laid.positions[i] = glm::mix(laid.positions[i], smoothed.positions[i], places[i].share);
}

/// Narrows her forearm onto his skin towards his wrists, where his hand is to join it, since hers is the thicker.
void OntoHisWrists(Mesh& laid, std::span<const SkinPlace> places, const Mesh& his) {
    Mesh wrists;
    wrists.positions = his.positions;
    std::ranges::copy_if(his.triangles, std::back_inserter(wrists.triangles), [&](const Mesh::Triangle& triangle) {
        const Vec3 center = his.Center(triangle);
        return std::abs(center.x) > HisArmsOut && center.y > HisWrists - 2 * WristBlend &&
               center.y < HisWrists + 2 * ForearmBlend;
    });
    wrists.Weld();
    Mesh onHim = laid;
    const Mesh* const surfaces[] = {&wrists};
    SnapOnto(onHim, surfaces, ForearmBlend / 2);
    for (std::size_t i = 0; i < laid.positions.size(); ++i)
        if (places[i].part == SkinPart::LeftArm || places[i].part == SkinPart::RightArm)
            laid.positions[i] = glm::mix(laid.positions[i], onHim.positions[i],
                                         1 - glm::smoothstep(HisWrists, HisWrists + ForearmBlend, laid.positions[i].y));
}

/// Near his wrists, where her forearm is to join his hand.
bool IsHisWrist(Vec3 position) {
    return IsHisHand(position) && position.y > HisWrists - 2 * WristBlend;
}

/// Between her arm and her side, from her armpit down.
bool IsUnderHerArm(Vec3 position) {
    return std::abs(position.x) > HisSides && position.y > HisWrists + ForearmBlend &&
           position.y < HisArmpits + HerArmpitsAbove;
}

/// Where her arm lies against her side, the wrap fills the crease between them, and laying it back onto one and then
/// the other leaves beads along it. There, where her surface within reach faces two ways, it is smoothed instead, and
/// the rest holds it.
void SmoothCreases(Mesh& skin, const Mesh& surface, float reach) {
    const auto normals = surface.Normals();
    PointIndex index(reach);
    for (std::size_t i = 0; i < surface.positions.size(); ++i)
        if (IsUnderHerArm(surface.positions[i])) index.Add(surface.positions[i], i);
    std::vector<char> isCrease(skin.positions.size(), 0);
    Engine::ParallelFor(skin.positions.size(), [&](std::size_t i) {
        const Vec3 position = skin.positions[i];
        if (!IsUnderHerArm(position)) return;
        const auto nearest = index.Nearest(position, reach);
        if (!nearest) return;
        const Vec3 facing = normals[nearest->first];
        index.Near(position, [&](Vec3 point, std::size_t id) {
            if (glm::distance(point, position) < nearest->second + JoinFit.fill &&
                glm::dot(normals[id], facing) < CreaseTurn)
                isCrease[i] = 1;
        });
    });
    std::vector<std::vector<std::uint32_t>> neighbours(skin.positions.size());
    for (const auto& triangle : skin.triangles)
        for (int i = 0; i < 3; ++i) neighbours[triangle[i]].push_back(triangle[(i + 1) % 3]);
    // With three rings round it, so that it meets the rest smoothly.
    for (int ring = 0; ring < 3; ++ring) {
        std::vector<char> wider = isCrease;
        for (std::size_t i = 0; i < neighbours.size(); ++i)
            if (isCrease[i])
                for (const std::uint32_t j : neighbours[i]) wider[j] = 1;
        isCrease = std::move(wider);
    }
    for (int round = 0; round < CreaseSmoothing; ++round) {
        std::vector<Vec3> moved = skin.positions;
        Engine::ParallelFor(skin.positions.size(), [&](std::size_t i) {
            if (!isCrease[i] || neighbours[i].empty()) return;
            Vec3 mean(0);
            for (const std::uint32_t j : neighbours[i]) mean += skin.positions[j];
            moved[i] = mean / float(neighbours[i].size());
        });
        skin.positions = std::move(moved);
    }
}

/// Her surface without the folds where it has been swollen into itself, and joined to his wrists, since her hands are
/// held otherwise than his: a close wrap around her without her hands and around his wrists, which then takes back
/// the surfaces that it stands for.
Mesh Unfolded(const Mesh& laid, std::span<const SkinPlace> places, const Mesh& his) {
    Mesh surface = laid;
    std::erase_if(surface.triangles, [&](const Mesh::Triangle& triangle) {
        return std::ranges::any_of(triangle, [&](std::uint32_t vertex) {
            const SkinPlace& place = places[vertex];
            return (place.part == SkinPart::LeftArm || place.part == SkinPart::RightArm) && place.end > 0;
        });
    });
    const Mesh* const contents[] = {&surface};
    Mesh skin = Wrap(contents, JoinFit, WrapSolid{&his, IsHisWrist});
    Mesh wrists;
    wrists.positions = his.positions;
    std::ranges::copy_if(his.triangles, std::back_inserter(wrists.triangles),
                         [&](const Mesh::Triangle& triangle) { return IsHisHand(his.Center(triangle)); });
    wrists.Weld();
    surface.Append(wrists);
    surface.Weld();
    const float reach = JoinFit.offset + JoinFit.fill + JoinFit.cell;
    const Mesh* const surfaces[] = {&surface};
    SnapOnto(skin, surfaces, reach);
    Smooth(skin, JoinFit.smoothing);
    // Below where his hand joins it, the smoothing has taken it off his surface, so it is laid back.
    const std::vector<Vec3> smoothed = skin.positions;
    const Mesh* const onWrists[] = {&wrists};
    SnapOnto(skin, onWrists, reach);
    for (std::size_t i = 0; i < smoothed.size(); ++i)
        if (!IsHisHand(smoothed[i] + Vec3(0, WristBlend, 0))) skin.positions[i] = smoothed[i];
    SmoothCreases(skin, surface, reach);
    return skin;
}

/// Cuts the triangles of `mesh` that `isCut` picks across the plane at `height`, keeping their parts below it or
/// above it. Each edge that it cuts gets one new vertex, on the plane.
void CutAcross(Mesh& mesh, float height, bool keepsBelow, const std::function<bool(const Mesh::Triangle&)>& isCut) {
    const auto isKept = [&](std::uint32_t vertex) { return (mesh.positions[vertex].y < height) == keepsBelow; };
    std::unordered_map<std::uint64_t, std::uint32_t> onEdges;
    const auto onEdge = [&](std::uint32_t a, std::uint32_t b) {
        const auto key = std::uint64_t(std::min(a, b)) << 32 | std::max(a, b);
        if (const auto found = onEdges.find(key); found != onEdges.end()) return found->second;
        const Vec3 from = mesh.positions[a], to = mesh.positions[b];
        Vec3 point = glm::mix(from, to, (height - from.y) / (to.y - from.y));
        point.y = height;
        mesh.positions.push_back(point);
        return onEdges[key] = std::uint32_t(mesh.positions.size() - 1);
    };
    std::vector<Mesh::Triangle> triangles;
    for (const auto& triangle : mesh.triangles) {
        if (!isCut(triangle)) {
            triangles.push_back(triangle);
            continue;
        }
        // The triangle's outline clipped to the kept side, in the same turn, as a fan.
        std::vector<std::uint32_t> outline;
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t here = triangle[i], next = triangle[(i + 1) % 3];
            if (isKept(here)) outline.push_back(here);
            if (isKept(here) != isKept(next)) outline.push_back(onEdge(here, next));
        }
        for (std::size_t i = 2; i < outline.size(); ++i) triangles.push_back({outline[0], outline[i - 1], outline[i]});
    }
    mesh.triangles = std::move(triangles);
}

/// Joins two rings of vertices that lie round one axis along y, as the cuts of her forearm and of his hand do, by a
/// band of triangles that face away from the axis.
void Zip(Mesh& mesh, std::span<const std::uint32_t> upper, std::span<const std::uint32_t> lower) {
    if (upper.empty() || lower.empty()) return;
    Vec3 axis(0);
    for (const std::uint32_t vertex : lower) axis += mesh.positions[vertex];
    axis /= float(lower.size());
    const auto angleOf = [&](std::uint32_t vertex) {
        const Vec3 away = mesh.positions[vertex] - axis;
        return std::atan2(away.z, away.x);
    };
    std::vector<std::pair<float, std::uint32_t>> round;
    for (const auto& ring : {upper, lower})
        for (const std::uint32_t vertex : ring) round.emplace_back(angleOf(vertex), vertex);
    std::ranges::sort(round);
    const std::unordered_set<std::uint32_t> uppers(upper.begin(), upper.end());
    // Round the axis once, from the last of each ring, each vertex making a triangle with the other ring's last.
    std::uint32_t lastUpper = 0, lastLower = 0;
    for (const auto& [angle, vertex] : round) (uppers.contains(vertex) ? lastUpper : lastLower) = vertex;
    for (const auto& [angle, vertex] : round) {
        const bool isOnUpper = uppers.contains(vertex);
        std::uint32_t& last = isOnUpper ? lastUpper : lastLower;
        Mesh::Triangle triangle{last, vertex, isOnUpper ? lastLower : lastUpper};
        last = vertex;
        if (triangle[0] == triangle[1]) continue;
        const Vec3 center = mesh.Center(triangle);
        if (glm::dot(mesh.AreaNormal(triangle), center - Vec3(axis.x, center.y, axis.z)) < 0)
            std::swap(triangle[1], triangle[2]);
        mesh.triangles.push_back(triangle);
    }
}

/// The vertices on the cut at `height` on one side of the body.
std::vector<std::uint32_t> RingAt(const Mesh& mesh, float height, bool isLeft) {
    std::unordered_set<std::uint32_t> ring;
    for (const auto& triangle : mesh.triangles)
        for (const std::uint32_t vertex : triangle)
            if (const Vec3 position = mesh.positions[vertex];
                position.y == height && (position.x < 0) == isLeft && std::abs(position.x) > HisArmsOut)
                ring.insert(vertex);
    return {ring.begin(), ring.end()};
}

/// Her skin with his hands from below the blend, where it lies on them, joined to them by a band round each wrist.
Mesh WithHisHands(Mesh skin, const Mesh& his) {
    const Bounds bounds = his.GetBounds();
    const Vec3 size = bounds.Size();
    VoxelGrid inside(bounds, size.x * size.y * size.z / (JoinFit.cell * JoinFit.cell * JoinFit.cell));
    inside.Fill(his.positions, his.triangles);
    const float cut = HisWrists - WristBlend;
    CutAcross(skin, cut, false, [&](const Mesh::Triangle& triangle) {
        const Vec3 center = skin.Center(triangle), cell = inside.ToCells(center);
        return IsHisHand(center) && inside.IsFilled(cell.x, cell.y, cell.z);
    });
    skin.Weld();
    Mesh hands;
    hands.positions = his.positions;
    std::ranges::copy_if(his.triangles, std::back_inserter(hands.triangles),
                         [&](const Mesh::Triangle& triangle) { return IsHisHand(his.Center(triangle)); });
    CutAcross(hands, cut, true, [](const Mesh::Triangle&) { return true; });
    hands.Weld();
    const auto first = std::uint32_t(skin.positions.size());
    skin.Append(hands);
    for (const bool isLeft : {true, false}) {
        std::vector<std::uint32_t> upper, lower;
        for (const std::uint32_t vertex : RingAt(skin, cut, isLeft)) (vertex < first ? upper : lower).push_back(vertex);
        // The two rings lie on one surface, nearly: her ring is moved onto his, so that they share their vertices
        // wherever they can, and the band between them is flat.
        for (const std::uint32_t vertex : upper)
            if (!lower.empty())
                skin.positions[vertex] = skin.positions[*std::ranges::min_element(lower, {}, [&](std::uint32_t other) {
                    return glm::distance2(skin.positions[other], skin.positions[vertex]);
                })];
        Zip(skin, upper, lower);
    }
    skin.Weld();
    return skin;
}

} // namespace

void FitMaleSkin(BodyModel& body) {
    std::vector<Structure*> regions;
    for (Structure& structure : body.Structures())
        if (IsSkinRegion(structure) && structure.sex != Sex::Female) regions.push_back(&structure);
    if (regions.empty()) return;
    Mesh skin = SkinAround(ContentsOf(body, Sex::Female));
    PaintLips(body, Sex::Female, regions[0]->color, skin, SkinFit.offset);
    OpenEyes(body, Sex::Female, skin);
    CutInto(skin, regions);
    LayOnto(body, regions, Sex::Female);
}

void FitFemaleSkin(BodyModel& body, const FemaleSkin& hers) {
    // Her regions are copies of the shared ones, named as they are; his keep the shapes just made for him. So are
    // her eyebrows and the like, which are laid onto her skin as his are onto his.
    // His hair of the head and pubic hair grow as a man's do, and the sources have none for her: she has only his
    // eyebrows, thinned.
    std::vector<Structure> copies;
    for (Structure& structure : body.Structures()) {
        if (!IsSkinRegion(structure) && !LiesOnTheSkin(structure)) continue;
        if (structure.sex != Sex::Both) continue;
        structure.sex = Sex::Male;
        if (structure.name == "Hair of head" || structure.name == "Pubic hair") continue;
        Structure& copy = copies.emplace_back(structure);
        if (structure.name == "Eyebrow") Thin(copy.mesh);
        copy.name = structure.name + " (female)";
        copy.namedAs = structure.name;
        copy.sex = Sex::Female;
    }
    for (Structure& copy : copies) body.Add(std::move(copy));

    // Her own surface, laid on his frame and swollen smoothly wherever his structures stand out of it, but for his
    // hands, which take the place of hers.
    Mesh his;
    for (const Structure* region : SkinRegions(body, Sex::Male)) his.Append(region->mesh);
    const auto hisFace = HisFace(body, his);
    Mesh laid = LaidOnHim(CentredOnHim(hers, his), his, hisFace);
    // The fat under her skin hides his superficial veins: it swells wide and low over them, not in ridges. Over his
    // lips, nose and eyelids it stays close, as the skin of a face does.
    const auto isFace = [&](Vec3 position) {
        if (!hisFace) return false;
        const Vec3 eye = hisFace->eyes[0];
        return position.y > hisFace->chin.y - FaceDepth && position.y < eye.y + FaceDepth &&
               position.z > eye.z - FaceDepth;
    };
    Mesh outside, veins, head, face;
    for (const Structure& structure : body.Structures())
        if (IsCovered(structure, Sex::Male))
            for (const Vec3 position : structure.mesh.positions)
                if (!IsHisHand(position + Vec3(0, WristBlend, 0)))
                    (isFace(position)                            ? face
                     : position.y > HisChin                      ? head
                     : structure.systems[0] == SystemType::Veins ? veins
                                                                 : outside)
                        .positions.push_back(position);
    Mesh* const covers[] = {&laid};
    for (const auto& [content, spread, carrying] : {std::tuple{&outside, Spread, Carrying},
                                                    {&veins, VeinSpread, Carrying},
                                                    {&head, Spread, 0},
                                                    {&face, FaceSpread, 0}}) {
        const Mesh* const contents[] = {content};
        Enclose(covers, contents, HerReach, spread, carrying);
    }
    SmoothLegs(laid, hers.places);
    OntoHisWrists(laid, hers.places, his);
    Mesh skin = WithHisHands(Unfolded(laid, hers.places, his), his);
    // What taking her surface back has let out again, by a little.
    Mesh* const joined[] = {&skin};
    Enclose(joined, ContentsOf(body, Sex::Male), SmoothedAway);
    const auto regions = SkinRegions(body, Sex::Female);
    if (regions.empty()) return;
    // Her eyes now lie where his do, and open as his.
    PaintLips(body, Sex::Male, regions[0]->color, skin, OverHisLips, true);
    OpenEyes(body, Sex::Male, skin);
    CutInto(skin, regions);
    LayOnto(body, regions, Sex::Male);
    PlaceGlands(body);
}

} // namespace Content

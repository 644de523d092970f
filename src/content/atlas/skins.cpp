#include "content/atlas/skins.h"

#include "content/atlas/enclose.h"
#include "content/surfaces/wrap.h"

#include <fmt/format.h>
#include <glm/gtx/hash.hpp>
#include <glm/gtx/norm.hpp>
#include <glm/gtx/transform.hpp>

#include <algorithm>
#include <unordered_map>

namespace Content {
namespace {

/// Skin is some millimetres thick, and fills the narrow gaps between the muscles. Fat under it hides the ridges of
/// the veins, which is what the smoothing stands for; where it takes too much, the skin is swollen again.
constexpr WrapFit SkinFit{.cell = 0.0025f, .offset = 0.004f, .fill = 0.008f, .smoothing = 20};
constexpr float SmoothedAway = 0.008f;
/// How far hair may be lifted so that it lies on the skin, and how far above the skin it then lies.
constexpr float OntoTheSkin = 0.02f, Clearance = 0.0015f;
/// Around the middle of a cornea, the skin is open as far as the eyelids part.
constexpr Vec3 EyeOpening{0.014f, 0.0065f, 0.012f};

/// Points sorted into cubes, for finding the nearest one.
class PointIndex {
public:
    explicit PointIndex(float bin) : _bin(bin) {}

    void Add(Vec3 point, std::size_t id) { _bins[BinOf(point)].emplace_back(point, id); }

    /// The id of the point nearest `position`, and its distance, if one lies within `reach`.
    std::optional<std::pair<std::size_t, float>> Nearest(Vec3 position, float reach) const {
        std::optional<std::pair<std::size_t, float>> best;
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

/// What the skin of the sex other than `other` covers.
std::vector<const Mesh*> ContentsOf(const BodyModel& body, Sex other) {
    std::vector<const Mesh*> contents;
    for (const Structure& structure : body.Structures())
        if (!structure.mesh.Empty() && structure.location != LocationType::None && structure.sex != other &&
            (structure.systems[0] != SystemType::Integumentary || IsLip(structure)))
            contents.push_back(&structure.mesh);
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
        if (structure.sex == other || structure.systems[0] != SystemType::Integumentary || IsSkinRegion(structure) ||
            IsLip(structure) || structure.location == LocationType::None || structure.mesh.Empty())
            continue;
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

/// Gives the skin the colour of the lips where it covers them, and its own colour elsewhere.
void PaintLips(const BodyModel& body, Sex other, Color skinColour, Mesh& skin) {
    constexpr float Edge = 0.003f;
    PointIndex lips(0.005f);
    Color lipColour = skinColour;
    for (const Structure& structure : body.Structures()) {
        if (!IsLip(structure) || structure.sex == other) continue;
        lipColour = structure.color;
        for (const Vec3 position : structure.mesh.positions) lips.Add(position, 0);
    }
    skin.colors.assign(skin.positions.size(), skinColour);
    for (std::size_t i = 0; i < skin.positions.size(); ++i)
        if (const auto nearest = lips.Nearest(skin.positions[i], SkinFit.offset + Edge))
            skin.colors[i] = Engine::Lerp(lipColour, skinColour,
                                          glm::smoothstep(SkinFit.offset, SkinFit.offset + Edge, nearest->second));
}

/// Takes the skin away in front of the eyes.
void OpenEyes(const BodyModel& body, Sex other, Mesh& skin) {
    std::vector<Vec3> corneas;
    for (const Structure& structure : body.Structures())
        if (structure.sex != other && structure.name.ends_with("cornea") && !structure.mesh.Empty())
            corneas.push_back(structure.mesh.GetBounds().Center());
    std::erase_if(skin.triangles, [&](const Mesh::Triangle& triangle) {
        const Vec3 center = skin.Center(triangle);
        return std::ranges::any_of(corneas, [&](Vec3 cornea) {
            const Vec3 away = (center - cornea) / EyeOpening;
            return center.z > cornea.z - EyeOpening.z && glm::length2(Vec3(away.x, away.y, 0)) < 1;
        });
    });
    skin.Weld();
}

/// Gives each region the triangles of `whole` that lie nearest its old surface.
void CutInto(const Mesh& whole, std::span<Structure* const> regions) {
    PointIndex index(0.02f);
    for (std::size_t region = 0; region < regions.size(); ++region)
        for (const Vec3 position : regions[region]->mesh.positions) index.Add(position, region);

    std::vector<Mesh> pieces(regions.size());
    for (const auto& triangle : whole.triangles) {
        const auto nearest = index.Nearest(whole.Center(triangle), 1);
        pieces[nearest ? nearest->first : 0].triangles.push_back(triangle);
    }
    for (std::size_t region = 0; region < regions.size(); ++region) {
        pieces[region].positions = whole.positions;
        pieces[region].colors = whole.colors;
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

} // namespace

void FitMaleSkin(BodyModel& body) {
    std::vector<Structure*> regions;
    for (Structure& structure : body.Structures())
        if (IsSkinRegion(structure) && structure.sex != Sex::Female) regions.push_back(&structure);
    if (regions.empty()) return;
    Mesh skin = SkinAround(ContentsOf(body, Sex::Female));
    PaintLips(body, Sex::Female, regions[0]->color, skin);
    OpenEyes(body, Sex::Female, skin);
    CutInto(skin, regions);
    LayOnto(body, regions, Sex::Female);
}

void FitFemaleSkin(BodyModel& body, const Mesh& hers, const std::function<bool(Vec3)>& keeps) {
    // Her regions are copies of the shared ones, named as they are; his keep the shapes just made for him.
    std::vector<Structure> copies;
    for (Structure& structure : body.Structures()) {
        if (!IsSkinRegion(structure) || structure.sex != Sex::Both) continue;
        structure.sex = Sex::Male;
        Structure& copy = copies.emplace_back(structure);
        copy.name = structure.name + " (female)";
        copy.namedAs = structure.name;
        copy.sex = Sex::Female;
    }
    for (Structure& copy : copies) body.Add(std::move(copy));

    // His wrap stands off his muscles; hers, lifted as far, wins wherever the two nearly agree.
    Mesh lifted = hers;
    const auto normals = lifted.Normals();
    for (std::size_t i = 0; i < lifted.positions.size(); ++i) lifted.positions[i] += normals[i] * SkinFit.offset;
    Mesh skin = SkinAround(ContentsOf(body, Sex::Male), WrapSolid{&lifted, keeps});
    const auto regions = SkinRegions(body, Sex::Female);
    if (regions.empty()) return;
    PaintLips(body, Sex::Male, regions[0]->color, skin);
    OpenEyes(body, Sex::Male, skin);
    CutInto(skin, regions);
    LayOnto(body, regions, Sex::Male);
    PlaceGlands(body);
}

} // namespace Content

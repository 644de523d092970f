#include "content/atlas/female_organs.h"

#include "content/pack/model_file.h"
#include "engine/core/log.h"

#include <glm/gtx/norm.hpp>
#include <glm/gtx/transform.hpp>

#include <algorithm>

namespace Content {
namespace {

/// The body keeps its male bladder, which lies further back than hers did.
const Vec3 ClearOfTheBladder{0, 0.002f, -0.018f};

struct Organ {
    std::string name, file;
    std::vector<std::string_view> nodes; ///< Words in the names of the nodes to take.
};

const Organ Pelvis{"Pelvis", "VH_F_Pelvis.glb", {"compact_bone", "sacrum"}};
/// Each takes the place of the male bone that it is named as.
const Organ PelvicBones[] = {
    {"Left hip bone", "VH_F_Pelvis.glb", {"compact_bone_L"}},
    {"Right hip bone", "VH_F_Pelvis.glb", {"compact_bone_R"}},
    {"Sacrum", "VH_F_Pelvis.glb", {"sacrum"}},
    {"Coccyx", "VH_F_Pelvis.glb", {"coccyx"}},
};
const Organ Skin{"Skin", "VH_F_Skin.glb", {"skin"}};
const Organ Organs[] = {
    {"Uterus", "VH_F_Uterus.glb", {"of_uterus", "cornua", "uterine_segment"}},
    {"Cervix of uterus", "VH_F_Uterus.glb", {"cervi"}},
    {"Vagina", "VH_F_Vagina.glb", {"vagina"}},
    {"Left ovary", "VH_F_Ovary_L.glb", {"ovary"}},
    {"Right ovary", "VH_F_Ovary_R.glb", {"ovary"}},
    {"Left uterine tube", "VH_F_Fallopian_Tube_L.glb", {"tube"}},
    {"Right uterine tube", "VH_F_Fallopian_Tube_R.glb", {"tube"}},
};

/// Empty if the file cannot be used.
Mesh ReadOrgan(const Engine::Path& folder, const Organ& organ) {
    Mesh mesh;
    try {
        for (const auto& node : ModelFile::Read(folder / organ.file).nodes) {
            const auto isNamed = [&](std::string_view word) { return node.name.find(word) != std::string::npos; };
            if (node.surface && std::ranges::any_of(organ.nodes, isNamed))
                mesh.Append({node.surface->positions, node.surface->levels[0].triangles});
        }
    } catch (const Engine::FileError& error) {
        Engine::Log::Warning("Skipping {}", error.what());
    }
    mesh.Weld();
    return mesh;
}

std::vector<Vec3> Samples(const Mesh& mesh) {
    constexpr std::size_t count = 1200;
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < mesh.positions.size(); i += mesh.positions.size() / count + 1)
        points.push_back(mesh.positions[i]);
    return points;
}

std::size_t Nearest(const std::vector<Vec3>& points, Vec3 to) {
    return std::ranges::min_element(points, {}, [to](Vec3 point) { return glm::distance2(point, to); }) -
           points.begin();
}

/// The affine map that best lays one surface on the other: first box on box, then by iterated closest points.
/// Pairs are formed both ways, which keeps the map from shrinking the surface.
Mat4 Fit(const Mesh& from, const Mesh& to) {
    const Bounds fromBounds = from.GetBounds(), toBounds = to.GetBounds();
    Mat4 map = glm::translate(toBounds.Center()) * glm::scale(toBounds.Size() / fromBounds.Size()) *
               glm::translate(-fromBounds.Center());
    const auto sources = Samples(from), targets = Samples(to);
    for (int round = 0; round < 20; ++round) {
        std::vector<Vec3> moved;
        for (const Vec3 source : sources) moved.push_back(map * Engine::Vec4(source, 1));
        glm::dmat4 targetsBySources(0), sourcesBySources(0);
        const auto pair = [&](Vec3 source, Vec3 target) {
            targetsBySources += glm::outerProduct(glm::dvec4(target, 1), glm::dvec4(source, 1));
            sourcesBySources += glm::outerProduct(glm::dvec4(source, 1), glm::dvec4(source, 1));
        };
        for (std::size_t i = 0; i < sources.size(); ++i) pair(sources[i], targets[Nearest(targets, moved[i])]);
        for (const Vec3 target : targets) pair(sources[Nearest(moved, target)], target);
        map = Mat4(targetsBySources * glm::inverse(sourcesBySources));
    }
    return map;
}

} // namespace

std::optional<FemaleFit> AddFemaleOrgans(BodyModel& body, const Engine::Path& folder) {
    if (!exists(folder / Pelvis.file)) return std::nullopt;
    Mesh ours;
    for (const char* bone : {"Left hip bone", "Right hip bone", "Sacrum"})
        if (const Structure* structure = body.Find(bone)) ours.Append(structure->mesh);
    const Mesh hers = ReadOrgan(folder, Pelvis);
    if (ours.Empty() || hers.Empty()) return std::nullopt;

    const Mat4 map = Fit(hers, ours);
    if (!(glm::determinant(map) > 0)) {
        Engine::Log::Warning("Skipping the female organs: their pelvis does not fit the body's");
        return std::nullopt;
    }
    for (const Organ& organ : Organs) {
        Mesh mesh = ReadOrgan(folder, organ);
        if (mesh.Empty() || body.Find(organ.name)) continue;
        mesh.Transform(glm::translate(ClearOfTheBladder) * map);
        body.Add(
            {.name = organ.name, .systems = {SystemType::Reproductive}, .sex = Sex::Female, .mesh = std::move(mesh)});
    }
    return FemaleFit{map};
}

void AddFemalePelvis(BodyModel& body, const Engine::Path& folder, const FemaleFit& fit) {
    for (const Organ& bone : PelvicBones) {
        Structure* his = body.Find(bone.name);
        Mesh mesh = ReadOrgan(folder, bone);
        if (!his || his->sex == Sex::Female || mesh.Empty()) continue;
        mesh.Transform(fit.map);
        his->sex = Sex::Male;
        Structure hers = *his;
        hers.name = bone.name + " (female)";
        hers.namedAs = bone.name;
        hers.sex = Sex::Female;
        hers.schematic = false;
        hers.mesh = std::move(mesh);
        hers.subparts.clear();
        body.Add(std::move(hers));
    }
}

std::optional<FemaleSkin> ReadFemaleSkin(const Engine::Path& folder, const FemaleFit& fit) {
    if (!exists(folder / Skin.file)) return std::nullopt;
    Mesh mesh = ReadOrgan(folder, Skin);
    if (mesh.Empty()) return std::nullopt;
    // Her arms hang away from her sides; below the armpits, the inside of her arm is further out the lower it is.
    const Mat4 toHers = glm::inverse(fit.map);
    const auto keeps = [toHers](Vec3 position) {
        const Vec3 hers = toHers * Engine::Vec4(position, 1);
        constexpr float armpit = 0.28f, neck = 0.45f, thighs = -0.25f;
        const float width = 0.165f + 0.45f * std::max(0.f, armpit - hers.y);
        return hers.y > thighs && hers.y < neck && std::abs(hers.x) < width;
    };
    mesh.Transform(fit.map);
    return FemaleSkin{std::move(mesh), keeps};
}

} // namespace Content

#include "content/atlas/female_organs.h"

#include "content/pack/model_file.h"
#include "content/surfaces/affine_fit.h"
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

/// Her landmarks, in her file's frame: heights, and how far out her arms hang. Her arms hang away from her sides, so
/// below the armpits the inside of her arm is further out the lower it is.
constexpr float Chin = 0.64f, Shoulders = 0.565f, Armpits = 0.34f, Wrists = 0.11f, Crotch = -0.12f, Thighs = -0.26f,
                Ankles = -0.713f;
/// Her head is laid otherwise than her trunk, and the whole of her neck takes up the difference, from below the base
/// of her neck to just under her chin: a narrower band leaves a ledge under her jaw.
constexpr float NeckBlend = 0.02f;
/// Her face, in her file's frame, measured as her landmarks are. It is symmetric about a plane this far to her right
/// of her file's middle, not about the middle itself.
constexpr float FaceMiddle = 0.006f;
constexpr FaceFeatures HerFace{
    .eyes = {Vec3(FaceMiddle - 0.024f, 0.76f, 0.032f), Vec3(FaceMiddle + 0.024f, 0.76f, 0.032f)},
    .mouth = {Vec3(FaceMiddle - 0.022f, 0.694f, 0.044f), Vec3(FaceMiddle + 0.022f, 0.694f, 0.044f)},
    .nose = {FaceMiddle, 0.728f, 0.064f},
    .chin = {FaceMiddle, 0.658f, 0.047f}};

float ArmBorder(float height) {
    return 0.165f + 0.45f * std::max(0.f, 0.28f - height);
}

/// Blends are wide enough to carry a change of pose smoothly, and lie where her skin has no features to distort: the
/// neck below the chin, the upper arm below the shoulder, the top of the thigh, the wrist and the ankle.
SkinPlace PlaceOnHer(Vec3 hers) {
    using Fits = SkinPlace::Fits;
    const float side = std::abs(hers.x), height = hers.y;
    SkinPlace place;
    // Out on the shoulders the band starts higher, where they fall away, clear of her arms.
    const float neckBase = glm::mix(Shoulders - NeckBlend, Shoulders + 0.015f, glm::smoothstep(0.07f, 0.12f, side));
    if (height > neckBase && side < ArmBorder(height)) {
        place.part = SkinPart::Head;
        place.share = glm::smoothstep(neckBase, Chin + 0.005f, height);
        if (height > Chin) place.fits = Fits::Part;
    } else if (side > ArmBorder(height) && height > Crotch) {
        place.part = hers.x < 0 ? SkinPart::LeftArm : SkinPart::RightArm;
        place.share = glm::smoothstep(0.f, 0.04f, side - ArmBorder(height)) *
                      (1 - glm::smoothstep(Armpits, Armpits + 0.08f, height));
        place.end = 1 - glm::smoothstep(Wrists - 0.03f, Wrists, height);
        if (place.share == 1 && height > Wrists + 0.01f && height < Armpits - 0.01f) place.fits = Fits::Part;
        if (height < Wrists - 0.03f) place.fits = Fits::End;
    } else if (height < Crotch) {
        place.part = hers.x < 0 ? SkinPart::LeftLeg : SkinPart::RightLeg;
        place.share = (1 - glm::smoothstep(Thighs, Crotch, height)) * glm::smoothstep(0.f, 0.03f, side);
        place.end = 1 - glm::smoothstep(Ankles - 0.02f, Ankles + 0.02f, height);
        if (height < Thighs && height > Ankles + 0.01f) place.fits = Fits::Part;
        if (height < Ankles - 0.01f) place.fits = Fits::End;
    }
    return place;
}

} // namespace

std::optional<FemaleFit> AddFemaleOrgans(BodyModel& body, const Engine::Path& folder) {
    if (!exists(folder / Pelvis.file)) return std::nullopt;
    Mesh ours;
    for (const char* bone : {"Left hip bone", "Right hip bone", "Sacrum"})
        if (const Structure* structure = body.Find(bone)) ours.Append(structure->mesh);
    const Mesh hers = ReadOrgan(folder, Pelvis);
    if (ours.Empty() || hers.Empty()) return std::nullopt;

    const Mat4 map = FitAffine(hers.positions, ours.positions);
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
    const Vec3 middle = BoundsOf(hers.positions).Center();
    const float wide = glm::length(Vec3(map[0])), tall = glm::length(Vec3(map[1]));
    return FemaleFit{map, glm::translate(Vec3(map * Engine::Vec4(middle, 1))) * glm::scale(Vec3(wide, tall, wide)) *
                              glm::translate(-middle)};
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
    FemaleSkin skin{.places = std::vector<SkinPlace>(mesh.positions.size())};
    std::ranges::transform(mesh.positions, skin.places.begin(), PlaceOnHer);
    mesh.Transform(fit.skin);
    skin.mesh = std::move(mesh);
    const auto carry = [&](Vec3 point) { return Vec3(fit.skin * Engine::Vec4(point, 1)); };
    skin.face = {.eyes = {carry(HerFace.eyes[0]), carry(HerFace.eyes[1])},
                 .mouth = {carry(HerFace.mouth[0]), carry(HerFace.mouth[1])},
                 .nose = carry(HerFace.nose),
                 .chin = carry(HerFace.chin)};
    return skin;
}

} // namespace Content

#pragma once

#include "content/model/body_model.h"
#include "engine/core/files.h"

#include <array>
#include <optional>

namespace Content {

/// Her files come from another person, so her pelvis is fitted to the body's and carries the rest along.
struct FemaleFit {
    Mat4 map; ///< From her frame to the body's.
    /// Her skin keeps her own proportions: the map as tall and as wide, upright, and as deep as it is wide, about her
    /// pelvis. Her pelvis is tilted otherwise than his, and the map that lays it on his leans her and flattens her.
    Mat4 skin;
};

/// Adds the female pelvic organs found in `folder`, unclassified, and says how her files are fitted to the body.
/// Whatever cannot be read is reported and left out; nothing is added if her pelvis cannot be.
std::optional<FemaleFit> AddFemaleOrgans(BodyModel& body, const Engine::Path& folder);

/// Puts her pelvis in place of the male hip bones, sacrum and coccyx in the female body, classified as those are and
/// named as they are. Call it once the body is classified and its gaps are filled.
void AddFemalePelvis(BodyModel& body, const Engine::Path& folder, const FemaleFit& fit);

/// The parts of her skin that are laid on the body one by one: her head and limbs stand otherwise than his.
enum class SkinPart { Trunk, Head, LeftArm, RightArm, LeftLeg, RightLeg };

/// Where a point of her skin lies. It moves with its part by `share`, and with the trunk by the rest; and within the
/// part, with its end (a hand or a foot) by `end`. Points well within a part or an end are those that fit it.
struct SkinPlace {
    enum class Fits { Nothing, Part, End };

    SkinPart part = SkinPart::Trunk;
    float share = 0, end = 0;
    Fits fits = Fits::Nothing;
};

/// The features by which one face is laid on another, each pair at lesser x first: the middles of the eyes, the tip of
/// the nose, the corners of the mouth and the front of the chin.
struct FaceFeatures {
    std::array<Vec3, 2> eyes, mouth;
    Vec3 nose{0}, chin{0};

    std::array<Vec3, 6> Points() const { return {eyes[0], eyes[1], nose, mouth[0], mouth[1], chin}; }
};

/// Her skin in the body's frame, as her pelvis carries it, with the place of each of its vertices, and her face.
struct FemaleSkin {
    Mesh mesh;
    std::vector<SkinPlace> places;
    FaceFeatures face; ///< On her skin: the eyes on her closed lids.
};
std::optional<FemaleSkin> ReadFemaleSkin(const Engine::Path& folder, const FemaleFit& fit);

} // namespace Content

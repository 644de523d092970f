#pragma once

#include "content/model/body_model.h"
#include "engine/core/files.h"

#include <functional>
#include <optional>

namespace Content {

/// Her files come from another person, so her pelvis is fitted to the body's and carries the rest along.
struct FemaleFit {
    Mat4 map; ///< From her frame to the body's.
};

/// Adds the female pelvic organs found in `folder`, unclassified, and says how her files are fitted to the body.
/// Whatever cannot be read is reported and left out; nothing is added if her pelvis cannot be.
std::optional<FemaleFit> AddFemaleOrgans(BodyModel& body, const Engine::Path& folder);

/// Puts her pelvis in place of the male hip bones, sacrum and coccyx in the female body, classified as those are and
/// named as they are. Call it once the body is classified and its gaps are filled.
void AddFemalePelvis(BodyModel& body, const Engine::Path& folder, const FemaleFit& fit);

/// Her skin in the body's frame, if it can be read, and where it is hers in the female body: from the neck to the
/// thighs, and not the arms, which she holds otherwise.
struct FemaleSkin {
    Mesh mesh;
    std::function<bool(Vec3)> keeps;
};
std::optional<FemaleSkin> ReadFemaleSkin(const Engine::Path& folder, const FemaleFit& fit);

} // namespace Content

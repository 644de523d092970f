#include "content/animations/landmark.h"

namespace Content {
namespace {

/// Least squares on |p|² = 2 c·p + k, which is linear in the centre c. `near` keeps the sums well conditioned.
Vec3 SphereCentre(const std::vector<Vec3>& points, Vec3 near) {
    glm::dmat4 products(0);
    glm::dvec4 sums(0);
    for (const Vec3 point : points) {
        const glm::dvec3 offset = point - near;
        const glm::dvec4 row(offset * 2.0, 1);
        products += glm::outerProduct(row, row);
        sums += row * glm::dot(offset, offset);
    }
    const Vec3 centre = near + Vec3(glm::inverse(products) * sums);
    return Engine::IsFinite(centre) ? centre : near;
}

} // namespace

std::optional<Vec3> Landmark::Locate(const Mesh& bone) const {
    const BoneRegion fitted(region, bone);
    const std::vector<Vec3> normals = bone.Normals();
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < normals.size(); ++i)
        if (fitted.Contains(bone.positions[i], normals[i])) points.push_back(bone.positions[i]);
    if (points.empty()) return std::nullopt;

    const Vec3 centre = BoundsOf(points).Center();
    return isBall ? SphereCentre(points, centre) : centre;
}

} // namespace Content

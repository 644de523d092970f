#pragma once

#include "content/model/mesh.h"

#include <functional>
#include <optional>
#include <span>

namespace Content {

/// How closely a wrap follows what it covers, in metres.
struct WrapFit {
    float cell = 0.0025f;  ///< The grid that it is traced on.
    float offset = 0.004f; ///< How far it stays out from every surface.
    float fill = 0.008f;   ///< Gaps and hollows narrower than twice this are bridged, as skin bridges them.
    int smoothing = 3;     ///< Rounds of smoothing, which take out the grid's steps and then ever wider ripples.
};

/// A closed surface whose inside is wrapped too, where `keeps` says so, or all of it without `keeps`.
struct WrapSolid {
    const Mesh* mesh = nullptr;
    std::function<bool(Vec3)> keeps;
};

/// A closed, smooth surface around everything in `contents`, such as a skin made for the bones and muscles that it
/// covers: nothing of them pokes through it unless it is smoothed so much that the ripples it takes out are deeper
/// than its offset. Its triangles face outward.
Mesh Wrap(std::span<const Mesh* const> contents, const WrapFit& fit, const std::optional<WrapSolid>& solid = {});

/// Taubin's smoothing, which takes out ripples as fine as a few of the mesh's edges without shrinking the whole.
void Smooth(Mesh& mesh, int rounds);

} // namespace Content

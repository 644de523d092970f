#pragma once

#include "content/shapes/sweeps.h"

/// The fine branches of vessels, nerves and airways, which are grown rather than written out.
namespace Content {

/// `count` short side branches, spread along the trunk and leaning the way it runs.
std::vector<SweepPath> Twigs(const SweepPath& trunk, int count, float length);

/// A tree that forks from `root` until it has `ends` tips, spread evenly through the territory.
std::vector<SweepPath> Tree(const Knot& root, const Ellipsoid& territory, int ends);

} // namespace Content

#pragma once

#include <cstdint>

namespace Engine {

class Node;

/// Ticks whenever any node of that node's world gains or loses a parent, a child or a component, so that what has been
/// found by looking up or down the tree can be kept until it does.
std::uint64_t TreeClock(const Node& node);

} // namespace Engine

#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

/// What kind of thing a node is to rays, triggers and cameras. A child starts in its parent's layer.
enum class Layer : std::uint8_t {
    Default,
    IgnoreRaycast,
    Ui,
    IgnoreTouch, ///< Pointed at, but not touched.
    Copies,      ///< The ghosts that mark where things came from.
    NavMesh,     ///< Ground to stand on.
    FadeCamera,  ///< Walls that darken the view of a head inside them.
    Touch,       ///< The volumes with which hands touch.
    Head,
    Preview, ///< Seen only by cameras that draw into a texture.
    Docked,  ///< Held before the eyes: drawn over the world, and met by rays before it.
};

class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : _bits(1u << unsigned(layer)) {}
    constexpr LayerMask(std::initializer_list<Layer> layers) {
        for (const Layer layer : layers) _bits |= LayerMask(layer)._bits;
    }
    static constexpr LayerMask All() { return ~LayerMask(); }

    constexpr bool Contains(Layer layer) const { return _bits & LayerMask(layer)._bits; }
    constexpr std::uint32_t Bits() const { return _bits; }
    constexpr LayerMask operator~() const { return FromBits(~_bits); }
    constexpr LayerMask operator|(LayerMask other) const { return FromBits(_bits | other._bits); }
    constexpr LayerMask operator&(LayerMask other) const { return FromBits(_bits & other._bits); }
    bool operator==(const LayerMask&) const = default;

private:
    static constexpr LayerMask FromBits(std::uint32_t bits) {
        LayerMask mask;
        mask._bits = bits;
        return mask;
    }

    std::uint32_t _bits = 0;
};

} // namespace Engine

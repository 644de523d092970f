#pragma once

#include "engine/scene/layer.h"

#include <array>
#include <optional>
#include <string_view>

namespace Engine {

/// The layers by the names that content gives them, in their order. The player's head, where the camera sits, is
/// "Camera".
inline constexpr std::array<std::string_view, 10> LayerNames{
    "Default", "IgnoreRaycast", "UI", "IgnoreTouch", "Copies", "NavMesh", "FadeCamera", "Touch", "Camera", "Preview"};
static_assert(LayerNames.size() == std::size_t(Layer::Preview) + 1);

/// The layer of that name, or nothing.
constexpr std::optional<Layer> LayerNamed(std::string_view name) {
    for (std::size_t index = 0; index < LayerNames.size(); ++index)
        if (LayerNames[index] == name) return Layer(index);
    return std::nullopt;
}
constexpr std::string_view NameOf(Layer layer) {
    return LayerNames.at(std::size_t(layer));
}

} // namespace Engine

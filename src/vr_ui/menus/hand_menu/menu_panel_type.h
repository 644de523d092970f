#pragma once

#include <cstdint>

/// The kinds of panel on the hand menu, as a set of flags.
enum class MenuPanelType : std::int32_t { None = 0, Systems = 1, Tools = 2, Rotate = 4, Teacher = 8, All = -1 };

constexpr MenuPanelType operator|(MenuPanelType one, MenuPanelType other) {
    return MenuPanelType(std::int32_t(one) | std::int32_t(other));
}
constexpr MenuPanelType operator&(MenuPanelType one, MenuPanelType other) {
    return MenuPanelType(std::int32_t(one) & std::int32_t(other));
}
constexpr MenuPanelType operator~(MenuPanelType flags) {
    return MenuPanelType(~std::int32_t(flags));
}

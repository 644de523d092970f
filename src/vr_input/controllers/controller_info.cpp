/*
 * Turns the numbers of classes, hands and models into names, and tells whether a number is one of
 * them at all.
 */
#include "vr_input/controllers/controller_info.h"

#include <array>

namespace {

#define OSMIRA_CONTROLLER_NAME(name, made, hook) #name,
constexpr std::array ControllerNames{OSMIRA_CONTROLLER_CLASSES(OSMIRA_CONTROLLER_NAME)};
#undef OSMIRA_CONTROLLER_NAME

// In the order of `ControllerHandedness`, whose number is the index.
constexpr std::array HandNames{"Left", "Right", "None"};

} // namespace

std::string_view NameOf(SupportedControllers type) {
    return IsKnown(type) ? ControllerNames[std::size_t(type)] : "Unknown";
}

std::string_view NameOf(ControllerHandedness handedness) {
    return IsKnown(handedness) ? HandNames[std::size_t(handedness)] : "Unknown";
}

bool IsKnown(SupportedControllers type) {
    // One comparison covers both ends: -1 becomes the largest `size_t`, which is not below the
    // size.
    return std::size_t(type) < ControllerNames.size();
}

bool IsKnown(ControllerHandedness handedness) {
    return std::size_t(handedness) < HandNames.size();
}

bool IsKnown(ControllerModels model) {
    return model >= ControllerModels{} && model < ControllerModels::Count;
}

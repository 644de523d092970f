/*
 * Derives the shape and physical size of the screen from its pixel size and density, reading both
 * afresh at each call.
 */
#include "foundation/services/device_type_identifier.h"

#include "engine/devices/input.h"
#include "engine/devices/system_info.h"
#include "engine/engine.h"

using namespace Engine;

namespace DeviceTypeIdentifier {
namespace {

Vec2 ScreenSize() {
    return Service<Input>().ScreenSize();
}

} // namespace

float GetAspectRatio() {
    const Vec2 size = ScreenSize();
    return std::max(size.x, size.y) / std::min(size.x, size.y);
}

bool IsDeviceATablet() {
    // The diagonal in pixels over the dots per inch: 2560 by 1600 at 300 dpi is about 3019 / 300 =
    // 10.1 inches, with a ratio of 1.6, hence a tablet.
    const float diagonalInches = glm::length(ScreenSize()) / Service<SystemInfo>().ScreenDpi();
    return diagonalInches > 6.5f && GetAspectRatio() < 2;
}

bool IsScreenHorizontal() {
    return ScreenSize().x >= ScreenSize().y;
}

void SetDeviceOrientation(bool isTablet) {
    Service<SystemInfo>().RequestOrientation(isTablet ? ScreenOrientation::Landscape : ScreenOrientation::Portrait);
}

} // namespace DeviceTypeIdentifier

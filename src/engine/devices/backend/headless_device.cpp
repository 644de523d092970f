#include "engine/devices/backend/headless_device.h"

#include "engine/devices/input.h"

#include <epoxy/gl.h>

namespace Engine {

void HeadlessDevice::Poll(Input& input, XrState&) {
    input.SetScreenSize(_framebuffer.Size());
}

void HeadlessDevice::Present(const Painter& paint) {
    paint(std::array{DeviceView{.framebuffer = _framebuffer.Name(), .size = _framebuffer.Size(), .ownPicture = true}});
    glFinish(); // With no swap to wait for, frames would pile up in the driver.
}

} // namespace Engine

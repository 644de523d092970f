#pragma once

#include "engine/devices/device.h"
#include "engine/render/backend/framebuffer.h"
#include "engine/render/headless_context.h"

namespace Engine {

/// A screen without a display: it draws into memory, and has no input but what a script posts.
class HeadlessDevice final : public Device {
public:
    explicit HeadlessDevice(glm::ivec2 size) : _framebuffer(size) {}

    void Poll(Input& input, XrState& xr) override;
    void Present(const Painter& paint) override;

private:
    HeadlessContext _context;
    Backend::Framebuffer _framebuffer;
};

} // namespace Engine

/*
 * Renders the picture camera at the configured resolution and writes the result as a PNG named by
 * size and local time. The shot and the field of view change look up their camera in the same way,
 * so a change made first shows in the next picture as long as the lookup finds the same camera.
 */
#include "foundation/diagnostics/capture_screen_shot.h"

#include "engine/assets/png.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

#include <fmt/chrono.h>

using namespace Engine;

namespace Utils {
namespace {

Camera& PictureCamera() {
    const auto player = Find<IFovCameraSource>();
    return *(player && player->FovCamera() ? player->FovCamera() : Camera::Main());
}

} // namespace

Path CaptureScreenShot::TakeShot() const {
    const Path file = ScreenShotName(_resolution.x, _resolution.y);
    WritePng(file, Service<Graphics>().Capture(PictureCamera(), _resolution));
    Log::Info("Took screenshot to: {0}", file.string());
    return file;
}

void CaptureScreenShot::SetFov(float value) const {
    Camera& camera = PictureCamera();
    camera.SetFieldOfView(camera.FieldOfView() + value);
}

Path CaptureScreenShot::ScreenShotName(int width, int height) {
    const std::tm now = fmt::localtime(std::chrono::system_clock::to_time_t(Time::Wall()));
    // The stamp counts whole seconds, so two shots of one size within a second format alike and
    // rely on `NextFreePath` to differ.
    return NextFreePath(World::Current().DataFolder() / "data" /
                        fmt::format("screen_{}x{}_{:%Y-%m-%d_%H-%M-%S}.png", width, height, now));
}

} // namespace Utils

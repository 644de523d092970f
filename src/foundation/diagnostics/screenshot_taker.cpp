/*
 * Picks a device name from the shape of the window and writes the main camera's view to that
 * device's folder as a numbered PNG. All the calls end in the overload that takes a device, which
 * creates the folder when needed.
 */
#include "foundation/diagnostics/screenshot_taker.h"

#include "engine/assets/png.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

using namespace Engine;

Path ScreenshotTaker::TakeScreenshot() const {
    const Vec2 size = Service<Graphics>().ScreenSize();
    // Longer side over shorter, so orientation does not matter: 1920x1080 and 1080x1920 both give
    // about 1.78, which is below 2 and files under "iPhone55".
    const float aspect = std::max(size.x, size.y) / std::min(size.x, size.y);
    Log::Info("{} ({}, {})", aspect, size.x, size.y);
    return aspect < 1.5f ? TakeIpadScreenshot() : aspect < 2 ? TakeOldIphoneScreenshots() : TakeNewIphoneScreenshots();
}

Path ScreenshotTaker::TakeScreenshot(const std::string& device) const {
    const Path folder = World::Current().DataFolder() / _folder / device;
    if (create_directories(folder)) Log::Info("Path not found. Has been created");

    // Starts one past the number of entries: with three files the first try is 4. The loop moves
    // on if that number is taken, as it can be after deletions.
    auto number = std::distance(std::filesystem::directory_iterator(folder), {});
    Path file;
    do file = folder / fmt::format("{}_{}.png", device, ++number);
    while (exists(file));

    Graphics& graphics = Service<Graphics>();
    WritePng(file, graphics.Capture(*Camera::Main(), graphics.ScreenSize() * 2));
    return file;
}

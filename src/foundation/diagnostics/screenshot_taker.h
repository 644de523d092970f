#pragma once

#include "engine/core/files.h"
#include "engine/scene/node.h"

/// Makes pictures for an app store: the main camera's view at twice the window's size, filed by kind of device.
class ScreenshotTaker final : public Engine::Component {
public:
    /// `folder` lies in the user's data folder.
    explicit ScreenshotTaker(Engine::Path folder = "Screenshots/iOS") : _folder(std::move(folder)) {}

    /// For the device whose shape is nearest to the window's. Each gives the file.
    Engine::Path TakeScreenshot() const;
    Engine::Path TakeIpadScreenshot() const { return TakeScreenshot("iPad129"); }
    Engine::Path TakeOldIphoneScreenshots() const { return TakeScreenshot("iPhone55"); }
    Engine::Path TakeNewIphoneScreenshots() const { return TakeScreenshot("iPhone65"); }
    /// With the next free number in the device's folder.
    Engine::Path TakeScreenshot(const std::string& device) const;

private:
    Engine::Path _folder;
};

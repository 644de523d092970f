#pragma once

#include "engine/engine.h"

/// Makes pictures for an app store: the main camera's view at twice the window's size, filed by kind of device.
class ScreenshotTaker final : public Component {
public:
    /// `folder` lies in the user's data folder.
    explicit ScreenshotTaker(Path folder = "Screenshots/iOS") : _folder(std::move(folder)) {}

    /// For the device whose shape is nearest to the window's. Each gives the file.
    Path TakeScreenshot() const;
    Path TakeIpadScreenshot() const { return TakeScreenshot("iPad129"); }
    Path TakeOldIphoneScreenshots() const { return TakeScreenshot("iPhone55"); }
    Path TakeNewIphoneScreenshots() const { return TakeScreenshot("iPhone65"); }
    /// With the next free number in the device's folder.
    Path TakeScreenshot(const std::string& device) const;

private:
    Path _folder;
};

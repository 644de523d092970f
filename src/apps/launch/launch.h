#pragma once

#include "engine/app/application.h"
#include "engine/devices/system_info.h"

/// How `osmira` and `osmira-drive` both get from their options to the running product.
namespace Launch {

/// Which product starts: the headset's, or the phone's or tablet's in a window of that shape.
enum class Edition { Headset, Phone, Tablet };

/// The screen that a phone or tablet edition is shown as.
struct DeviceProfile {
    glm::ivec2 screen; ///< In the device's own pixels.
    float dpi;
    Engine::ScreenOrientation orientation;
    /// The window shows the screen at this scale, unless --size says otherwise.
    float shownScale;
};
DeviceProfile ProfileOf(Edition edition);

struct Options {
    Engine::Device::Setup device;
    bool sizeGiven = false;
    Edition edition = Edition::Headset;
    std::optional<float> dpi;  ///< Of the edition's screen; by default its profile's.
    std::optional<int> memory; ///< In megabytes; by default the machine's.
    Engine::Path dataFolder;   ///< If empty, the user's own.
    Engine::Path content;      ///< If empty, the atlas pack, or else the built-in one.
    std::string scene;         ///< If empty, the product's first.
    bool development = false;
    bool augmentedReality = true;
    bool locations = false;            ///< Shows the body one region at a time.
    bool observer = false;             ///< Watches rooms, and starts at their list.
    std::optional<std::uint32_t> seed; ///< Of the draws of chance; by default a fresh one each run.
    /// Runs before the product starts, so that a test or a benchmark can register a scene of its own.
    std::function<void(Engine::World&)> prepare;
};

Engine::Path ContentFolder(const Options& options);

/// The application, with its first scene loaded. Throws with one line that says what to do.
std::unique_ptr<Engine::Application> Start(Options options);

} // namespace Launch

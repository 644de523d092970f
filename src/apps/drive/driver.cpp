/*
 * Runs the application headless on a fixed clock, and fails as soon as it logs an error that was
 * not expected. The application starts on first use, in Application(), which RunFrames goes
 * through, so the functions that run frames need no separate start. Log messages reach Hear, which
 * files errors under a mutex; RunFrames looks at them after every frame and throws. Finish stops
 * the application first, so that errors from quitting count too, and then insists on the expected
 * ones.
 */
#include "apps/drive/driver.h"

#include "apps/drive/words.h"
#include "engine/devices/address_opener.h"
#include "engine/devices/simulated_headset.h"
#include "engine/engine.h"

#include <cstdlib>

using namespace Engine;

namespace Drive {
namespace {

// Rounds to the nearest frame: 0.045 s is 2.25 frames and gives 2, and 0.005 s gives none.
int FramesIn(Seconds time) {
    return int(std::lround(time / Driver::FrameTime));
}

} // namespace

// The class declares the listener after the mutex and the error lists, so these exist before the
// first message can come, and outlive the listener.
Driver::Driver(Launch::Options options)
    : _options(std::move(options)), _listener(std::bind_front(&Driver::Hear, this)) {
    _options.device.headless = true;
    if (_options.device.kind == Device::Kind::Automatic) _options.device.kind = Device::Kind::Window;
    if (!_options.dataFolder.empty()) return;
    std::string name = std::filesystem::temp_directory_path() / "osmira-drive-XXXXXX";
    // mkdtemp writes the real name over the six X's, so from here on name is the folder that was
    // made.
    if (!::mkdtemp(name.data())) throw FileError(name, "cannot be created");
    // Set for a folder made here and not for one that the caller gave, which the destructor
    // therefore leaves alone.
    _options.dataFolder = _temporaryFolder = name;
}

Driver::~Driver() {
    // The application has to be gone before its data folder is removed. The error code keeps a
    // failed removal from throwing out of the destructor.
    Stop();
    std::error_code ignored;
    if (!_temporaryFolder.empty()) std::filesystem::remove_all(_temporaryFolder, ignored);
}

void Driver::SetHeadset(std::string deviceName, HeadsetKind kind) {
    _headset.deviceName = std::move(deviceName);
    _headset.headset = kind;
}

Engine::Application& Driver::Application() {
    if (!_application) {
        // Stored before the first frames run, because RunFrames calls this function again and must
        // find the application running.
        _application = Launch::Start(_options);
        _application->GetWorld().Service<AddressOpener>().SetHandler([this](const std::string& address) {
            Log::Info("The desktop would open {}", address);
            _openedAddresses.push_back(address);
        });
        if (SimulatedHeadset* headset = _application->GetDevice().Simulation()) headset->State() = _headset;
        RunFrames(3); // A headset turns active, and its hands appear.
    }
    return *_application;
}

void Driver::Stop() {
    _application.reset();
}

void Driver::RunFrames(int count) {
    // The application is started even for a count of 0.
    for (Engine::Application& application = Application(); count > 0; --count) {
        _runFrame ? _runFrame(application) : application.Step(FrameTime);
        ThrowLoggedError();
    }
}

void Driver::RunFor(Seconds time) {
    RunFrames(FramesIn(time));
}

void Driver::Animate(Seconds time, const std::function<void(float)>& step) {
    // At least one frame, so that step receives 1 even for a time of 0. A time of 0.1 s makes 5
    // frames, with shares from 0.2 to 1.
    const int frames = std::max(1, FramesIn(time));
    for (int frame = 1; frame <= frames; ++frame) {
        step(float(frame) / float(frames));
        RunFrames();
    }
}

bool Driver::RunUntil(const std::function<bool()>& condition, Seconds timeout) {
    // A timeout of 0.04 s allows two frames and three tests: one before, one between and one after
    // them.
    for (int left = FramesIn(timeout); !condition(); --left) {
        if (left <= 0) return false;
        RunFrames();
    }
    return true;
}

void Driver::ExpectError(std::string text) {
    const std::scoped_lock lock(_logMutex);
    // Expecting the same text again resets it, so it has to be logged once more before Finish is
    // content.
    _expectedErrors[std::move(text)] = false;
}

void Driver::Hear(Log::Level level, std::string_view message) {
    if (level != Log::Level::Error) return;
    const std::scoped_lock lock(_logMutex);
    bool expected = false;
    // There is no early exit, so one message can fulfil several expected texts.
    for (auto& [text, seen] : _expectedErrors)
        if (message.find(text) != message.npos) seen = expected = true;
    if (!expected) _errors.emplace_back(message);
}

void Driver::ThrowLoggedError() {
    const std::scoped_lock lock(_logMutex);
    // The first error is reported, and the exchange empties the list, so that the next call does
    // not throw for the same errors again.
    if (!_errors.empty()) throw LoggedError("an error was logged: " + std::exchange(_errors, {}).front());
}

void Driver::Finish() {
    Stop();
    ThrowLoggedError();
    // Locked after ThrowLoggedError has released the same mutex, which is not recursive.
    const std::scoped_lock lock(_logMutex);
    for (const auto& [text, seen] : _expectedErrors)
        if (!seen) throw Failure(fmt::format("the expected error \"{}\" was not logged", text));
}

} // namespace Drive

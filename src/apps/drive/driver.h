#pragma once

#include "apps/launch/launch.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/devices/xr_state.h"

#include <map>
#include <mutex>

namespace Drive {

/// The whole application, headless and on a fixed clock, with a watch on its log. Nothing is drawn unless asked for.
/// A script, a test or a benchmark owns one, and works it through a `User`.
class Driver {
public:
    static constexpr Engine::Instant FrameTime = std::chrono::milliseconds(20);

    /// Without a data folder it uses an empty one, and removes it afterwards. Without a device it uses the window.
    explicit Driver(Launch::Options options);
    ~Driver();

    /// For the next start.
    Launch::Options& Options() { return _options; }
    /// What a simulated headset calls itself from the next start on.
    void SetHeadset(std::string deviceName, Engine::HeadsetKind kind);
    bool IsRunning() const { return _application != nullptr; }
    /// Starts the application if it is not running, and gives its first scene some frames.
    Engine::Application& Application();
    /// Quits. The next start finds the same data folder.
    void Stop();

    /// From now on `run` makes each frame, in place of a plain `Step`: it may draw it too, or time it.
    void SetFrameRunner(std::function<void(Engine::Application&)> run) { _runFrame = std::move(run); }
    /// These throw a `Failure` once an unexpected error has been logged.
    void RunFrames(int count = 1);
    void RunFor(Engine::Seconds time);
    /// Calls `step` before each frame of that time, with a share that rises to exactly 1.
    void Animate(Engine::Seconds time, const std::function<void(float)>& step);
    /// Tests first, then after each frame. False if the time ran out.
    bool RunUntil(const std::function<bool()>& condition, Engine::Seconds timeout);

    /// What the application has asked the desktop to open, such as web pages, which a journey never opens.
    const std::vector<std::string>& OpenedAddresses() const { return _openedAddresses; }

    /// Errors that contain `text` are fine from now on, and `Finish` insists on one.
    void ExpectError(std::string text);
    /// Quits, and throws a `Failure` if the log was not as expected.
    void Finish();

private:
    void Hear(Engine::Log::Level level, std::string_view message);
    void ThrowLoggedError();

    Launch::Options _options;
    Engine::XrState _headset = Engine::XrState::Standing();
    std::function<void(Engine::Application&)> _runFrame;
    Engine::Path _temporaryFolder;
    std::mutex _logMutex;
    std::map<std::string, bool> _expectedErrors; ///< With whether each has come.
    std::vector<std::string> _errors;
    std::vector<std::string> _openedAddresses;
    Engine::Log::Listener _listener;
    std::unique_ptr<Engine::Application> _application;
};

} // namespace Drive

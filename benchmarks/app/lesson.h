#pragma once

#include "app/frame_log.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"

namespace Bench {

/// Someone in "Main 1" with the hand menu open, who does everything through the devices. A step that does not have its
/// effect throws.
class Lesson {
public:
    /// Returns once the skeleton stands there, wholly in view. A simulated headset with `eyeSize` draws both eyes.
    explicit Lesson(Engine::Device::Kind device = Engine::Device::Kind::Simulated,
                    std::optional<glm::ivec2> eyeSize = {});

    /// The frames that `use` takes. They are all drawn, and no others are but those of `Await`.
    FrameLog Record(const std::function<void()>& use);

    /// Lines of a journey: see docs/journeys.md.
    void Do(std::initializer_list<std::string_view> lines);
    /// Presses a key of the hand menu, and does not wait for it to act.
    void Press(std::string_view key);
    /// Until `done` holds and everything has reached the graphics device, and then for `rest` longer. Its frames are
    /// drawn even outside `Record`, since only drawing brings things to the device.
    void Await(std::string_view what, const std::function<bool()>& done, Engine::Seconds rest);
    void SwitchOnEverySystem();

    // In the headset only.

    /// Both rays wander over the body and the head sways. `afterFrame` is given each frame's number.
    void Sweep(int frames, const std::function<void(int)>& afterFrame = {});

    void RaiseMenu();
    void PointBothHands();

private:
    Drive::Driver _driver;
    Drive::User _user{_driver};
    Drive::Script _script;
    bool _recording = false;
};

} // namespace Bench

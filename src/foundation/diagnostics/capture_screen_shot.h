#pragma once

#include "engine/core/files.h"
#include "foundation/lifetime/disposable_behaviour.h"

namespace Engine {
class Camera;
}

namespace Utils {

/// Implemented by a player that has a camera of its own for pictures.
class IFovCameraSource {
public:
    virtual ~IFovCameraSource() = default;
    virtual Engine::Ref<Engine::Camera> FovCamera() const = 0;
};

/// Saves large pictures of what the player sees, through the player's picture camera or else the main one.
class CaptureScreenShot final : public DisposableBehaviour {
public:
    explicit CaptureScreenShot(glm::ivec2 resolution = {4096, 2160}) : _resolution(resolution) {}

    /// Gives the file. Throws `FileError`.
    Engine::Path TakeShot() const;
    /// Widens the view by that many degrees.
    void SetFov(float value) const;
    /// In the user's data folder, by size and time; never that of an earlier picture.
    static Engine::Path ScreenShotName(int width, int height);

private:
    glm::ivec2 _resolution;
};

} // namespace Utils

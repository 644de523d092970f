#pragma once

/// How the player moves. There is one for the whole application.
class CharacterSettings {
public:
    static const CharacterSettings& Instance();

    /// Metres a second, on the keys or a gamepad's stick.
    float PlayerSpeed() const { return _playerSpeed; }
    /// The height of the eyes where no headset measures it.
    float PlayerHeight() const { return _playerHeight; }
    float RotateCameraSpeed() const { return _rotateCameraSpeed; }
    /// Degrees for each snap turn.
    float SwipeRotationAngle() const { return _swipeRotationAngle; }

private:
    float _playerSpeed = 3, _playerHeight = 1.5f, _rotateCameraSpeed = 3, _swipeRotationAngle = 45;
};

#pragma once

#include "engine/scene/node.h"

#include <span>

namespace Engine {
class Camera;
}
namespace Engine::Ui {
class RectTransform;
}

/// Puts things where the user can read them, in a headset and in a window alike.
namespace Viewer {

/// The main player's; empty in a scene without one.
Engine::Ref<Engine::Camera> PlayerCamera();
bool InHeadset();

/// Turns the node's -z side to the camera. In a window it is set parallel to the picture, where text stays level.
void Face(Engine::Node& node, const Engine::Camera& camera);
/// How much a panel before a window shrinks where the window is narrower than 16:9, so that the panels at its sides
/// still leave the middle to the body; 1 in a wider one.
float WindowFit(const Engine::Camera& camera);
/// Where a rectangle in the node's x-y plane shows, in pixels from the bottom left; none while any of it lies behind
/// the camera. In a headset the pixels are those that the camera's own lens would give.
std::optional<Engine::Rect> OnScreen(const Engine::Camera& camera, const Engine::Node& node, Engine::Rect rect);
/// What the panels docked in a window, and those that stand over it as they do, cover of the picture, in pixels from
/// the bottom left; nothing in a headset.
std::vector<Engine::Rect> Covered(const Engine::Camera& camera);
/// The largest rectangle of the picture that no docked panel covers; the whole picture in a headset.
Engine::Rect Uncovered(const Engine::Camera& camera);
/// The same, as the tangents of the angles across and up from the line of sight: what shows of it at a depth d ahead
/// of the camera is d times as large.
Engine::Rect UncoveredView(const Engine::Camera& camera);
/// How far the box must move to show whole in that part of the picture: across the view as little as it can, and
/// further off as far as it takes for one too large.
Engine::Vec3 IntoView(const Engine::Camera& camera, const Engine::Bounds& box);
/// Puts the node before the eyes at the first of the offsets, in the eyes' own space, where `outline`, a panel under
/// it, hides none of `others` that show, and turns it to them; at the last offset if none will do.
void PlaceClearOf(Engine::Node& node, const Engine::Camera& camera, std::span<const Engine::Vec3> offsets,
                  Engine::Ui::RectTransform& outline, std::span<const Engine::Ref<Engine::Ui::RectTransform>> others);

/// Marks a panel that at a desk hangs before the camera over the window, as a docked one does, though it stands in the
/// world: the hand menu. What comes into view keeps clear of it too.
class WindowCover final : public Engine::Component {};

/// Holds its node at one place of the window, a metre before the camera, however the user turns or resizes the window,
/// and shrinks it by `WindowFit`. A window shows too little of the world for a panel to be left standing in it.
class WindowDock final : public Engine::Component {
public:
    struct Setup {
        Engine::Vec2 anchor; ///< From -1 to 1 across the window, and up it.
        Engine::Vec2 offset; ///< In metres, from the anchor.
        float distance = 1;  ///< Draws the node nearer along the line of sight. Scale it by as much.
    };
    explicit WindowDock(Setup setup) : _setup(setup) {}

    /// Hangs the node on the player's camera, in the `Docked` layer. False, with nothing done, in a headset or without
    /// a player.
    bool Dock();

private:
    void OnLateFrame() override;
    Engine::Vec3 Place() const;

    Setup _setup;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Vec3 _place;
    Engine::Vec3 _scale{1}; ///< Its own, in a window of 16:9.
    float _fit = 1;
};

} // namespace Viewer

#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

namespace Engine {

/// A point of view that looks along its node's +z. The main camera is shown on the screen or in the headset; one with a
/// target draws into that each frame while it is enabled; any can be drawn on request.
class Camera final : public Component {
public:
    struct Setup {
        bool main = true;
        float fieldOfView = 60; ///< Vertical, in degrees.
        float nearClip = 0.03f, farClip = 500;
        LayerMask cullingMask = ~LayerMask(Layer::Preview);
        Color background = Color::Hex(0x14181f);
        bool skybox = true; ///< Whether the world's skybox covers the background.
        std::shared_ptr<RenderTexture> target;
    };
    explicit Camera(Setup setup) : _setup(std::move(setup)) {}
    Camera() : Camera(Setup{}) {}

    /// The main camera that was last enabled and still is. Empty if there is none.
    static Ref<Camera> Main();
    bool IsMain() const { return _setup.main; }

    /// Vertical, in degrees; with a focal length, what that lens sees of the picture.
    float FieldOfView() const;
    void SetFieldOfView(float degrees) { _setup.fieldOfView = glm::clamp(degrees, 1.f, 179.f); }
    /// A physical lens in millimetres before a 36 by 24 mm sensor, whose long side lies along the picture's; none for
    /// the field of view alone.
    std::optional<float> FocalLength() const { return _focalLength; }
    void SetFocalLength(std::optional<float> millimetres) { _focalLength = millimetres; }
    /// Moves the picture off the axis, in fractions of its width and height, as a shifted lens does; rays follow.
    Vec2 LensShift() const { return _lensShift; }
    void SetLensShift(Vec2 shift) { _lensShift = shift; }
    float NearClip() const { return _setup.nearClip; }
    void SetNearClip(float distance) { _setup.nearClip = distance; }
    float FarClip() const { return _setup.farClip; }
    void SetFarClip(float distance) { _setup.farClip = distance; }
    LayerMask CullingMask() const { return _setup.cullingMask; }
    void SetCullingMask(LayerMask mask) { _setup.cullingMask = mask; }
    Color Background() const { return _setup.background; }
    void SetBackground(Color color) { _setup.background = color; }
    bool ShowsSkybox() const { return _setup.skybox; }
    const std::shared_ptr<RenderTexture>& Target() const { return _setup.target; }
    void SetTarget(std::shared_ptr<RenderTexture> target) { _setup.target = std::move(target); }

    /// Draws the material over the whole view after the world, as "PostProcess/Fade To Color" expects.
    void AddScreenEffect(std::shared_ptr<Material> material);
    void RemoveScreenEffect(const std::shared_ptr<Material>& material);
    const std::vector<std::shared_ptr<Material>>& ScreenEffects() const { return _screenEffects; }

    /// The size of its target, or else of the screen.
    glm::ivec2 PixelSize() const;
    /// From the camera's position through a point in pixels from the bottom left.
    Ray ScreenPointToRay(Vec2 point) const;
    /// z is the distance ahead of the camera; negative behind it.
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    /// What it sees in a picture of that size.
    View ViewFor(glm::ivec2 size) const;

    /// Draws into its target now, enabled or not. Throws if it has none.
    void Render() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    float PixelsPerTangent() const;

    float FieldOfViewFor(glm::ivec2 size) const;

    Setup _setup;
    std::optional<float> _focalLength;
    Vec2 _lensShift{0};
    std::vector<std::shared_ptr<Material>> _screenEffects;
};

} // namespace Engine

#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Engine {
class Collider;
class Material;
class Mesh;
class MeshRenderer;
class Shader;
} // namespace Engine

namespace VR::Views {

class AnatomyMaterialSettings;

/// Turns the state of one structure into what its renderer draws with. The item view owns it.
///
/// A structure draws with its group's shared material whenever it can, so that it follows the group's effects and
/// costs the renderer nothing. Only while it differs from the group does it have a copy, made afresh from the state.
class ItemAppearance {
public:
    struct Setup {
        Engine::MeshRenderer& renderer;
        Engine::Collider& collider;
        std::shared_ptr<Engine::Material> groupMaterial;
        /// The group's, when no effect is on.
        const Engine::Shader& originalShader;
        /// Must outlive it.
        const AnatomyMaterialSettings& settings;
    };
    /// A painted region that glows.
    struct LitSubpart {
        std::uint8_t colorId = 0;
        Engine::Color color;
    };
    explicit ItemAppearance(Setup setup);
    ItemAppearance(const ItemAppearance&) = delete;

    const std::shared_ptr<Engine::Material>& OriginalMaterial() const { return _setup.groupMaterial; }
    const Engine::Shader& OriginalShader() const { return _setup.originalShader; }
    Engine::Color OriginalColor() const { return _originalColor; }
    bool IsHighlighted() const { return _highlighted; }
    const std::optional<LitSubpart>& Subpart() const { return _litSubpart; }

    /// Switches the node. Over a duration it fades, and catches no rays meanwhile; a fade under way always runs out.
    void SetVisible(bool visible, Engine::Seconds duration);
    /// Switches the renderer and the collider, and leaves the nodes below alone.
    void SetDrawn(bool drawn);
    /// Keeps its alpha. No colour takes it back to the original one.
    void TintTo(std::optional<Engine::Color> color, Engine::Seconds duration);
    void SetHighlighted(bool highlighted);
    /// `whole` keeps a structure out of the cut that its group is under.
    void SetSliced(bool sliceEnabled, bool whole);
    /// Where rays find the cut, for as long as it is drawn cut.
    void SetSlicePlane(std::shared_ptr<const Engine::Plane> plane);
    /// Drawn like the structure itself for as long as that is cut. Null takes it away.
    void SetCutFace(std::shared_ptr<Engine::Mesh> face);
    void SetSubpart(std::optional<LitSubpart> subpart);
    /// Call it when the group's shader has changed.
    void Refresh();

private:
    void Fade(Engine::Seconds duration);
    void EndFade();
    void UpdateMaterial();
    void UpdateCut();
    const Engine::Shader& CurrentShader() const;
    Engine::Color CurrentColor() const;
    void UpdateColor();

    Setup _setup;
    Engine::Color _originalColor, _tint;
    float _presence = 1; ///< The share of its alpha that a fade has left it.
    std::optional<LitSubpart> _litSubpart;
    bool _visible = true, _highlighted = false, _sliceEnabled = false, _whole = false, _fading = false, _tinted = false;
    Engine::Ref<Engine::MeshRenderer> _cutFace; ///< On a child node, made when the structure is first cut.
    std::shared_ptr<const Engine::Plane> _slicePlane;
    Engine::Tween _highlightTween, _setVisibleTween;
};

} // namespace VR::Views

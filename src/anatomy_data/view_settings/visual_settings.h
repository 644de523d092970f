#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"

/// What the overlay that stands in for a highlighted item can do.
class IHighlightItem {
public:
    virtual ~IHighlightItem() = default;
    virtual MeshRenderer& OverlayRenderer() const = 0;
    virtual void StartAnimation(Color hlColor, PropertyId emissionProperty, Seconds delay) = 0;
    virtual void StopAnimation() = 0;
};

/// The shaders and materials with which items are highlighted and faded, and an overlay that highlights one item at a
/// time. Whoever builds the item views owns it.
class VisualSettings final : public Object {
public:
    /// Of the x-ray look.
    struct HighlightShaderSettings {
        Color highlightColor = Colors::Red;
        float power = 0.88f, scale = 2, bias = 0.33f, intensity = 0.3f;
    };
    struct Setup {
        const Shader *baseShader{}, *baseSubpartShader{}, *baseHighlightShader{}, *subPartHighlightShader{};
        const Shader *globalFadeShader{}, *transparentShader{}, *shieldShader{};
        std::shared_ptr<Material> transparentMaterial, fadeMaterial;
        std::shared_ptr<Material> highlightMaterial, transparentHighlightMaterial, subPartHighlightMaterial;
        Seconds fadeTimer = 0.5s;
        HighlightShaderSettings highlightShaderSettings;
        /// Adds an `IHighlightItem`.
        Template highlightTemplate;
    };
    struct Highlight {
        std::shared_ptr<Mesh> mesh;
        Color color;
        bool isTransparent = false, isBone = false, isSubpart = false;
        float thresholdColor = 0; ///< Which subpart.
    };
    explicit VisualSettings(Setup setup) : _setup(std::move(setup)) {}

    const Shader* BaseShader() const { return _setup.baseShader; }
    const Shader* SubPartShader() const { return _setup.baseSubpartShader; }
    const Shader* BaseHighlightShader() const { return _setup.baseHighlightShader; }
    const Shader* SubPartHighlightShader() const { return _setup.subPartHighlightShader; }
    const Shader* FadeShader() const { return _setup.globalFadeShader; }
    const Shader* TransparentShader() const { return _setup.transparentShader; }
    const Shader* ShieldShader() const { return _setup.shieldShader; }
    const std::shared_ptr<Material>& TransparentMaterial() const { return _setup.transparentMaterial; }
    const std::shared_ptr<Material>& FadeMaterial() const { return _setup.fadeMaterial; }
    const std::shared_ptr<Material>& HighlightMaterial() const { return _setup.highlightMaterial; }
    const std::shared_ptr<Material>& TransparentHighlightMaterial() const {
        return _setup.transparentHighlightMaterial;
    }
    Seconds FadeTimer() const { return _setup.fadeTimer; }

    /// Writes the x-ray parameters.
    void SetHighlight(Material& instance) const;
    /// Hides the item's renderer, and shows the pulsing overlay in its place.
    void SetHighlight(Renderer& item, const Highlight& highlight);
    /// Made on first use, and again if its scene has gone.
    IHighlightItem& GetHighlightItem();
    void UnHighlight();
    void SetHighlightMeshRenderer(bool visible);
    void OnSelectedItemFaded() { SetHighlightMeshRenderer(false); }

    /// Runs the global "_GlobalFade" from 0 to 1.
    void ShowSystemThroughFade(Database::SystemType system);
    /// Stops that where it is.
    void OnSystemHide(Database::SystemType system);

private:
    Setup _setup;
    Ref<IHighlightItem> _overlay;
};

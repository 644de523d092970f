#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

/// What the overlay that stands in for a highlighted item can do.
class IHighlightItem {
public:
    virtual ~IHighlightItem() = default;
    virtual Engine::MeshRenderer& OverlayRenderer() const = 0;
    virtual void StartAnimation(Engine::Color hlColor, Engine::PropertyId emissionProperty, Engine::Seconds delay) = 0;
    virtual void StopAnimation() = 0;
};

/// The shaders and materials with which items are highlighted and faded, and an overlay that highlights one item at a
/// time. Whoever builds the item views owns it.
class VisualSettings final : public Engine::Object {
public:
    /// Of the x-ray look.
    struct HighlightShaderSettings {
        Engine::Color highlightColor = Engine::Colors::Red;
        float power = 0.88f, scale = 2, bias = 0.33f, intensity = 0.3f;
    };
    struct Setup {
        const Engine::Shader *baseShader{}, *baseSubpartShader{}, *baseHighlightShader{}, *subPartHighlightShader{};
        const Engine::Shader *globalFadeShader{}, *transparentShader{}, *shieldShader{};
        std::shared_ptr<Engine::Material> transparentMaterial, fadeMaterial;
        std::shared_ptr<Engine::Material> highlightMaterial, transparentHighlightMaterial, subPartHighlightMaterial;
        Engine::Seconds fadeTimer{0.5};
        HighlightShaderSettings highlightShaderSettings;
        /// Adds an `IHighlightItem`.
        Engine::Template highlightTemplate;
    };
    struct Highlight {
        std::shared_ptr<Engine::Mesh> mesh;
        Engine::Color color;
        bool isTransparent = false, isBone = false, isSubpart = false;
        float thresholdColor = 0; ///< Which subpart.
    };
    explicit VisualSettings(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Shader* BaseShader() const { return _setup.baseShader; }
    const Engine::Shader* SubPartShader() const { return _setup.baseSubpartShader; }
    const Engine::Shader* BaseHighlightShader() const { return _setup.baseHighlightShader; }
    const Engine::Shader* SubPartHighlightShader() const { return _setup.subPartHighlightShader; }
    const Engine::Shader* FadeShader() const { return _setup.globalFadeShader; }
    const Engine::Shader* TransparentShader() const { return _setup.transparentShader; }
    const Engine::Shader* ShieldShader() const { return _setup.shieldShader; }
    const std::shared_ptr<Engine::Material>& TransparentMaterial() const { return _setup.transparentMaterial; }
    const std::shared_ptr<Engine::Material>& FadeMaterial() const { return _setup.fadeMaterial; }
    const std::shared_ptr<Engine::Material>& HighlightMaterial() const { return _setup.highlightMaterial; }
    const std::shared_ptr<Engine::Material>& TransparentHighlightMaterial() const {
        return _setup.transparentHighlightMaterial;
    }
    Engine::Seconds FadeTimer() const { return _setup.fadeTimer; }

    /// Writes the x-ray parameters.
    void SetHighlight(Engine::Material& instance) const;
    /// Hides the item's renderer, and shows the pulsing overlay in its place.
    void SetHighlight(Engine::Renderer& item, const Highlight& highlight);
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
    Engine::Ref<IHighlightItem> _overlay;
};

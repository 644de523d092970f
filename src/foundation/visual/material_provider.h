#pragma once

#include "engine/render/material.h"
#include "engine/scene/node.h"

namespace Utilities {

/// Gives all who ask for one id the same material.
class IMaterialProvider {
public:
    virtual ~IMaterialProvider() = default;
    /// The first request makes it from `source`; with no source, an unknown id gives null.
    virtual std::shared_ptr<Engine::Material> GetMaterial(const std::string& id,
                                                          const std::shared_ptr<Engine::Material>& source) = 0;
    /// Lets go of it, so that the next request makes it afresh.
    virtual void DestroyMaterial(const std::string& id) = 0;
};

/// The phone's cache. An id that has "transparent" in it, in any case, gets a transparent shader.
class MaterialProvider : public IMaterialProvider {
public:
    MaterialProvider() : MaterialProvider("Legacy Shaders/Transparent/Bumped Diffuse") {}
    explicit MaterialProvider(std::string transparentShader) : _transparentShader(std::move(transparentShader)) {}

    std::shared_ptr<Engine::Material> GetMaterial(const std::string& id,
                                                  const std::shared_ptr<Engine::Material>& source = {}) override;
    void DestroyMaterial(const std::string& id) override { _materials.erase(id); }

private:
    std::string _transparentShader;
    std::unordered_map<std::string, std::shared_ptr<Engine::Material>> _materials;
};

/// The headset's cache, whose transparent tissue hides its own back.
class DesktopMaterialProvider final : public MaterialProvider {
public:
    DesktopMaterialProvider() : MaterialProvider("Custom/StandardTransparentWithDepthPass") {}
};

/// On the root of a model part: the material from which each edition makes those of its items.
class ItemCollectionMaterialReference final : public Engine::Component {
public:
    struct Setup {
        std::shared_ptr<Engine::Material> vrMaterial, mobileMaterial;
    };
    explicit ItemCollectionMaterialReference(Setup setup) : _setup(std::move(setup)) {}

    const std::shared_ptr<Engine::Material>& VrMaterial() const { return _setup.vrMaterial; }
    const std::shared_ptr<Engine::Material>& MobileMaterial() const { return _setup.mobileMaterial; }

private:
    Setup _setup;
};

} // namespace Utilities

#pragma once

#include "anatomy_data/modules/item_interfaces.h"
#include "anatomy_data/view_settings/anatomy_material_settings.h"

#include <unordered_map>

namespace VR::Views {

class InteractiveAnatomyItemInstance;

/// The item views of one loaded model part, and the two materials that its whole system group shares. The
/// `VrInstanceProvider` owns it until the part is released.
class InteractiveAnatomyItemInstanceCollection final
    : public Engine::Object,
      public virtual ::Modules::ISystemPart,
      public virtual ::Modules::ILevelableCollection<InteractiveAnatomyItemInstance> {
public:
    using Item = Engine::Ref<InteractiveAnatomyItemInstance>;
    struct SharedMaterial {
        std::shared_ptr<Engine::Material> material;
        /// What it draws with while no effect is on.
        const Engine::Shader& originalShader;
    };
    struct Setup {
        std::string stringId;
        const Database::SystemGroup& systemGroup;
        Engine::Ref<Engine::Node> sceneObject;
        SharedMaterial opaque, transparent;
        AnatomyMaterialSettings materialSettings;
    };
    explicit InteractiveAnatomyItemInstanceCollection(Setup setup) : _setup(std::move(setup)) {}

    /// The spawnable id.
    const std::string& StringId() const override { return _setup.stringId; }
    const Database::SystemGroup& SystemGroup() const override { return _setup.systemGroup; }
    Engine::Node& SceneObject() const override { return *_setup.sceneObject; }

    void Add(InteractiveAnatomyItemInstance& item);
    Item GetInstance(const std::string& stringId) const override;
    const std::vector<Item>& GetAllInstances() const override { return _items; }

    const std::shared_ptr<Engine::Material>& Material() const { return _setup.opaque.material; }
    const std::shared_ptr<Engine::Material>& TransparentMaterial() const { return _setup.transparent.material; }
    const Engine::Shader& OriginalShader() const { return _setup.opaque.originalShader; }
    const Engine::Shader& OriginalTransparentShader() const { return _setup.transparent.originalShader; }

    // Each switches the shaders of the whole group. The effects do not stack: of those that are on, a highlight shows
    // over a fade and a fade over the cut, whatever the order in which they came, so that a saved look comes back as
    // it was. Switching one off shows the next.
    void SetHighlighted(bool value);
    void SetFaded(bool value);
    void SetSliced(bool value);

private:
    enum Effect : unsigned { Sliced = 1, Faded = 2, Highlighted = 4 };
    void SetEffect(Effect effect, bool value);

    Setup _setup;
    unsigned _effects = 0;
    std::vector<Item> _items;
    std::unordered_map<std::string, Item> _cache;
};

} // namespace VR::Views

#pragma once

#include "anatomy_data/modules/item_interfaces.h"
#include "anatomy_data/spawning/mesh_item_instance.h"
#include "engine/tween/tween.h"
#include "foundation/visual/material_provider.h"

namespace Mobile::Views {

class MobileAnatomyItemInstanceCollection;

/// A structure on a phone or tablet: one mesh of a model part, with the anatomy records that share its id. It sits on
/// the mesh's node, which owns it.
class MobileAnatomyItemInstance final : public Engine::Component,
                                        public ::Views::IItemReference,
                                        public virtual ::Views::IStringIdentifiable,
                                        public ::Views::IAnatomyItemInstance,
                                        public ::Modules::ISelectable {
public:
    struct Setup {
        Database::ItemList anatomyItems;
        Engine::Ref<::Views::IMeshItemInstance> mesh;
        Engine::Ref<MobileAnatomyItemInstanceCollection> collection;
    };
    explicit MobileAnatomyItemInstance(Setup setup) : _setup(std::move(setup)) {}

    const std::string& StringId() const override { return _setup.mesh->StringId(); }
    const Database::ItemList& AnatomyItems() const override { return _setup.anatomyItems; }
    const Database::SubpartMap* Subparts() const override { return _subparts; }
    void SetSubparts(const Database::SubpartMap* subparts) override { _subparts = subparts; }
    void SetHighlightColor(Engine::Color color) override { _highlightColor = color; }
    Engine::Color HighlightColor() const { return _highlightColor; }
    ::Views::IMeshItemInstance& Mesh() const { return *_setup.mesh; }

    bool IsSelected() const override { return _isSelected; }
    /// A selected structure pulses in its system's colour: after a pause of half a second, a cycle of three.
    void SetSelected(bool value) override;

private:
    void OnDestroy() override { _pulse.Kill(); }

    Setup _setup;
    bool _isSelected = false;
    Engine::Tween _pulse, _pulseStart;
    const Database::SubpartMap* _subparts = nullptr;
    Engine::Color _highlightColor = Engine::Colors::White;
};

/// The structures of one model part, drawn with its system group's shared material. The instance provider owns it; the
/// part's root node, which the loader chain owns, holds the meshes.
class MobileAnatomyItemInstanceCollection final : public Engine::Object,
                                                  public ::Modules::ISystemPart,
                                                  public ::Views::IInstanceCollection<MobileAnatomyItemInstance> {
public:
    struct Setup {
        const Database::SystemGroup& systemGroup;
        std::shared_ptr<Engine::Material> material;
        Engine::Ref<::Views::IMeshItemInstanceCollection> meshes;
        Engine::Ref<Engine::Node> sceneObject;
    };
    explicit MobileAnatomyItemInstanceCollection(Setup setup) : _setup(std::move(setup)) {}

    const std::shared_ptr<Engine::Material>& Material() const { return _setup.material; }

    const std::string& StringId() const override { return _setup.meshes->StringId(); }
    Engine::Node& SceneObject() const override { return *_setup.sceneObject; }
    const Database::SystemGroup& SystemGroup() const { return _setup.systemGroup; }
    Engine::Ref<MobileAnatomyItemInstance> GetInstance(const std::string& id) const override;
    const std::vector<Engine::Ref<MobileAnatomyItemInstance>>& GetAllInstances() const override { return _items; }

    /// Puts the view on its mesh, which then draws with the group's material.
    void Add(MobileAnatomyItemInstance& item);

private:
    Setup _setup;
    std::vector<Engine::Ref<MobileAnatomyItemInstance>> _items;
    std::unordered_map<std::string, Engine::Ref<MobileAnatomyItemInstance>> _cache;
};

} // namespace Mobile::Views

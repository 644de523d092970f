#pragma once

#include "anatomy_data/modules/item_interfaces.h"
#include "anatomy_data/spawning/mesh_item_instance.h"
#include "foundation/visual/material_provider.h"

namespace Mobile::Views {

class MobileAnatomyItemInstanceCollection;

/// A structure on a phone or tablet: one mesh of a model part, with the anatomy records that share its id. It sits on
/// the mesh's node, which owns it.
class MobileAnatomyItemInstance final : public Component,
                                        public ::Views::IItemReference,
                                        public virtual ::Views::IStringIdentifiable,
                                        public ::Views::IAnatomyItemInstance {
public:
    struct Setup {
        Database::ItemList anatomyItems;
        Ref<::Views::IMeshItemInstance> mesh;
        Ref<MobileAnatomyItemInstanceCollection> collection;
    };
    explicit MobileAnatomyItemInstance(Setup setup) : _setup(std::move(setup)) {}

    const std::string& StringId() const override { return _setup.mesh->StringId(); }
    const Database::ItemList& AnatomyItems() const override { return _setup.anatomyItems; }
    const Database::SubpartMap* Subparts() const override { return _subparts; }
    void SetSubparts(const Database::SubpartMap* subparts) override { _subparts = subparts; }
    void SetHighlightColor(Color color) override { _highlightColor = color; }
    Color HighlightColor() const { return _highlightColor; }
    ::Views::IMeshItemInstance& Mesh() const { return *_setup.mesh; }

private:
    Setup _setup;
    const Database::SubpartMap* _subparts = nullptr;
    Color _highlightColor = Colors::White;
};

/// The structures of one model part, drawn with its system group's shared material. The instance provider owns it; the
/// part's root node, which the loader chain owns, holds the meshes.
class MobileAnatomyItemInstanceCollection final : public Object,
                                                  public ::Modules::ISystemPart,
                                                  public ::Views::IInstanceCollection<MobileAnatomyItemInstance> {
public:
    struct Setup {
        const Database::SystemGroup& systemGroup;
        std::shared_ptr<Material> material;
        Ref<::Views::IMeshItemInstanceCollection> meshes;
        Ref<Node> sceneObject;
    };
    explicit MobileAnatomyItemInstanceCollection(Setup setup) : _setup(std::move(setup)) {}

    const std::string& StringId() const override { return _setup.meshes->StringId(); }
    Node& SceneObject() const override { return *_setup.sceneObject; }
    const Database::SystemGroup& SystemGroup() const { return _setup.systemGroup; }
    Ref<MobileAnatomyItemInstance> GetInstance(const std::string& id) const override;
    const std::vector<Ref<MobileAnatomyItemInstance>>& GetAllInstances() const override { return _items; }

    /// Puts the view on its mesh, which then draws with the group's material.
    void Add(MobileAnatomyItemInstance& item);

private:
    Setup _setup;
    std::vector<Ref<MobileAnatomyItemInstance>> _items;
    std::unordered_map<std::string, Ref<MobileAnatomyItemInstance>> _cache;
};

} // namespace Mobile::Views

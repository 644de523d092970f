#pragma once

#include "anatomy_data/modules/item_interfaces.h"
#include "anatomy_data/spawning/mesh_item_instance.h"
#include "engine/tween/tween.h"
#include "foundation/visual/material_provider.h"

namespace Engine {
class Shader;
class Texture;
} // namespace Engine

namespace Mobile::Views {

class MobileAnatomyItemInstanceCollection;
class MobileAnatomyItemInstance;

/// The looks that the edition's structures change into. The scene fills it once; the views share it.
struct MobileVisualSettings {
    /// What an item that fades draws with, and the shared transparent material of a group that fades.
    const Engine::Shader* transparentShader = nullptr;
    /// What the shared opaque material draws with while every item but one has faded.
    const Engine::Shader* shieldShader = nullptr;
    /// A selected item's, for opaque and for see-through tissue.
    const Engine::Shader* highlightShader = nullptr;
    const Engine::Shader* transparentHighlightShader = nullptr;
    /// The rim of light around a selected item.
    struct Highlight {
        Engine::Color color = Engine::Colors::White;
        float power = 2, scale = 1, bias = 0, intensity = 0.6f;
    } highlight;

    /// Copies the rim's values into "_XRayColor", "_XRayPower", "_XRayScale", "_XRayBias" and "_XRayIntensity".
    void SetHighlight(Engine::Material& material) const;
};

/// A painted region of a bone, as a tap finds it.
class ISubpartInstance {
public:
    virtual ~ISubpartInstance() = default;
    virtual const Database::Subpart& Data() const = 0;
    virtual MobileAnatomyItemInstance& Host() const = 0;
};

class SubpartInstance final : public Engine::Object, public ISubpartInstance {
public:
    SubpartInstance(const Database::Subpart& data, MobileAnatomyItemInstance& host) : _data(data), _host(host) {}
    const Database::Subpart& Data() const override { return _data; }
    MobileAnatomyItemInstance& Host() const override { return *_host; }

private:
    const Database::Subpart& _data;
    Engine::Ref<MobileAnatomyItemInstance> _host;
};

/// A structure on a phone or tablet: one mesh of a model part, with the anatomy records that share its id. It sits on
/// the mesh's node, which owns it. It only draws: the modules hold what the user did, and set its flags, from which it
/// works out whether it shows, what it draws with and whether a tap can meet it.
class MobileAnatomyItemInstance final : public Engine::Component,
                                        public ::Views::IItemReference,
                                        public virtual ::Views::IStringIdentifiable,
                                        public ::Views::IAnatomyItemInstance,
                                        public ::Modules::ISelectable,
                                        public ::Modules::IHideable,
                                        public ::Modules::IFadeable,
                                        public ::Modules::ILevelable {
public:
    /// None: the mode is off. True: the one that the mode keeps. False: one that yields to it.
    using Role = std::optional<bool>;

    struct Setup {
        Database::ItemList anatomyItems;
        Engine::Ref<::Views::IMeshItemInstance> mesh;
        Engine::Ref<MobileAnatomyItemInstanceCollection> collection;
        const MobileVisualSettings* visualSettings = nullptr;
    };
    explicit MobileAnatomyItemInstance(Setup setup);

    const std::string& StringId() const override { return _setup.mesh->StringId(); }
    const Database::ItemList& AnatomyItems() const override { return _setup.anatomyItems; }
    const Database::AnatomyItem& ItemData() const { return *_setup.anatomyItems.at(0); }
    const Database::SubpartMap* Subparts() const override { return _subparts; }
    void SetSubparts(const Database::SubpartMap* subparts) override { _subparts = subparts; }
    void SetHighlightColor(Engine::Color color) override { _highlightColor = color; }
    Engine::Color HighlightColor() const { return _highlightColor; }
    ::Views::IMeshItemInstance& Mesh() const { return *_setup.mesh; }
    MobileAnatomyItemInstanceCollection& Collection() const { return *_setup.collection; }
    const std::shared_ptr<Engine::Material>& OriginalMaterial() const { return _defaultMaterial; }

    bool IsSelected() const override { return _isSelected; }
    /// A selected structure pulses in its system's colour: after a pause of half a second, a cycle of three.
    void SetSelected(bool value) override;
    bool IsHidden() const override { return _isHidden; }
    void SetHidden(bool value) override;
    bool IsFaded() const override { return _isFaded; }
    void SetFaded(bool value) override;
    bool IsLeveled() const override { return _isLeveled; }
    void SetLeveled(bool value) override;
    Role IsInverseFaded() const { return _isInverseFaded; }
    Role IsIsolated() const { return _isIsolated; }
    /// The role becomes `value` where the two agree, and none where they differ.
    void SetInverseFaded(bool value, bool isFocused);
    void SetIsolated(bool value, bool isFocused);
    /// Whether it shows, and whether a tap meets it.
    bool IsShown() const;
    bool TakesTaps() const;

    /// The painted regions' texture of its material, if it has one.
    std::shared_ptr<Engine::Texture> SubpartTexture();
    bool HasSubparts() const { return _subparts && !_subparts->empty(); }
    /// Null where the bone has no such region.
    Engine::Ref<ISubpartInstance> GetSubpartInstance(Database::SubpartType type, std::uint8_t colorId);
    void SetSubpartHighlighted(const Database::Subpart& subpart, bool on);

    /// Draws the stored flags again.
    void SetVisual();

private:
    struct Flags {
        bool faded, selected, hidden, leveled;
        Role inverseFaded, isolated;
    };
    Flags Stored() const;
    void Apply(const Flags& flags);
    void SetVisual(const Flags& flags);
    void SetPhysics(const Flags& flags);
    bool HasNoMesh() const;
    Engine::Material& OwnMaterial();
    void UseDefaultMaterial();
    void StartPulse(Engine::Material& material);
    void OnDestroy() override { _pulse.Kill(); }

    Setup _setup;
    std::shared_ptr<Engine::Material> _defaultMaterial;
    const Database::SubpartMap* _subparts = nullptr;
    Engine::Color _highlightColor = Engine::Colors::White;
    std::shared_ptr<Engine::Texture> _subpartTexture;
    std::unordered_map<std::int32_t, std::unique_ptr<SubpartInstance>> _subpartInstances;
    Engine::Tween _pulse, _pulseStart;
    bool _isSelected = false, _isHidden = false, _isFaded = false, _isLeveled = false;
    Role _isInverseFaded, _isIsolated;
};

/// The structures of one model part, drawn with its system group's two shared materials. The instance provider owns
/// it; the part's root node, which the loader chain owns, holds the meshes.
class MobileAnatomyItemInstanceCollection final : public Engine::Object,
                                                  public ::Modules::ISystemPart,
                                                  public ::Modules::ILevelableCollection<MobileAnatomyItemInstance> {
public:
    struct Setup {
        const Database::SystemGroup& systemGroup;
        std::shared_ptr<Engine::Material> material, transparentMaterial;
        Engine::Ref<::Views::IMeshItemInstanceCollection> meshes;
        Engine::Ref<Engine::Node> sceneObject;
        const MobileVisualSettings* visualSettings = nullptr;
    };
    explicit MobileAnatomyItemInstanceCollection(Setup setup);

    const std::shared_ptr<Engine::Material>& Material() const { return _setup.material; }
    const std::shared_ptr<Engine::Material>& TransparentMaterial() const { return _setup.transparentMaterial; }
    const MobileVisualSettings* VisualSettings() const { return _setup.visualSettings; }

    /// Every item that draws with the shared materials turns glassy, or back. The alpha stays at half: the items
    /// that fade alone have their own copies.
    void SetFaded(bool value);
    /// Shows or hides the whole part.
    void SetIsolated(bool value) { _setup.sceneObject->SetActive(value); }
    bool IsFaded() const { return _faded; }

    const std::string& StringId() const override { return _setup.meshes->StringId(); }
    Engine::Node& SceneObject() const override { return *_setup.sceneObject; }
    const Database::SystemGroup& SystemGroup() const override { return _setup.systemGroup; }
    Engine::Ref<MobileAnatomyItemInstance> GetInstance(const std::string& id) const override;
    const std::vector<Engine::Ref<MobileAnatomyItemInstance>>& GetAllInstances() const override { return _items; }
    bool ContainsAnatomyItemInstance(const std::string& id) const { return _cache.contains(id); }

    /// Registers the view, which then answers for its mesh.
    void Add(MobileAnatomyItemInstance& item);

private:
    Setup _setup;
    const Engine::Shader* _originalShader;
    const Engine::Shader* _originalTransparentShader;
    bool _faded = false;
    std::vector<Engine::Ref<MobileAnatomyItemInstance>> _items;
    std::unordered_map<std::string, Engine::Ref<MobileAnatomyItemInstance>> _cache;
};

} // namespace Mobile::Views

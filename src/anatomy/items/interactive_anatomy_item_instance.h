#pragma once

#include "anatomy/items/anatomy_copy_factory.h"
#include "anatomy/items/item_appearance.h"
#include "anatomy/items/item_contracts.h"
#include "anatomy_data/modules/item_interfaces.h"
#include "anatomy_data/spawning/mesh_item_instance.h"
#include "anatomy_data/view_settings/anatomy_material_settings.h"
#include "engine/physics/collider.h"
#include "vr_input/interaction/interactive_object.h"

namespace Utils {
class OsmiraRigidbody;
}
namespace Views {
class AnatomySphereItem;
}

namespace VR::Views {

class InteractiveAnatomyItemInstanceCollection;

/// Shared by all item views.
struct InteractiveAnatomyItemInstanceSettings {
    AnatomyCopyFactory copyFactory;
    AnatomyMaterialSettings anatomyMaterialSettings;
};

/// The item view: one structure of the body, on the node of its mesh. It can be pointed at, hidden, highlighted, cut,
/// carried off and unfolded into its parts. The `VrInstanceProvider` makes it. There are thousands, so one at rest has
/// no per-frame hook, no subscription and no material of its own.
///
/// Carrying is in item_manipulation.cpp, and unfolding in item_disassembly.cpp.
class InteractiveAnatomyItemInstance final : public ::Views::ThrowableObject,
                                             public ::Views::IAnatomyItemInstance,
                                             public ::Views::IItemReference,
                                             public ::Views::IHighlightable,
                                             public ::Views::IPresentable,
                                             public Labels::ILabelable,
                                             public ::Modules::ILevelable,
                                             public ::Modules::IHideable,
                                             public ISliceable,
                                             public ISubpartHost,
                                             public IDisassemblable {
public:
    struct Setup {
        /// All records of the mesh's string id; not empty.
        Database::ItemList anatomyItems;
        std::shared_ptr<const InteractiveAnatomyItemInstanceSettings> settings;
        /// On the same node.
        ::Views::IMeshItemInstance& meshItemInstance;
        InteractiveAnatomyItemInstanceCollection& itemCollection;
    };
    explicit InteractiveAnatomyItemInstance(Setup setup);
    ~InteractiveAnatomyItemInstance() override;

    // What it is.

    const Database::ItemList& AnatomyItems() const override { return _anatomyItems; }
    const Database::AnatomyItem& ItemData() const { return *_anatomyItems.front(); }
    const std::string& StringId() const { return _meshItemInstance.StringId(); }
    Engine::Node& Transform() const override { return GetNode(); }
    Engine::MeshRenderer& MeshRenderer() const override { return _meshItemInstance.MeshRenderer(); }
    Engine::Collider& Collider() const { return _meshItemInstance.MeshCollider(); }
    const std::shared_ptr<Engine::Mesh>& OriginalMesh() const;
    const Utilities::LocalTransformContainer& OriginalLocalTransform() const {
        return _meshItemInstance.OriginalLocalTransform();
    }
    /// Empty once its part is released.
    const Engine::Ref<InteractiveAnatomyItemInstanceCollection>& Collection() const { return _collection; }
    /// The views of its child records that are in its collection and pass the test, in the records' order.
    std::vector<Engine::Ref<InteractiveAnatomyItemInstance>>
    GetChildItems(const std::function<bool(const Database::AnatomyItem&)>& predicate = {}) const;
    /// The children that it falls into: all but the holes.
    std::vector<Engine::Ref<InteractiveAnatomyItemInstance>> Parts() const;

    bool IsPresentable() const override { return true; }
    std::string Name() const override;
    std::string NameLat() const override { return ItemData().LatinName; }
    std::string Description() const override;
    std::string GetDisplayText() const override;
    /// The description as the monitor shows it, or the text that says there is none. Its regions show it too.
    std::string DescriptionText() const;

    // How it looks.

    const std::shared_ptr<Engine::Material>& OriginalMaterial() const { return _appearance.OriginalMaterial(); }
    const Engine::Shader& OriginalShader() const { return _appearance.OriginalShader(); }
    Engine::Color OriginalColor() const { return _appearance.OriginalColor(); }
    Engine::Color HighlightColor() const { return _highlightColor; }
    void SetHighlightColor(Engine::Color color) override { _highlightColor = color; }

    bool IsHidden() const override { return _isHidden; }
    bool IsLeveled() const override { return _isLeveled; }
    bool IsHighlighted() const override { return _appearance.IsHighlighted(); }
    bool IsCompletelySliced() const { return _isCompletelySliced; }
    bool IsSliceEnabled() const { return _isSliceEnabled; }
    bool SliceAllowed() const override;
    // The first two fade; the others take effect at once.
    void SetHidden(bool value) override;
    void SetLeveled(bool value) override;
    void SetHighlighted(bool value) override;
    void SetCompletelySliced(bool value) override;
    void SetSliceEnabled(bool value) override;

    /// Lets rays through the part of it that is cut away.
    void SetSlicePlane(std::shared_ptr<const Engine::Plane> plane) { _appearance.SetSlicePlane(std::move(plane)); }
    /// Closes its cut; see `CutFaces`.
    void SetCutFace(std::shared_ptr<Engine::Mesh> face) { _appearance.SetCutFace(std::move(face)); }
    /// Switches its own renderer and collider.
    void SetDrawn(bool drawn) { _appearance.SetDrawn(drawn); }
    /// Draws its parts in its place, or the other way round.
    void SetChildrenEnabled(bool value);
    /// Renderer and collider as they were at first: off for a heading, and for a piece that its parent stands for.
    void RestoreSetUpVisibility();
    /// The collection calls it when the group's shader has changed.
    void FollowGroupMaterial() { _appearance.Refresh(); }

    // Its painted regions.

    const Database::SubpartMap* Subparts() const override { return _subparts; }
    void SetSubparts(const Database::SubpartMap* subparts) override { _subparts = subparts; }
    bool HasSubparts() const override { return _subparts && !_subparts->empty(); }
    std::shared_ptr<Engine::Texture> SubpartTexture() const override;
    const Engine::RaycastHit& GazeHit() const { return _gazeHit; }
    void SetGazeHit(const Engine::RaycastHit& hit) override { _gazeHit = hit; }
    Engine::Ref<SubpartInstance> GetSubpartInstance(Database::SubpartType subpartType, std::uint8_t colorId) override;
    void SetSubpartHighlighted(const Database::Subpart& subpart, bool value) override;

    // Carrying it.

    void OnPick() override;
    void OnHoldStarted() override;
    void OnHoldCompleted() override;
    void OnThrow(Engine::Vec3 angularVelocity, Engine::Vec3 velocity) override;
    void OnDrop() override;
    void OnReturn(Engine::Seconds animationLength) override;
    void StopReturning() override { _itemReturnSequence.Kill(); }
    /// Watches it until it has come to rest.
    void StartVelocityTimer();

    // Unfolding it. Go through the anatomy presenter, which keeps the record.

    /// Where a structure that was taken out goes as it unfolds.
    enum class UnfoldPlace {
        InView,    ///< Before the eyes, as far off as it takes for all its parts to show.
        WhereItIs, ///< Where it is, as a structure of a saved scene, which kept the place it had been given.
    };
    bool IsDisassembled() const override { return _assembly != Assembly::Whole; }
    void SetDisassembled(bool value) override { SetDisassembled(value, UnfoldPlace::InView); }
    void SetDisassembled(bool value, UnfoldPlace place);
    /// The sphere that carries it, if any.
    const Engine::Ref<::Views::AnatomySphereItem>& ManipulationSphere() const { return _manipulationSphere; }
    /// Ends a throw's flight where it is now.
    void StopFlight();
    /// Steps out of the sphere that carries it, where it is, to be moved by itself.
    void LeaveSphere() { ReturnManipulationSphere(); }
    /// Rests where it is: a structure that has been taken out is given its sphere.
    void ComeToRest();

private:
    enum class Assembly { Whole, Unfolded, Folding };
    static constexpr Engine::Seconds ColorTime{0.3}, ReturnTime{0.5};

    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;
    void OnTouchOnFirst() override;
    void OnTouchOffLast() override;

    bool Is(Database::ItemType type) const { return ItemData().ItemType == type; }
    /// The detail part or subpart parent that it is a piece of.
    Engine::Ref<InteractiveAnatomyItemInstance> Whole() const;
    /// Whether it has been taken from the body, by itself or with its whole.
    bool IsTakenOut() const;
    void UpdateVisibility(Engine::Seconds duration);
    /// For it and its pieces, after a change to `IsTakenOut`.
    void UpdateCut();

    void ShowSubpartMeshes(bool shown);
    void FinishReturn();
    /// Once it is let go over its place in the body.
    void ReturnHome();

    void DisassembleItem(UnfoldPlace place);
    void AssembleItem();
    void FinishAssembly();
    void SetInteractive(bool interactive);
    void SetupManipulationSphere();
    void ReturnManipulationSphere();

    Database::ItemList _anatomyItems;
    std::shared_ptr<const InteractiveAnatomyItemInstanceSettings> _settings;
    ::Views::IMeshItemInstance& _meshItemInstance;
    Engine::Ref<InteractiveAnatomyItemInstanceCollection> _collection;

    ItemAppearance _appearance;
    Engine::Color _highlightColor = Engine::Colors::White;
    bool _isHidden = false, _isLeveled = false, _isCompletelySliced = false, _isSliceEnabled = false;

    const Database::SubpartMap* _subparts = nullptr;
    std::map<std::int32_t, std::unique_ptr<SubpartInstance>> _subpartInstances;
    Engine::RaycastHit _gazeHit;

    Engine::Ref<IObjectCopy> _copy;
    Engine::Ref<::Utils::OsmiraRigidbody> _osmiraRigidbody;
    Engine::SerialDisposable _snapBack, _velocityTimer;
    Engine::Tween _itemReturnSequence;

    Assembly _assembly = Assembly::Whole;
    Engine::Ref<::Views::AnatomySphereItem> _manipulationSphere;
    Engine::Tween _disassembleSequence, _spreadTween;
    /// A part's place in its whole while the whole is unfolded, where sending it home puts it back.
    std::optional<Engine::Vec3> _unfoldedPlace;
};

} // namespace VR::Views

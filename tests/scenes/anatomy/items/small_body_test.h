/*
 * Gives tests a tiny anatomy of boxes that needs no content on disk. One table of structures is
 * turned into both the database rows and the mesh models, so that names and parents agree between
 * them. The fixture puts these meshes behind the real instance provider, next to an object
 * database and an interaction presenter, while a simple component answers for the anatomy
 * presenter and records what it was told. The fixture's fields are built from one another, so
 * their order matters.
 */
#pragma once

#include "anatomy/disassembly/disassembly_presenter.h"
#include "anatomy/items/vr_instance_provider.h"
#include "anatomy/slicing/sliced_anatomy.h"
#include "anatomy_data/database/anatomy_database.h"
#include "anatomy_data/database/serializable_anatomy_database_factory.h"
#include "engine/assets/model.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/objects/object_database.h"
#include "foundation/visual/material_provider.h"
#include "scenes/anatomy/item_looks.h"
#include "support/application_test.h"
#include "vr_input/interaction/interaction_presenter.h"

namespace Testing {

using ItemView = VR::Views::InteractiveAnatomyItemInstance;
using ItemCollection = VR::Views::InteractiveAnatomyItemInstanceCollection;

// The position is measured from the parent row, or from the collection's root when parent is -1:
// the thumb at -0.2 under the hand at 1 stands at x = 0.8.
struct BoxStructure {
    std::string name;
    Database::ItemType type;
    Engine::Vec3 localPosition;
    int parent = -1; ///< An earlier row.
    Database::LocationType location = Database::LocationType::Torso;
    float transparency = 0;
};

/// A skeleton of boxes a tenth of a metre wide, in two parts, which stand in a row along x at z = 2.
class BoxParts final : public Engine::Object, public VR::Modules::VrInstanceProvider::MeshProvider {
public:
    using Meshes = Engine::Ref<Views::IMeshItemInstanceCollection>;
    using Ids = ObjectSpawner::SpawnableIds;
    static constexpr int FirstId = 100'001;
    static constexpr std::uint8_t HeadOfFemur = 128;
    // These serve as keys of _roots and as names of the built nodes. ModelOf takes an id other
    // than Head for the torso.
    static inline const std::string Torso = "UniversityMale/Skeletal/Torso_Skeletal",
                                    Head = "UniversityMale/Skeletal/Head_Skeletal";
    using enum Database::ItemType;
    // A row's index makes its id, FirstId + index, and parent is such an index: the thumb's parent
    // 1 is the hand, 100002, and the manubrium's 4 is the sternum, 100005. A row put in between
    // shifts the ids and parents after it.
    static inline const std::vector<BoxStructure> Structures{
        {"femur", Leaf, {0, 0, 2}},
        {"hand", DetailPart, {1, 0, 2}},
        {"thumb", Leaf, {-0.2f, 0, 0}, 1},
        {"finger", Leaf, {0.2f, 0, 0}, 1},
        {"sternum", SubpartParent, {-1, 0, 2}},
        {"manubrium", SubPart, {0, 0, 0}, 4},
        {"foramen", Hole, {0, 0.2f, 0}, 4},
        {"membrane", Leaf, {-2, 0, 2}, -1, Database::LocationType::Torso, 0.5f},
        {"mandible", Leaf, {2, 0, 2}, -1, Database::LocationType::Head}};

    static Database::AnatomyDatabase MakeDatabase() {
        std::vector<Database::SerializableAnatomyDatabase::SerializableAnatomyItem> rows;
        // The size is read before the row is added, so it is the row's own index: the femur gets
        // 100001. A parent of -1 stays -1 and is not counted from FirstId.
        for (const BoxStructure& each : Structures)
            rows.push_back({.Id = FirstId + int(rows.size()),
                            .StringId = each.name,
                            .LatinName = "Os " + each.name,
                            .ItemType = each.type,
                            .LocationType = each.location,
                            .StructureLevel = 1,
                            .SystemType = Database::SystemType::Skeletal,
                            .ParentId = each.parent < 0 ? -1 : FirstId + each.parent,
                            .Transparency = each.transparency});
        // FirstId is the femur. Its region is listed for SP0 alone, so a request for SP1 finds
        // nothing.
        const Database::SerializableSubpartDatabase subparts(
            {{1, HeadOfFemur, FirstId, Database::SubpartType::SP0, "Head", "Caput"}});
        return {{.DatabaseTypes = {Database::DatabaseType::Male}},
                std::make_shared<Database::SerializableAnatomyDatabaseFactory>(
                    std::vector{Database::SerializableAnatomyDatabase(Database::DatabaseVariant::UniversityMale, rows)},
                    subparts)};
    }

    Meshes GetInstance(const std::string& id) override {
        Engine::Ref<Engine::Node>& root = _roots[id];
        // An unknown id gets an empty entry here, which is then filled. Later calls return the
        // same collection until it is released, and after that a new one is built.
        if (!root)
            root = Engine::Instantiate(
                id, [&](Engine::Node& node) { Views::MeshItemInstanceCollection::Build(node, ModelOf(id), id); });
        return root->Get<Views::IMeshItemInstanceCollection>();
    }
    // Requests for several collections at once give an empty list, whatever the ids; the boxes
    // come one by one through GetInstance or RequestInstance.
    std::vector<Meshes> GetInstances(const Ids&) override { return {}; }
    Engine::Task<Meshes> RequestInstance(std::string id) override { co_return GetInstance(id); }
    Engine::Task<std::vector<Meshes>> RequestInstances(Ids) override { co_return std::vector<Meshes>(); }
    Engine::Task<> PreloadInstances(Ids) override { co_return; }
    void ReleaseInstances(const Ids& ids) override {
        // Each id must have been built and not yet released, because extract yields an empty
        // handle for an unknown key, with no mapped value to read. Taking the entry out lets the
        // next GetInstance build afresh.
        for (const std::string& id : ids) _roots.extract(id).mapped()->Destroy();
    }

private:
    // Part 0 is the root, so a row's parent number moves up by one: -1 becomes 0, the root, and
    // the thumb's 1 becomes 2, the hand. This holds while the torso's rows come first and a head
    // row has no parent row.
    static Engine::Model ModelOf(const std::string& id) {
        Engine::Model model{.parts = {{.name = id}}};
        for (const BoxStructure& each : Structures)
            if ((each.location == Database::LocationType::Head) == (id == Head))
                model.parts.push_back({.name = each.name,
                                       .parent = each.parent + 1,
                                       .pose = {.position = each.localPosition},
                                       .mesh = Engine::Primitives::Box(Engine::Vec3(0.1f)),
                                       .material = Engine::Material::Lit(Engine::Colors::White)});
        return model;
    }

    std::map<std::string, Engine::Ref<Engine::Node>> _roots;
};

/// As much of an anatomy presenter as the views and the slicing tool know.
class BodyKeeper final : public Engine::Component, public IDisassemblyPresenter, public ISlicedAnatomy {
public:
    void CmdSetDisassembled(const Item& item, bool value) override { SetDisassembled(item, value); }
    void SetDisassembled(const Item& item, bool value) override {
        // Keeps the last value asked for, whichever item it was for.
        recordedAsUnfolded = value;
        item->SetDisassembled(value);
    }
    void ThrowGrabbed(bool) override {}
    std::vector<Collection> ShownCollections() const override { return shown; }
    Engine::Observable<std::pair<Collection, bool>> InstanceCollectionSetActive() const override { return setActive; }
    Engine::Observable<> StructureLevelChanged() const override { return {}; }
    const Engine::Node& ContainerNode() const override { return GetNode(); }

    bool recordedAsUnfolded = false;
    std::vector<Collection> shown;
    Engine::Subject<std::pair<Collection, bool>> setActive;
};

/// The boxes' torso, behind the real provider and in the real looks.
class SmallBodyTest : public ApplicationTest {
protected:
    SmallBodyTest() {
        // The body of the constructor runs after the field initialisers, so the torso exists by
        // now.
        keeper.shown = {torso};
        RunFrames();
    }
    // Called while provider is being initialised, so it may use only fields declared above that
    // one. The list of database types is replaced, not extended: Male under the keeper's node is
    // the single entry.
    VR::Modules::VrInstanceProviderSettings Settings() const {
        auto settings = Scenes::AnatomyItemLooks();
        settings.databaseTypeSettings = {{keeper.GetNode(), Database::DatabaseType::Male}};
        return settings;
    }
    // The name must be one of the torso's; the mandible, for one, is not found and leaves nothing
    // to dereference.
    ItemView& Item(const std::string& name) const { return *torso->GetInstance(name); }
    static std::string ShaderOf(const ItemView& item) { return item.MeshRenderer().SharedMaterial()->Shader().Name(); }
    // Compares which material it is, not how it looks: a copy with the same colour does not count.
    static bool SharesMaterial(const ItemView& item) {
        return item.MeshRenderer().SharedMaterial() == item.OriginalMaterial();
    }
    static bool IsDrawn(const ItemView& item) { return item.MeshRenderer().IsActiveAndEnabled(); }
    static bool CatchesRays(const ItemView& item) { return item.Collider().IsActiveAndEnabled(); }

    BodyKeeper& keeper = Engine::NewNode("Body").Add<BodyKeeper>();
    ObjectDatabase& objects = Engine::NewNode("Objects").Add<ObjectDatabase>();
    Presenters::InteractionPresenter& interaction =
        Engine::NewNode("Interaction")
            .Add<Presenters::InteractionPresenter>(
                {.movedObjectsContainer = Engine::NewNode("Moved"), .objectDatabase = objects});
    Database::AnatomyDatabase database = BoxParts::MakeDatabase();
    BoxParts parts;
    Utilities::DesktopMaterialProvider materials;
    // Needs the five fields it is given and the keeper, so it has to stay below them. It is also
    // destroyed before them.
    VR::Modules::VrInstanceProvider provider{parts, Settings(), materials, database, objects};
    Engine::Ref<ItemCollection> torso = provider.GetInstance(BoxParts::Torso);
};

} // namespace Testing

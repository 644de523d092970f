/*
 * Puts together the anatomy part of a scene: the container with the body and its limits under one
 * node, and the object database, presenters, slicing tool, sphere pool and network relays under
 * another. AddAnatomy calls the helpers in order of need, since later components take references
 * to earlier ones. What needs the finished anatomy presenter is filled in afterwards through its
 * Wiring(). The presenters and both relays share one object database, so an id means the same item
 * to them all.
 */
#include "scenes/anatomy/anatomy_setup.h"

#include "anatomy/ant_mode/ant_mode_handler.h"
#include "anatomy/container/interactive_system_container.h"
#include "anatomy/items/vr_instance_provider.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy/slicing/slice_handler.h"
#include "anatomy/slicing/slice_plane.h"
#include "engine/net/identity.h"
#include "engine/net/pose_sync.h"
#include "engine/render/graphics.h"
#include "foundation/objects/object_database.h"
#include "foundation/services/build_settings.h"
#include "foundation/settings/settings_manager.h"
#include "scenes/anatomy/item_looks.h"
#include "scenes/anatomy/manipulation_sphere.h"
#include "scenes/anatomy/slice_tool.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/network/network_interaction_presenter.h"
#include "vr_rooms/sync/network_anatomy_presenter.h"

using namespace Engine;

namespace Scenes {
namespace {

using Database::DatabaseType;
using Database::LocationType;

/// The lower chest. The body turns about this point and lies at its height, and ant mode begins in front of it.
constexpr float PivotHeight = 1.2f;

// The container stands at the pivot and the body hangs below it by the same amount, 1.2 - 1.2 = 0,
// so the body starts on the floor yet turns about the chest. The two limits are children of
// `universe`, not of the container, so they stay at heights 2.4 and 0.4 when the container moves.
Systems::InteractiveSystemContainer& AddContainer(Node& universe) {
    Node& container = universe.AddChild("Anatomy container").SetLocalPosition({0, PivotHeight, 0});
    // In a room the body stands where the teacher has put it, for everyone: their avatars point at the same parts.
    container.Add<Net::Identity>("Anatomy container");
    // The members are evaluated in the order written, so the pose sync and the nodes exist before
    // the system container is made from them.
    return container.Add<Systems::InteractiveSystemContainer>({
        .networkSystemContainer = container.Add<Net::PoseSync>({.target = container, .holds = true}),
        .upperLimit = universe.AddChild("Upper limit").SetLocalPosition({0, PivotHeight + 1.2f, 0}),
        .systems = container.AddChild("Body").SetLocalPosition({0, -PivotHeight, 0}),
        .lowerLimit = universe.AddChild("Lower limit").SetLocalPosition({0, PivotHeight - 0.8f, 0}),
    });
}

// Adds one new child of `systems` for each database type, named after the type, and pairs the two
// in the settings. A second call on the same node would add a second set of children.
auto ProviderSettings(Node& systems) {
    Service<Graphics>().Rehearse(AnatomyLookSamples());
    auto settings = std::make_shared<VR::Modules::VrInstanceProviderSettings>(AnatomyItemLooks());
    for (const DatabaseType type : {DatabaseType::Male, DatabaseType::Female, DatabaseType::Microanatomy})
        settings->databaseTypeSettings.push_back({systems.AddChild(ToString(type)), type});
    return settings;
}

// AddAnatomy asks for this twice, so that its two start models differ in nothing but the location.
VR::Models::AnatomyModel MaleSkeleton(LocationType location) {
    return {.ActiveSystems = {{.SystemType = Database::SystemType::Skeletal, .Level = 1}},
            .DatabaseType = DatabaseType::Male,
            .SelectedLocation = location};
}

// The box reaches from 0.5 below its node to 3.5 above it, and 2 to each side. It is a trigger on
// a layer that raycasts ignore, and starts disabled, so it takes no part until it is enabled.
Presenters::AntModeHandler& AddAntMode(Node& universe, Presenters::AnatomyPresenter& presenter) {
    Node& bounds = universe.AddChild("Ant mode bounds").SetLayer(Layer::IgnoreRaycast);
    auto& collider = bounds.Add<BoxCollider>({.center = {0, 1.5f, 0}, .size = {4, 4, 4}, .trigger = true});
    collider.SetEnabled(false);
    return presenter.GetNode().Add<Presenters::AntModeHandler>(
        {.universe = universe, .anatomyPresenter = presenter, .antManUniverseCollider = collider});
}

} // namespace

Presenters::AnatomyPresenter& AddAnatomy(Scene& scene, SceneSingletonReferences::Setup& references) {
    Node& universe = scene.AddNode("Universe");
    auto& container = AddContainer(universe);

    Node& node = scene.AddNode("Anatomy");
    // Comes first, because the presenters and relays below are all given this database.
    auto& objects = node.Add<ObjectDatabase>();
    // The moved items can be placed only once the anatomy presenter has loaded them.
    references.interactionPresenter =
        node.Add<Presenters::InteractionPresenter>({.movedObjectsContainer = universe.AddChild("Moved objects"),
                                                    .objectDatabase = objects,
                                                    .loadModelOnStart = false});
    auto& presenter = node.Add<Presenters::AnatomyPresenter>({
        .interactiveSystemContainer = container,
        .interactionPresenter = references.interactionPresenter,
        .startModel = MaleSkeleton(LocationType::None),
        .startModelLocations = MaleSkeleton(LocationType::Torso),
        .objectDatabase = objects,
        .vrInstanceProviderSettings = ProviderSettings(container.Systems()),
        .educationLevel = OsmiraSettings::SettingsManager::EducationLevel(),
        .locationsEnabled = Service<VR::Utils::BuildConfiguration>().locationsEnabled,
    });
    references.anatomyPresenter = presenter;

    // The handler needs the presenter and the presenter needs the handler, so one of the two has
    // to be set after construction.
    presenter.Wiring().antModeHandler = AddAntMode(universe, presenter);
    SliceHandler& slicer = AddSliceTool(node, {0, PivotHeight, 0});
    // AddSliceTool has already given the plane its id, so it can be entered in the database under
    // it. Entering it before that would file it under the wrong key.
    objects.Add(slicer.SlicePlane()->Id(), slicer.SlicePlane());
    presenter.Wiring().sliceHandler = slicer;
    AddSpherePool(node);

    // In a room every change goes through here; alone, it rests.
    Node& relay = node.AddChild("Anatomy relay");
    relay.Add<Net::Identity>("Anatomy relay");
    const Ref<VR::Networking::NetworkAnatomyPresenter> room =
        relay.Add<VR::Networking::NetworkAnatomyPresenter>({.anatomyPresenter = presenter, .objectDatabase = objects});
    presenter.Wiring().networkAnatomyPresenter = room;
    Node& interaction = node.AddChild("Interaction relay");
    interaction.Add<Net::Identity>("Interaction relay");
    // These callbacks outlive this function, so they hold a Ref by value and test it before use.
    // Once the room is gone, nothing counts as on its way and a change runs at once instead of
    // being lost. Once the presenter is gone, no item counts as put away.
    interaction.Add<Networking::NetworkInteractionPresenter>(
        {.interactionPresenter = references.interactionPresenter,
         .objectDatabase = objects,
         .itemsOnTheirWay = [room] { return room && room->MakingChanges(); },
         .afterEarlierChanges =
             [room](std::function<void()> change) {
                 if (room)
                     room->AfterEarlierChanges(std::move(change));
                 else
                     change();
             },
         .putAway = [anatomy = Ref(presenter)](
                        std::uint32_t id) { return anatomy && anatomy->IsOfAnotherBody(std::int32_t(id)); }});
    return presenter;
}

} // namespace Scenes

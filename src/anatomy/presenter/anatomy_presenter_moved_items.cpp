// The items that have been taken out of the body.

#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy/presenter/sorting_rings.h"
#include "engine/render/camera.h"
#include "engine/scene/node_tweens.h"
#include "foundation/application/application_controller.h"
#include "foundation/audio/audio_handler.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

constexpr Seconds ReturnTime = 0.5s, SortTime = 0.75s;

} // namespace

void AnatomyPresenter::DropHeldItems() {
    const Ref<PlayerHandler> player = ApplicationController::Instance()->MainPlayer();
    if (player && player->InputHandler()) player->InputHandler()->CmdDropAllItems();
}

std::vector<Ref<ItemView>> AnatomyPresenter::MovedItems() const {
    std::vector<Ref<ItemView>> items;
    for (const auto& moved : _setup.interactionPresenter->MovedObjects())
        if (const auto item = moved.As<ItemView>()) items.push_back(item);
    return items;
}

void AnatomyPresenter::ThrowGrabbed(bool returnItem) {
    DropHeldItems();
    if (!returnItem) return;
    for (const auto& moved : _setup.interactionPresenter->MovedObjects())
        if (moved.As<Views::IGrabable>()) moved->OnReturn(ReturnTime);
}

void AnatomyPresenter::ReturnMovedItems() {
    DropHeldItems();
    for (const Ref<ItemView>& item : MovedItems()) item->OnReturn(ReturnTime);
}

void AnatomyPresenter::ReturnMovedItemsForSystems(const SystemList& systems) {
    DropHeldItems();
    const auto staysOn = [&](const Database::AnatomyItem* record) {
        return GetSystemModel(record->SystemType)->Active &&
               std::ranges::find(systems, record->SystemType) == systems.end();
    };
    for (const Ref<ItemView>& item : MovedItems())
        if (std::ranges::none_of(item->AnatomyItems(), staysOn)) item->OnReturn(0s);
}

void AnatomyPresenter::SortItems() {
    auto items = MovedItems();
    if (items.empty()) return;
    // Each member of a room took the items out in its own order, as changes reached it: they take their places in
    // the order of their ids.
    if (ApplicationController::NetworkingActive()) std::ranges::sort(items, {}, &ItemView::Id);

    SortingRings rings(ContainerNode().LocalScale().x);
    // Rings round the body are for someone who can walk round it. In a room every member sorts for itself, and all
    // must agree.
    std::optional<SortingColumns> columns;
    const auto camera = Viewer::PlayerCamera();
    if (camera && !Viewer::InHeadset() && !ApplicationController::NetworkingActive()) {
        const Node& eye = camera->GetNode();
        const Vec2 pixels = glm::max(Vec2(camera->PixelSize()), Vec2(1));
        const float depth = std::max(glm::dot(ContainerNode().Position() - eye.Position(), eye.Forward()), 0.5f);
        // From pixels to metres across and up the view at the body's depth.
        const float metresPerPixel = 2 * depth * std::tan(glm::radians(camera->FieldOfView() / 2)) / pixels.y;
        std::vector<Rect> covered;
        for (const Rect& panel : Viewer::Covered(*camera))
            covered.push_back(
                {(panel.min - pixels / 2.f) * metresPerPixel, (panel.max - pixels / 2.f) * metresPerPixel});
        columns.emplace(SortingColumns::View{.camera = eye.GetPose(),
                                             .fieldOfView = camera->FieldOfView(),
                                             .aspect = pixels.x / pixels.y,
                                             .depth = depth,
                                             .covered = std::move(covered)});
    }
    for (const Ref<ItemView>& item : items) {
        const auto& sphere = item->ManipulationSphere();
        if (item->GrabCount() != 0 || (sphere && sphere->GrabCount() != 0)) continue;
        if (item->AnatomyItems().front()->ItemType == Database::ItemType::DetailPart)
            Log::Warning("Doriesit detailparty");

        // A pull or a throw still under way would carry it on from its place, on some members of a room and not
        // on others, as each comes to the sort at its own moment of the pull.
        _setup.interactionPresenter->AccioTweener(item).Kill();
        item->StopFlight();
        // Whether a structure rests in its sphere yet depends on each member's clock: the structure itself takes the
        // place, and the sphere comes back above it as it rests there.
        item->LeaveSphere();
        const Pose place = columns ? columns->Next() : rings.Next();
        const TweenId id = std::int64_t(item->Id());
        // Ant mode may scale the frame of the moved items while they go, on each member of a room in its own time.
        Node& node = item->Transform();
        const Tween move =
            TweenPosition(node, _setup.interactionPresenter->MovedObjectsContainer(), place.position, SortTime)
                .SetId(id)
                .OnComplete([item] {
                    if (item) item->ComeToRest();
                });
        TweenRotation(node, place.rotation, SortTime).SetId(id);
        node.SetLocalScale(1);
        // A room's joiner that comes meanwhile finds the item where it is going.
        _setup.interactionPresenter->MovesTo(item, place, move);
    }
    Utils::AudioHandler::PlaySpatialSound(Utils::AudioFiles::ItemDisassembly, ContainerNode().Position());
}

} // namespace Presenters

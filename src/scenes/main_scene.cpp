#include "scenes/main_scene.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/net/identity.h"
#include "engine/net/session.h"
#include "engine/net/start_position.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/dicom/dicom_viewer.h"
#include "scenes/hand_menu/hand_menu.h"
#include "scenes/network/network_node.h"
#include "scenes/observer/observer_screens.h"
#include "scenes/panels/work_panels.h"
#include "scenes/presentation/animations_panel.h"
#include "scenes/presentation/info_monitor.h"
#include "scenes/quiz/puzzle_panel.h"
#include "scenes/quiz/quiz_panels.h"
#include "scenes/rig/app_player.h"
#include "scenes/shell/modal.h"
#include "vr_rooms/sync/network_ui_presenter.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/saves/scene_loader.h"

#include <cmath>

using namespace Engine;

namespace Scenes {
namespace {

/// A window is narrower than a headset's view, and level eyes would miss the feet. Head tracking overrides it.
void LookAtWholeBody(const Presenters::PlayerHandler& player) {
    player.PlayerCamera()->GetNode().SetLocalEulerAngles({14, 0, 0});
}

/// The students' places, in half circles behind the teacher, a little to the sides, the nearest first: a place for each
/// of a class of 30 and more. Each row stands between the gaps of the row before it. The teacher stands where a single
/// user would, where the room's player template puts it.
void AddStartPositions(Scene& scene) {
    for (int row = 0; row < 4; ++row)
        for (const float degrees : {-25.f, 25.f, -45.f, 45.f, -65.f, 65.f, -10.f, 10.f}) {
            const float turned = degrees + (row % 2 == 1 ? std::copysign(10.f, degrees) : 0.f);
            const Quat around = Euler(0, turned, 0);
            scene.AddNode("Start student")
                .SetPose({around * Vec3(0, 0, 3.2f + float(row)), around * MainSceneStart.rotation})
                .Add<Net::StartPosition>();
        }
}

/// The teacher's switches for the whole room.
Ref<Networking::NetworkUiPresenter> AddRoomSwitches(Scene& scene) {
    Node& node = scene.AddNode("Room switches");
    node.Add<Net::Identity>("Room switches");
    return node.Add<Networking::NetworkUiPresenter>();
}

} // namespace

void BuildMainScene(Scene& scene) {
    auto& references = AddSceneServices(scene);
    if (Service<NetworkSession>().IsActive()) {
        // In a room: each member's player comes from the room, a student's at the next start position; an observer's
        // takes no input.
        const bool observer = Service<ObserverDevice>().on;
        ConfigureAppPlayer(scene, {.isObserver = observer});
        AddStartPositions(scene);
        if (observer) AddObserverScreen(scene);
    } else {
        LookAtWholeBody(AddAppPlayer(scene, {.pose = MainSceneStart}));
    }
    AddAnatomy(scene, references);
    auto& menu = AddHandMenu(scene, references).Wiring();
    if (Service<NetworkSession>().IsActive()) menu.networkUiPresenter = AddRoomSwitches(scene);
    menu.sceneLoader = AddSaveSlots(scene, *menu.anatomyPresenter);
    AddModal(scene);
    menu.searchWindow = AddSearchWindow(scene, *menu.anatomyPresenter,
                                        [] { return Presenters::UiPresenter::Instance()->SearchMoveToggleIsOn(); });
    menu.infomonitorHandler = AddInfoMonitor(scene, references);
    const auto animations = AddAnimationsPanel(scene, menu.anatomyPresenter->InteractiveAnatomyContainer());
    menu.animationPanel = animations.controller;
    menu.keys[Presenters::MenuKey::CloseAnimation] = animations.close;
    AddQuiz(scene, *menu.anatomyPresenter, menu, references.handMenuHandler);
    AddPuzzle(scene, *menu.anatomyPresenter, menu, references.handMenuHandler);
    menu.fileBrowserMesh = AddDicomViewer(scene, *menu.anatomyPresenter->Wiring().objectDatabase);
}

} // namespace Scenes

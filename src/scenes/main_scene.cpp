#include "scenes/main_scene.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/camera.h"
#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/dicom/dicom_viewer.h"
#include "scenes/hand_menu/hand_menu.h"
#include "scenes/panels/work_panels.h"
#include "scenes/presentation/animations_panel.h"
#include "scenes/presentation/info_monitor.h"
#include "scenes/rig/app_player.h"
#include "scenes/shell/modal.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/saves/scene_loader.h"

using namespace Engine;

namespace Scenes {
namespace {

/// A window is narrower than a headset's view, and level eyes would miss the feet. Head tracking overrides it.
void LookAtWholeBody(const Presenters::PlayerHandler& player) {
    player.PlayerCamera()->GetNode().SetLocalEulerAngles({14, 0, 0});
}

} // namespace

void BuildMainScene(Scene& scene) {
    auto& references = AddSceneServices(scene);
    LookAtWholeBody(AddAppPlayer(scene, {.pose = MainSceneStart}));
    AddAnatomy(scene, references);
    auto& menu = AddHandMenu(scene, references).Wiring();
    menu.sceneLoader = AddSaveSlots(scene, *menu.anatomyPresenter);
    AddModal(scene);
    menu.searchWindow = AddSearchWindow(scene, *menu.anatomyPresenter,
                                        [] { return Presenters::UiPresenter::Instance()->SearchMoveToggleIsOn(); });
    menu.infomonitorHandler = AddInfoMonitor(scene, references);
    const auto animations = AddAnimationsPanel(scene, menu.anatomyPresenter->InteractiveAnatomyContainer());
    menu.animationPanel = animations.controller;
    menu.keys[Presenters::MenuKey::CloseAnimation] = animations.close;
    menu.fileBrowserMesh = AddDicomViewer(scene, *menu.anatomyPresenter->Wiring().objectDatabase);
}

} // namespace Scenes

/*
 * Sets up the services that scenes rely on: one application node that is shared, and a services
 * node made for each scene. EnsureApplicationNode looks for the shared node through
 * ApplicationController and builds it only if there is none. AddSceneServices returns the setup of
 * the scene's reference holder, into which the scene's builders then write their own managers.
 */
#include "scenes/application_node.h"

#include "anatomy/labels/label_handler.h"
#include "anatomy_data/current_content.h"
#include "foundation/application/application_core.h"
#include "foundation/audio/audio_container.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/diagnostics/capture_screen_shot.h"
#include "foundation/services/frame_rate_manager.h"
#include "scenes/avatars/avatar_parts.h"
#include "scenes/login_scene.h"
#include "scenes/main_scene.h"
#include "scenes/presentation/info_bubble.h"
#include "scenes/presentation/labels.h"
#include "vr_input/xr/xr_handler.h"
#include "vr_shell/components/headset_loss_notice.h"
#include "vr_shell/components/oculus_pause_handller.h"
#include "vr_shell/environments/osmira_scene_presenter.h"

using namespace Engine;

namespace Scenes {
namespace {

// Reads from whichever content is current at the time of the call, so the content folder has to be
// chosen before the texts are first read.
OsmiraTranslations ReadContentTexts(Database::EducationLevel level) {
    return Service<Database::CurrentContent>().ReadTranslations(level);
}

// The info bubble, avatar parts, texts and labels are passed as functions, not as finished
// objects, so their makers can be called when they are needed.
void BuildApplicationNode(Node& node) {
    // The avatars' parts are made when something first asks for them.
    AddApplicationCore(node, {.locator = {.infoBubbleTemplate = BuildInfoBubble,
                                          .avatarModelContainer = [] { return AvatarParts().parts; }},
                              .localization = {.content = ReadContentTexts}});
    node.Add<XrHandlers::XrHandler>(); // It follows the headset from the start, whether or not a scene has a rig.
    node.Add<Labels::LabelHandler>({.labelTemplate = BuildLabel});
    node.Add<Utils::FrameRateManager>();
    // These paths have to be the names under which Start registers the two scenes, which is why
    // both places use the same constants.
    node.Add<Presenters::OsmiraScenePresenter>(
        {.mainScene = {.scenePath = MainSceneName}, .loginScene = {.scenePath = LoginSceneName}});
}

} // namespace

Node& EnsureApplicationNode() {
    // Makes repeated calls harmless: a later one gets the node that is already there.
    if (const auto present = ApplicationController::Instance()) return present->GetNode();
    return Instantiate("Application", BuildApplicationNode);
}

SceneSingletonReferences::Setup& AddSceneServices(Scene& scene) {
    Node& services = scene.AddNode("Services");
    // The music fades in to the user's volume.
    auto& music =
        services.AddChild("Music").Add<AudioSource>({.clip = AudioClip::Named("Music"), .volume = 0, .loop = true});
    // Has no clip of its own here. It is given to the audio handler below as the source for
    // spatial sounds.
    auto& effects = services.AddChild("Effects").Add<AudioSource>({.spatial = true});

    // This is a reference into the component, not a copy, so what callers write to it later
    // reaches the component. It must not be used after the services node is gone.
    auto& references = services.Add<SceneSingletonReferences>().Wiring();
    references.audioContainer = services.Add<Utils::AudioContainer>();
    references.audioHandler =
        services.Add<Utils::AudioHandler>({.ambientAudioSource = music, .spatialAudioSource = effects});
    references.captureScreenShot = services.Add<Utils::CaptureScreenShot>();
    services.Add<OculusPauseHandller>();
    services.Add<HeadsetLossNotice>();
    return references;
}

} // namespace Scenes

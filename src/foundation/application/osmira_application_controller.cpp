/*
 * Finds the application's locator and, through it, what the current scene offers. Instance reaches
 * it by way of the framework's locator, which holds it as its partial. The getters for scene
 * objects pass a member function to Referenced, which calls it on the scene's
 * SceneSingletonReferences or returns empty if there are none.
 */
#include "foundation/application/osmira_application_controller.h"

#include "engine/net/session.h"
#include "foundation/application/scene_singleton_references.h"

using namespace Engine;

Ref<OsmiraApplicationController> OsmiraApplicationController::Instance() {
    const auto controller = ApplicationController::Instance();
    return controller ? controller->ApplicationControllerPartial().As<OsmiraApplicationController>() : nullptr;
}

bool OsmiraApplicationController::IsHost() {
    return Service<NetworkSession>().IsHost();
}

std::shared_ptr<const Avatars::AvatarModelContainer> OsmiraApplicationController::AvatarModelContainer() {
    const auto locator = Instance();
    // The function in the set-up is optional, and calling an empty std::function would throw.
    return locator && locator->_setup.avatarModelContainer ? locator->_setup.avatarModelContainer() : nullptr;
}

void OsmiraApplicationController::OnFirstFrame() {
    // Assigns in place, so references from InteractionSettings() stay valid and see the defaults.
    World::Current().SceneLoaded().Subscribe([this] { _interactionSettings = {}; }).AddTo(Disposable());
}

Ref<SceneSingletonReferences> OsmiraApplicationController::SceneSingletonReferences() {
    // The leading colons pick the class, since inside this one the plain name means the method.
    return InScene<::SceneSingletonReferences>();
}

// Defined here and not in the header, so the getters that use it belong in this file.
template <class T>
Ref<T> OsmiraApplicationController::Referenced(Ref<T> (::SceneSingletonReferences::*getter)() const) {
    const auto references = SceneSingletonReferences();
    return references ? (*references.*getter)() : nullptr;
}

Ref<Presenters::AnatomyPresenter> OsmiraApplicationController::AnatomyPresenter() {
    // Before a double colon only types, namespaces and templates are looked up, so here the name
    // does mean the class.
    return Referenced(&SceneSingletonReferences::AnatomyPresenter);
}

Ref<Presenters::UiPresenter> OsmiraApplicationController::UiPresenter() {
    return Referenced(&SceneSingletonReferences::UiPresenter);
}

Ref<Testing::TestController> OsmiraApplicationController::TestController() {
    return Referenced(&SceneSingletonReferences::TestController);
}

Ref<Testing::TestManager> OsmiraApplicationController::TestManager() {
    return Referenced(&SceneSingletonReferences::TestManager);
}

Ref<Utils::AudioHandler> OsmiraApplicationController::AudioHandler() {
    return Referenced(&SceneSingletonReferences::AudioHandler);
}

Ref<Utils::AudioContainer> OsmiraApplicationController::AudioContainer() {
    return Referenced(&SceneSingletonReferences::AudioContainer);
}

Ref<Utils::InfomonitorHandler> OsmiraApplicationController::InfomonitorHandler() {
    return Referenced(&SceneSingletonReferences::InfomonitorHandler);
}

Ref<HandMenuHandler> OsmiraApplicationController::HandMenuHandler() {
    return Referenced(&SceneSingletonReferences::HandMenuHandler);
}

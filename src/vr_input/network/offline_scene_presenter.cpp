/*
 * Turns a repeated look at one of two items into hosting or joining a room, through subscriptions
 * tied to the component's disposable.
 */
#include "vr_input/network/offline_scene_presenter.h"

#include "engine/net/manager.h"
#include "foundation/application/application_controller.h"
#include "vr_input/interaction/grabable_interactive_item.h"

using namespace Engine;

void OfflineScenePresenter::OnFirstFrame() {
    // An item left out of the setup gets no subscription, so a scene may offer just one of the
    // two.
    if (_setup.client)
        _setup.client->OnGazeOnFirstAsObservable().Skip(1).Subscribe([this] { JoinLocalServer(); }).AddTo(Disposable());
    if (_setup.server)
        _setup.server->OnGazeOnFirstAsObservable()
            .Skip(1)
            .Subscribe([this] { CreateLocalServer(); })
            .AddTo(Disposable());
}

void OfflineScenePresenter::CreateLocalServer() {
    ApplicationController::NetworkManager()->StartHost();
}

void OfflineScenePresenter::JoinLocalServer() {
    Log::Guarded("Joining a room", [] { ApplicationController::NetworkManager()->StartClient(); });
}

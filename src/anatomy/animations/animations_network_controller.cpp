/*
 * Hands each broadcast on to the panel's local form. The panel's command forms would be wrong
 * here, since they lead back to the room and the call would go round without end.
 */
#include "anatomy/animations/animations_network_controller.h"

#include "anatomy/animations/animations_panel_controller.h"

using namespace Engine;

void AnimationsNetworkController::Spawn(const std::string& name) {
    _setup.animationsPanel->SpawnAnimation(name);
}

void AnimationsNetworkController::Remove() {
    _setup.animationsPanel->RemoveAnimation();
}

void AnimationsNetworkController::SetState(bool playing) {
    _setup.animationsPanel->SetAnimationState(playing);
}

void AnimationsNetworkController::SetSpeed(float speed) {
    _setup.animationsPanel->SetAnimationSpeed(speed);
}

void AnimationsNetworkController::SetTime(float time) {
    _setup.animationsPanel->SetAnimationTime(time);
}

#include "vr_rooms/sync/network_quiz_controller.h"

#include "engine/engine.h"

using namespace Engine;

namespace Networking {

bool NetworkTestController::FromHost(Sender& sender, std::string_view call) {
    // Only the teacher starts and ends a quiz for the room; a student's forged command goes no further.
    if (sender.IsHost()) return true;
    if (sender.CountDropped())
        Log::Warning("{} from member {} was dropped: only the teacher may ask for that", call, sender.Id());
    return false;
}

void NetworkTestController::OnStartTest(Sender& sender, const std::string& json) {
    if (FromHost(sender, "CmdStartTest")) _rpcStartTest(json);
}

void NetworkTestController::OnCancelTest(Sender& sender) {
    if (FromHost(sender, "CmdCancelTest")) _rpcCancelTest();
}

void NetworkTestController::StartTest(const std::string& json) {
    if (_setup.testController) _setup.testController->StartTest(json);
}

void NetworkTestController::CancelTest() {
    if (_setup.testController) _setup.testController->CancelTest();
}

} // namespace Networking

#include "vr_shell/components/headset_loss_notice.h"

#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "vr_input/xr/xr_handler.h"
#include "vr_shell/messages/modal_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {
/// Long enough to be read by someone who has just taken the headset off.
constexpr Seconds LostTime = 12s, BackTime = 4s;
} // namespace

void HeadsetLossNotice::OnCreate() {
    // A frame later, when the view has moved for the desk or the headset, since the message is put before the eyes.
    XrHandlers::XrHandler::HeadsetLost()
        .SelectSwitch([](bool lost) { return EveryFrame().Skip(1).First().Select([lost] { return lost; }); })
        .Subscribe([](bool lost) {
            if (const auto modal = Find<Utils::ModalHandler>(Inactive::Include))
                modal->ShowModal(lost ? "Headset_Lost" : "Headset_Back", false, lost ? LostTime : BackTime);
        })
        .AddTo(Disposable());
}

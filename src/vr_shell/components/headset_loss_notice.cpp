#include "vr_shell/components/headset_loss_notice.h"

#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "vr_input/xr/xr_handler.h"
#include "vr_shell/messages/modal_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {
constexpr Seconds BackTime = 4s;
} // namespace

void HeadsetLossNotice::OnCreate() {
    // A frame later, when the view has moved for the desk or the headset, since the message is put before the eyes.
    XrHandlers::XrHandler::HeadsetLost()
        .SelectSwitch([](bool lost) { return EveryFrame().Skip(1).First().Select([lost] { return lost; }); })
        .Subscribe([](bool lost) {
            const auto modal = Find<Utils::ModalHandler>(Inactive::Include);
            if (!modal) return;
            // The loss is said for as long as it lasts.
            if (lost)
                modal->ShowModal("Headset_Lost", false);
            else
                modal->ShowModal("Headset_Back", false, BackTime);
        })
        .AddTo(Disposable());
}

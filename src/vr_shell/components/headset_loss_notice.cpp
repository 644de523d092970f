#include "vr_shell/components/headset_loss_notice.h"

#include "vr_input/xr/xr_handler.h"
#include "vr_shell/messages/modal_handler.h"

namespace {
/// Long enough to be read by someone who has just taken the headset off.
constexpr Seconds LostTime = 12s, BackTime = 4s;
} // namespace

void HeadsetLossNotice::OnCreate() {
    XrHandlers::XrHandler::HeadsetLost()
        .Subscribe([](bool lost) {
            if (const auto modal = Find<Utils::ModalHandler>(Inactive::Include))
                modal->ShowModal(lost ? "Headset_Lost" : "Headset_Back", false, lost ? LostTime : BackTime);
        })
        .AddTo(Disposable());
}

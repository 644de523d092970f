/*
 * On creation, subscribes to the enter, stay and exit streams of its own collider and hands each
 * contact to the `ITriggerable` on the other collider's node, if it has one. The collider must be
 * on the node before this runs.
 */
#include "foundation/faders/triggerable_event_sender.h"

#include "engine/physics/collider.h"

using namespace Engine;

namespace Utils {

void TriggerableEventSender::OnCreate() {
    const auto forward = [this](const Observable<Ref<Collider>>& contacts, auto handler) {
        // `handler` points to a virtual member, so the receiver's own override runs. It gets the
        // touched collider and this sender as the source.
        const auto tell = [this, handler](const Ref<Collider>& other) {
            if (const auto receiver = other ? other->GetNode().Get<ITriggerable>() : nullptr)
                (*receiver.*handler)(*other, *this);
        };
        contacts.Subscribe(tell).AddTo(Disposable());
    };
    Collider& own = *GetNode().Get<Collider>();
    forward(own.TriggerEnter(), &ITriggerable::HandleTriggerEnter);
    forward(own.TriggerStay(), &ITriggerable::HandleTriggerStay);
    forward(own.TriggerExit(), &ITriggerable::HandleTriggerExit);
}

} // namespace Utils

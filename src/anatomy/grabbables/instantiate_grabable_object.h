#pragma once

#include "vr_input/interaction/grabable_interactive_item.h"

namespace Views {

/// A dispenser: picking it leaves a fresh one in its place. The one that was taken lasts while it is held or looked
/// at, and five seconds more.
class InstantiateGrabableObject final : public GrabableInteractiveItem {
public:
    struct Setup {
        GrabableInteractiveItem::Setup item;
        /// Builds the next one: the template that built this one.
        Engine::Template replacement;
    };
    explicit InstantiateGrabableObject(Setup setup)
        : GrabableInteractiveItem(std::move(setup.item)), _replacement(std::move(setup.replacement)) {}

    void OnPick() override;
    void OnHoldStarted() override;
    void OnHoldCompleted() override;
    void Dispose() override;

private:
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;
    void LeaveReplacement(const Engine::Ref<Engine::Node>& parent);
    void DestroyLater();

    Engine::Template _replacement;
    bool _isCopy = false;
    Engine::SerialDisposable _destroyTimer;
};

} // namespace Views

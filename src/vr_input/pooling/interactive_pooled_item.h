/*
 * Lends a pooled item the identity of a source item: Init binds the source, and renting or
 * returning then switches the source's renderer and collider and publishes its id.
 */
#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/interaction/grabable_interactive_item.h"

namespace Pooling {

/// The movable stand-in for a static item, which is hidden meanwhile. It answers with that item's id and switches.
class InteractivePooledItem final : public Views::GrabableInteractiveItem {
public:
    void Init(Views::GrabableInteractiveItem& source);
    void OnRent();
    void OnPoolReturn();
    // True from OnRent until OnPoolReturn.
    bool IsUsed() const { return _isUsed; }
    Engine::Observable<std::uint32_t> OnRentAsObservable() const { return _rented; }
    Engine::Observable<std::uint32_t> OnPoolReturnAsObservable() const { return _pooled; }

    // Gives 0 without a source, as before Init; the switches below are then off.
    std::uint32_t Id() const override { return _source ? _source->Id() : 0; }
    bool IsSynced() const override { return _source && _source->IsSynced(); }
    bool GazeEnabled() const override { return _source && _source->GazeEnabled(); }
    bool TouchEnabled() const override { return _source && _source->TouchEnabled(); }
    bool GrabEnabled() const override { return _source && _source->GrabEnabled(); }
    bool AccioEnabled() const override { return _source && _source->AccioEnabled(); }
    bool ThrowEnabled() const override { return _source && _source->ThrowEnabled(); }

private:
    void SetUsed(bool used);

    // Asked again at each call, so that a change to the source's switches shows here without
    // copying.
    Engine::Ref<Views::GrabableInteractiveItem> _source;
    Engine::Subject<std::uint32_t> _rented, _pooled;
    bool _isUsed = false;
};

} // namespace Pooling

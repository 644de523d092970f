/*
 * Turns a collider's trigger events into reactive values: the latest contact, and filtered lists
 * that live as long as this object. The subscriptions are declared after the lists, and so end
 * before them.
 */
#include "vr_input/pointer/reactive_collider.h"

using namespace Engine;

ReactiveCollider::ReactiveCollider(Engine::Collider& collider)
    : _collider(collider),
      _triggered(collider.TriggerStay().Merge(collider.TriggerExit().SelectValue(Ref<Engine::Collider>()))) {}

const ReadOnlyReactiveProperty<ReactiveCollider::Colliders>&
ReactiveCollider::GetTriggeredColliders(std::function<bool(const Engine::Collider&)> filter) {
    // A std::list does not move its elements, so the reference captured below and handed out stays
    // valid when more lists are added.
    ReactiveProperty<Colliders>& list = _lists.emplace_back();
    _collider->TriggerEnter()
        .Where([filter](const Ref<Engine::Collider>& other) { return other && (!filter || filter(*other)); })
        .Subscribe([&list](const Ref<Engine::Collider>& other) {
            Colliders inside = list.Value();
            inside.push_back(other);
            list.SetValue(std::move(inside));
        })
        .AddTo(_disposable);
    // Unfiltered, since what leaves may be dead, or no longer what it was.
    _collider->TriggerExit()
        .Subscribe([&list](const Ref<Engine::Collider>& other) {
            Colliders inside = list.Value();
            // Does nothing for a collider that the filter had kept out.
            std::erase(inside, other);
            list.SetValue(std::move(inside));
        })
        .AddTo(_disposable);
    return list;
}

/*
 * Keeps one movable copy for each rented item id and reuses returned copies before building more.
 * RentItem takes the oldest idle copy or makes one, then enters it in the map; the copy's own
 * return event leads through ReturnItem back to the idle queue. When that queue has grown long, it
 * is trimmed after a delay.
 */
#include "vr_input/pooling/item_pool_presenter.h"

#include "engine/reactive/frame_streams.h"
#include "foundation/application/application_controller.h"
#include "vr_input/pooling/interactive_pooled_item.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Pooling {
namespace {

constexpr std::size_t MostIdle = 50, LeastKept = 10;

} // namespace

InteractivePooledItem& ItemPoolPresenterBehaviour::RentItem(Views::GrabableInteractiveItem& item) {
    if (const auto rented = RentedFor(item.Id())) return *rented;
    InteractivePooledItem& copy = TakeIdle();
    copy.Init(item);
    copy.GetNode().SetActive(true);
    copy.OnRent();
    // ReturnItem erases by the copy's own id, so that id must equal the item's by now; Init has to
    // come first.
    _rented[item.Id()] = copy;
    return copy;
}

InteractivePooledItem& ItemPoolPresenterBehaviour::TakeIdle() {
    if (!_idle.empty()) {
        InteractivePooledItem& copy = *_idle.front();
        _idle.pop_front();
        return copy;
    }
    InteractivePooledItem& copy = GetNode().AddChild("Pooled item").Add<InteractivePooledItem>();
    // Subscribed once, when the copy is built, and not on each rent, so a reused copy still
    // returns only once.
    copy.OnReturnAsObservable().Subscribe([this, &copy] { ReturnItem(copy); }).AddTo(Disposable());
    return copy;
}

void ItemPoolPresenterBehaviour::ReturnItem(InteractivePooledItem& copy) {
    if (!copy.IsUsed()) return;
    _rented.erase(copy.Id());
    copy.OnPoolReturn();
    copy.GetNode().SetActive(false).SetParent(GetNode());
    _idle.emplace_back(copy);
    if (_idle.size() > MostIdle) Timer(1s).Subscribe([this] { Shrink(); }).AddTo(Disposable());
}

void ItemPoolPresenterBehaviour::Shrink() {
    // The bound is worked out once, before the queue starts to shrink: 51 idle copies leave 25, 16
    // leave 10, and fewer than 10 are left alone.
    for (const std::size_t kept = std::max(LeastKept, _idle.size() / 2); _idle.size() > kept; _idle.pop_front())
        _idle.front()->GetNode().Destroy();
}

Ref<InteractivePooledItem> ItemPoolPresenterBehaviour::RentedFor(std::uint32_t itemId) const {
    const auto entry = _rented.find(itemId);
    return entry == _rented.end() ? nullptr : entry->second;
}

} // namespace Pooling

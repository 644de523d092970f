#pragma once

#include <functional>
#include <type_traits>
#include <utility>

/// Whether this device is in a room: hosting it, serving it, or a member of it. Every other such test asks this one.
bool InRoom();

/// The command form of a change that a room shares. While there is a room, `send` asks it for the change, and the room
/// makes it on every member's device, this one's too; without one, `make` makes it on `here` at once. Both take `args`.
/// A presenter binds its room and itself, so that each form is one line and none can leave the room out:
///
///     void AnatomyPresenter::CmdSetFaded(SystemType system, bool value) {
///         Route(&IAnatomyRelay::CmdSetSystemFaded, &AnatomyPresenter::SetFaded, system, value);
///     }
///
/// `room` is anything that tests false when there is none. The result is what `make` gives; in a room, what `send`
/// gives if that is of the same type, and otherwise an empty one.
template <class Room, class Send, class Here, class Make, class... Args>
auto RouteToRoom(const Room& room, Send&& send, Here& here, Make&& make, Args&&... args)
    -> std::invoke_result_t<Make, Here&, Args...> {
    using Result = std::invoke_result_t<Make, Here&, Args...>;
    if (!room) return std::invoke(std::forward<Make>(make), here, std::forward<Args>(args)...);
    if constexpr (std::is_same_v<std::invoke_result_t<Send, decltype(*room), Args...>, Result>) {
        return std::invoke(std::forward<Send>(send), *room, std::forward<Args>(args)...);
    } else {
        std::invoke(std::forward<Send>(send), *room, std::forward<Args>(args)...);
        return Result();
    }
}

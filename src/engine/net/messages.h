#pragma once

#include "engine/net/wire.h"
#include "engine/net/wire_names.h"

#include <functional>
#include <unordered_map>

namespace Engine::Net {

class Connection;

/// Room for a snapshot of some 20,000 moved items.
inline constexpr std::size_t MaxMessageSize = 1 << 20;

template <class Message>
Bytes Pack(const Message& message) {
    return Encode(MessageId<Message>, message);
}

/// Takes packets apart and hands each message to the handler of its type. The server and the client each own one.
class MessageHandlers {
public:
    /// Replaces any earlier handler of that type; throws if another type has the same id. Unless it says otherwise, a
    /// message from a connection that has not joined is dropped.
    template <class Message>
    void Set(std::function<void(Connection& sender, const Message&)> handler, bool needsAuthentication = true) {
        Entry& entry = EntryFor(MessageId<Message>, Message::WireName);
        entry.handle = [handler = std::move(handler)](Connection& sender, ByteView body) {
            handler(sender, Decode<Message>(body));
        };
        entry.needsAuthentication = needsAuthentication;
    }

    /// Never throws: a bad message is logged and dropped. Ends early if a handler closes the connection.
    void Dispatch(Connection& sender, ByteView packet) const;

private:
    void Handle(Connection& sender, ByteView message) const;

    struct Entry {
        std::string_view name;
        std::function<void(Connection&, ByteView)> handle;
        bool needsAuthentication = true;
    };
    Entry& EntryFor(std::uint16_t id, std::string_view name);

    std::unordered_map<std::uint16_t, Entry> _handlers;
};

} // namespace Engine::Net

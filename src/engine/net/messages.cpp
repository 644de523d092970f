/*
 * Splits a packet into messages and hands them to the registered handlers. Dispatch reads a size
 * and cuts out that many bytes; Handle reads the id from them, checks that the sender may send it,
 * and passes on the rest as the body. A WireError at either level marks the sender as malformed,
 * which ends the loop in Dispatch.
 */
#include "engine/net/messages.h"

#include "engine/core/log.h"
#include "engine/net/connection.h"

namespace Engine::Net {

MessageHandlers::Entry& MessageHandlers::EntryFor(std::uint16_t id, std::string_view name) {
    Entry& entry = _handlers[id];
    // An empty name means the entry was made just now by the lookup above.
    if (!entry.name.empty() && entry.name != name)
        throw std::logic_error(fmt::format("{} and {} have the same id", entry.name, name));
    entry.name = name;
    return entry;
}

void MessageHandlers::Dispatch(Connection& sender, ByteView packet) const {
    Reader reader(packet);
    try {
        // Tested again before each message, since the one before may have closed the connection or
        // marked it.
        while (reader.Left() > 0 && sender.IsOpen() && !sender._malformed) {
            const auto size = reader.Read<std::uint32_t>();
            // A size of 1,048,576 still passes; one more byte throws.
            if (size > MaxMessageSize) throw WireError("The message is too large");
            Handle(sender, reader.Take(size));
        }
    } catch (const WireError& error) {
        sender._malformed = true;
        if (sender.CountDropped())
            Log::Warning("Dropped the rest of a packet from connection {}: {}. Further drops are only counted.",
                         sender.Id(), error.what());
    }
}

void MessageHandlers::Handle(Connection& sender, ByteView message) const {
    try {
        Reader reader(message);
        const auto id = reader.Read<std::uint16_t>();
        const auto found = _handlers.find(id);
        if (found == _handlers.end()) throw WireError(fmt::format("There is no message {}", id));

        // Something sent before the room let it in may be honest.
        if (found->second.needsAuthentication && !sender.IsAuthenticated()) {
            if (sender.CountDropped())
                Log::Warning(
                    "Dropped a message from connection {}, which has not joined. Further drops are only counted.",
                    sender.Id());
            // The sender is not marked, so the rest of the packet is still read.
            return;
        }
        const auto handler = found->second.handle; // It may replace itself.
        handler(sender, reader.Take(reader.Left()));
    } catch (const WireError& error) {
        sender._malformed = true;
        if (sender.CountDropped())
            Log::Warning("Dropped a message from connection {}: {}. Further drops are only counted.", sender.Id(),
                         error.what());
    } catch (...) {
        // A failure in the handler's own code does not count against the sender, and the next
        // message is handled as usual.
        Log::CurrentException("A network handler");
    }
}

} // namespace Engine::Net

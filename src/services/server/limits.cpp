/*
 * Cuts the address out of a peer string, and logs a refusal the first time its address and kind
 * are seen, for callers on several threads.
 */
#include "services/server/limits.h"

#include "engine/core/log.h"

namespace Services {
namespace {

/// Past this many, the log starts afresh rather than grow without end.
constexpr std::size_t MaxRemembered = 10'000;

} // namespace

std::string AddressOf(std::string_view peer) {
    if (const auto scheme = peer.find(':');
        scheme != std::string_view::npos && peer.substr(0, scheme).starts_with("ipv"))
        peer.remove_prefix(scheme + 1);
    // An IPv6 address has colons of its own inside the brackets: "ipv6:[::1]:5000" has lost
    // "ipv6:" by now and gives "::1".
    if (peer.starts_with('[')) return std::string(peer.substr(1, peer.find(']') - 1));
    return std::string(peer.substr(0, peer.rfind(':')));
}

void RefusalLog::Refused(std::string_view address, std::string_view what) {
    std::string key = fmt::format("{} {}", address, what);
    {
        const std::scoped_lock lock(_mutex);
        if (_logged.size() >= MaxRemembered) _logged.clear();
        // The insert fails for a pair already logged.
        if (!_logged.insert(std::move(key)).second) return;
    }
    Engine::Log::Warning("Refused {} to {}", what, address);
}

RefusalLog& Refusals() {
    static RefusalLog log;
    return log;
}

} // namespace Services

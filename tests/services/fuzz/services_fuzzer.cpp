// Feeds a session's calls on the match table, and the relay's frames, with bytes from the fuzzer. The first byte
// chooses what the rest is; a match id of 1 stands for another client's match, so that the checks between clients
// are reached.
#include "engine/core/log.h"
#include "engine/net/relay/relay_protocol.h"
#include "services/matchmaking/match_table.h"
#include "services/matchmaking/memory_store.h"

namespace {

using namespace osmira::services;
using namespace Engine::Net::Relay;

// Gives nothing for bytes that are not a valid message, so the table is called only with requests
// that parsed.
template <class Request>
std::optional<Request> Parse(const std::uint8_t* data, std::size_t size) {
    Request request;
    if (!request.ParseFromArray(data, int(size))) return std::nullopt;
    return request;
}

template <class Request>
void AimAt(Request& request, std::uint64_t other) {
    // Real ids are given out by the table, and the fuzzer would hardly hit one by chance; the
    // fixed value 1 gives it a way to name the other client's match.
    if (request.match_id() == 1) request.set_match_id(other);
}

void CallTable(std::uint8_t kind, const std::uint8_t* data, std::size_t size) {
    // The store and the table live on from one input to the next, so each call has to end both of
    // its sessions, or matches would pile up and a result would depend on earlier inputs.
    static Services::MemoryStore store;
    static Services::MatchTable table({.store = store});
    const auto caller = table.OpenSession({"127.0.0.1", "device"}).value(),
               other = table.OpenSession({"127.0.0.1", "device"}).value();
    CreateMatchRequest theirs;
    // Two clients and no data are the marks by which the check after the call recognises an
    // untouched match.
    theirs.set_max_clients(2);
    const std::uint64_t otherMatch = table.Create(other.session(), theirs).id();
    // A forged secret now and then.
    const std::string secret = kind & 0x80
                                   ? std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 32))
                                   : caller.session();
    // The byte serves twice: its top bit picks the secret and its remainder by 7 the call. So
    // 0x83, which is 131, makes a Destroy with a forged secret, as 131 % 7 is 5. Refused calls and
    // malformed frames are expected and caught; any other exception gets out and counts as a
    // failure.
    try {
        switch (kind % 7) {
        case 0:
            if (auto request = Parse<CreateMatchRequest>(data, size)) table.Create(secret, *request);
            break;
        case 1:
            // The comma expression redirects the id first and then passes on the same request.
            if (auto request = Parse<JoinMatchRequest>(data, size))
                table.Join(secret, (AimAt(*request, otherMatch), *request));
            break;
        case 2:
            if (auto request = Parse<SetMatchDataRequest>(data, size))
                table.SetData(secret, (AimAt(*request, otherMatch), *request));
            break;
        case 3:
            if (auto request = Parse<GetMatchListRequest>(data, size)) table.List(secret, *request);
            break;
        case 4:
            if (auto request = Parse<MatchIdRequest>(data, size))
                table.Leave(secret, (AimAt(*request, otherMatch), *request));
            break;
        case 5:
            if (auto request = Parse<MatchIdRequest>(data, size))
                table.Destroy(secret, (AimAt(*request, otherMatch), *request));
            break;
        case 6: {
            // This case leaves the table alone: it reads a frame and decodes the body as the type
            // that belongs to the frame's kind.
            const Frame frame = ReadFrame({data, size});
            if (frame.kind == Kind::Open) Engine::Net::Decode<OpenRoom>(frame.body);
            if (frame.kind == Kind::Opened || frame.kind == Kind::Redirect)
                Engine::Net::Decode<RoomAddress>(frame.body);
            if (frame.kind == Kind::Refused) Engine::Net::Decode<std::string>(frame.body);
            break;
        }
        }
    } catch (const Services::RefusedCall&) {
    } catch (const Engine::Net::WireError&) {
    }
    // Whatever the call did, another client's match is changed only by that client.
    const auto match = store.Find(otherMatch);
    // Covers a match that is gone, has a new owner, or has a changed size or data.
    if (!match || match->client_id() != other.client_id() || match->max_clients() != 2 || match->data_size() != 0)
        std::abort();
    table.EndSession(caller.session());
    // Ending the owner's session must take its match along, which the next line checks.
    table.EndSession(other.session());
    if (store.Find(otherMatch)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser, so the log level is set once, on the first input, and not for each
    // one.
    static const bool quiet = (Engine::Log::SetConsoleLevel(Engine::Log::Level::Error), true);
    (void)quiet;
    // An empty input has no byte to choose a call by. With a single byte the rest is empty, and
    // data + 1 is then the end of the buffer, which may be formed but not read.
    if (size > 0) CallTable(data[0], data + 1, size - 1);
    return 0;
}

/*
 * Opens and ends client sessions and carries out their match calls, with the sessions in maps
 * behind `_mutex` and the match records in the store. A match call first goes through `ClientOf`,
 * which turns the secret into a client id or refuses. The lock is let go while the store works, so
 * Create and Join look the session up again afterwards and undo their change if it has ended. The
 * `created` and `joined` sets must match what the store was told, since `EndSession` works from
 * them alone.
 */
#include "services/matchmaking/match_table.h"

#include "engine/core/log.h"

namespace Services {
namespace {

using namespace osmira::services;
using Engine::Log::Info;
using Engine::Log::Warning;
using Reason = RefusedCall::Reason;

constexpr int MaxKeyLength = 256, MaxClients = 1024, MaxPerPage = 1000, MaxFilters = 32;

void CheckEntry(const Entry& entry, const Limits& limits) {
    if (entry.key().empty() || entry.key().size() > MaxKeyLength)
        throw RefusedCall(Reason::Invalid, fmt::format("A key must have 1 to {} bytes", MaxKeyLength));
    if (entry.value().kind_case() == Value::KIND_NOT_SET)
        throw RefusedCall(Reason::Invalid, fmt::format("The key \"{}\" has no value", entry.key()));
    // `text()` is empty for a value of another kind, so this bounds text values alone.
    if (std::ssize(entry.value().text()) > limits.bytesPerValue)
        throw RefusedCall(Reason::Invalid,
                          fmt::format("The value of \"{}\" is over {} bytes", entry.key(), limits.bytesPerValue));
}

/// Sets each entry in turn: a new key goes at the end, a known one keeps its place.
void SetEntries(Match& match, const google::protobuf::RepeatedPtrField<Entry>& entries, const Limits& limits) {
    const auto tooMany = [&] {
        return RefusedCall(Reason::Invalid, fmt::format("A match holds at most {} keys", limits.keysPerMatch));
    };
    if (entries.size() > limits.keysPerMatch) throw tooMany();
    for (const Entry& entry : entries) {
        CheckEntry(entry, limits);
        // A repeated key finds the entry that an earlier turn added, so its last value wins: a=1,
        // b=2, a=3 leaves a=3, b=2.
        const auto found = std::ranges::find(*match.mutable_data(), entry.key(), &Entry::key);
        if (found != match.mutable_data()->end())
            *found->mutable_value() = entry.value();
        else if (match.data_size() < limits.keysPerMatch)
            *match.add_data() = entry;
        else
            throw tooMany();
    }
    // Measures the whole match and not the request, since entries sent one call at a time would
    // else add up past the limit. A throw leaves `match` partly changed, so callers pass one that
    // can be dropped: Create a local one, SetData the copy that `MemoryStore::Update` hands out.
    std::size_t bytes = 0;
    for (const Entry& entry : match.data()) bytes += entry.ByteSizeLong();
    if (bytes > std::size_t(limits.bytesPerMatch))
        throw RefusedCall(Reason::Invalid, fmt::format("A match's data holds at most {} bytes", limits.bytesPerMatch));
}

Match Found(std::optional<Match> match, std::uint64_t id) {
    if (!match) throw RefusedCall(Reason::NotFound, fmt::format("There is no match {:x}", id));
    return std::move(*match);
}

// The count is unsigned, so taking 1 from 0 would wrap round to a huge number; the minimum makes 3
// into 2 and leaves 0 at 0.
void LeaveOne(Match& match) {
    match.set_clients(match.clients() - std::min(match.clients(), 1u));
}

} // namespace

std::optional<SessionStarted> MatchTable::OpenSession(const Caller& caller) {
    SessionStarted started;
    started.set_session(RandomSecret());
    started.set_client_id(RandomId());
    {
        const std::scoped_lock lock(_mutex);
        if (_closed) return std::nullopt;
        // The counts are those before this session: with a limit of 2, the third call finds 2 and
        // is refused.
        if (_perAddress[caller.address] >= _setup.limits.sessionsPerAddress ||
            _perCredential[caller.credential] >= _setup.limits.sessionsPerCredential) {
            const bool address = _perAddress[caller.address] >= _setup.limits.sessionsPerAddress;
            Refusals().Refused(caller.address, address ? "more sessions" : "more sessions under its credential");
            throw RefusedCall(Reason::Full, address ? "This address holds as many sessions as it may"
                                                    : "This credential holds as many sessions as it may");
        }
        ++_perAddress[caller.address];
        ++_perCredential[caller.credential];
        _sessions[started.session()] = {.clientId = started.client_id(), .caller = caller};
    }
    if (_setup.passes) {
        started.set_voice_ticket(_setup.passes->OpenSession(started.session()));
        // The store has to know the ticket before a match can be entered under it:
        // `MemoryStore::EnterMatch` ignores a ticket that it does not hold.
        _setup.store.AddSession(started.voice_ticket());
        const std::scoped_lock lock(_mutex);
        if (const auto session = _sessions.find(started.session()); session != _sessions.end())
            session->second.ticket = started.voice_ticket();
    }
    return started;
}

// Takes the session out of the map under the lock, then tells the voice and the store without it,
// so a slow store does not hold up the other sessions. A second call for the same secret returns
// at once.
void MatchTable::EndSession(const std::string& secret) {
    Session session;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _sessions.find(secret);
        if (found == _sessions.end()) return;
        session = std::move(found->second);
        _sessions.erase(found);
        // Drops a count that reaches 0, so the maps do not keep growing with callers that have
        // gone.
        for (auto [counts, key] :
             {std::pair(&_perAddress, &session.caller.address), std::pair(&_perCredential, &session.caller.credential)})
            if (--(*counts)[*key] <= 0) counts->erase(*key);
    }
    Info("The session of client {:x} ended", session.clientId);
    try {
        // A store that has gone must not take the services with it.
        if (_setup.passes) _setup.passes->EndSession(secret);
        if (!session.ticket.empty()) _setup.store.RemoveSession(session.ticket);
        for (const std::uint64_t id : session.created) _setup.store.Remove(id);
        // A joined match may be gone already, removed by its creator; `Update` then gives nothing,
        // which is no failure here.
        for (const std::uint64_t id : session.joined) _setup.store.Update(id, LeaveOne);
    } catch (const std::exception& error) {
        Warning("The matches of client {:x} could not all be ended: {}", session.clientId, error.what());
    }
}

// Leaves the sessions in the map: each still needs its `EndSession` to take its matches out of the
// store.
void MatchTable::Close() {
    const std::scoped_lock lock(_mutex);
    _closed = true;
}

int MatchTable::SessionCount() {
    const std::scoped_lock lock(_mutex);
    return int(_sessions.size());
}

std::vector<std::uint64_t> MatchTable::CreatedMatches() {
    std::vector<std::uint64_t> ids;
    const std::scoped_lock lock(_mutex);
    for (const auto& [secret, session] : _sessions)
        ids.insert(ids.end(), session.created.begin(), session.created.end());
    return ids;
}

std::vector<std::string> MatchTable::Tickets() {
    std::vector<std::string> tickets;
    const std::scoped_lock lock(_mutex);
    // A ticket is empty without voice passes, and for a moment in `OpenSession` between storing
    // the session and storing its ticket.
    for (const auto& [secret, session] : _sessions)
        if (!session.ticket.empty()) tickets.push_back(session.ticket);
    return tickets;
}

// Create and Join call this with `_mutex` held, so that `EndSession` cannot come between the
// change to the session's set and this news of it. It must not lock `_mutex` itself, which is not
// recursive.
void MatchTable::Entered(const std::string& secret, const std::string& ticket, std::uint64_t match) {
    if (!_setup.passes) return;
    _setup.passes->Enter(secret, match);
    _setup.store.EnterMatch(ticket, match);
}

void MatchTable::Left(const std::string& secret, const std::string& ticket, std::uint64_t match) {
    if (!_setup.passes) return;
    _setup.passes->Leave(secret, match);
    _setup.store.LeaveMatch(ticket, match);
}

// Takes the lock itself, so it must be called without it. The answer holds for that moment: the
// session may end right after, which is why later steps look it up again.
std::uint64_t MatchTable::ClientOf(const std::string& secret) {
    const std::scoped_lock lock(_mutex);
    const auto found = _sessions.find(secret);
    if (found == _sessions.end() || _closed) throw RefusedCall(Reason::NotAllowed, "The call names no open session");
    return found->second.clientId;
}

Match MatchTable::Create(const std::string& secret, const CreateMatchRequest& request) {
    const std::uint64_t client = ClientOf(secret);
    if (request.max_clients() < 1 || request.max_clients() > MaxClients)
        throw RefusedCall(Reason::Invalid, fmt::format("A match is for 1 to {} clients", MaxClients));
    Match match;
    match.set_client_id(client);
    match.set_max_clients(request.max_clients());
    // The creator takes a place: a match for 1 client is full from the start, as Join then finds 1
    // >= 1.
    match.set_clients(1);
    SetEntries(match, request.data(), _setup.limits);
    {
        const std::scoped_lock lock(_mutex);
        const auto session = _sessions.find(secret);
        if (session != _sessions.end() && std::ssize(session->second.created) >= _setup.limits.matchesPerSession) {
            Refusals().Refused(session->second.caller.address, "more matches");
            throw RefusedCall(Reason::Full,
                              fmt::format("A session holds at most {} matches", _setup.limits.matchesPerSession));
        }
    }
    _setup.store.Create(match);
    const std::scoped_lock lock(_mutex);
    // If `EndSession` ran since the last look, it did not know of the new match, so this call has
    // to remove it.
    const auto session = _sessions.find(secret);
    if (session == _sessions.end()) {
        // It ended while the match was being made.
        _setup.store.Remove(match.id());
        throw RefusedCall(Reason::NotAllowed, "The session ended");
    }
    session->second.created.insert(match.id());
    Entered(secret, session->second.ticket, match.id());
    return match;
}

Match MatchTable::Join(const std::string& secret, const JoinMatchRequest& request) {
    const std::uint64_t client = ClientOf(secret);
    {
        const std::scoped_lock lock(_mutex);
        if (const auto session = _sessions.find(secret);
            session != _sessions.end() && session->second.joined.contains(request.match_id()))
            throw RefusedCall(Reason::Invalid, "This client is in that match already");
    }
    // The checks and the new count sit in one callback so that they see the same state;
    // `MemoryStore` runs it under its lock and keeps nothing of it on a throw. With 3 of 4 places
    // taken this call makes it 4, and the next is refused.
    Match match = Found(_setup.store.Update(request.match_id(),
                                            [&](Match& stored) {
                                                if (stored.client_id() == client)
                                                    throw RefusedCall(Reason::Invalid, "This client made that match");
                                                if (stored.clients() >= stored.max_clients())
                                                    throw RefusedCall(Reason::Full, "The match is full");
                                                stored.set_clients(stored.clients() + 1);
                                            }),
                        request.match_id());
    const std::scoped_lock lock(_mutex);
    // A session that ended meanwhile went without this match in its `joined` set, so its place is
    // given back here.
    if (const auto session = _sessions.find(secret); session != _sessions.end()) {
        session->second.joined.insert(match.id());
        Entered(secret, session->second.ticket, match.id());
    } else {
        _setup.store.Update(match.id(), LeaveOne);
    }
    return match;
}

Match MatchTable::SetData(const std::string& secret, const SetMatchDataRequest& request) {
    const std::uint64_t client = ClientOf(secret);
    if (request.change_case() == SetMatchDataRequest::CHANGE_NOT_SET)
        throw RefusedCall(Reason::Invalid, "The call changes nothing");
    return Found(_setup.store.Update(request.match_id(),
                                     [&](Match& match) {
                                         if (match.client_id() != client)
                                             throw RefusedCall(Reason::NotAllowed,
                                                               "Only the client that made a match may change it");
                                         // A whole set replaces the data, while a single entry is
                                         // merged into it: from a, b, sending the set c leaves c,
                                         // and sending the entry c leaves a, b, c.
                                         if (request.has_data()) {
                                             match.clear_data();
                                             SetEntries(match, request.data().entries(), _setup.limits);
                                         } else {
                                             google::protobuf::RepeatedPtrField<Entry> one;
                                             *one.Add() = request.entry();
                                             SetEntries(match, one, _setup.limits);
                                         }
                                     }),
                 request.match_id());
}

MatchList MatchTable::List(const std::string& secret, const GetMatchListRequest& request) {
    ClientOf(secret);
    if (request.page_number() < 0 || request.results_per_page() < 1 || request.results_per_page() > MaxPerPage)
        throw RefusedCall(Reason::Invalid, fmt::format("A page is 0 or more, of 1 to {} matches", MaxPerPage));
    if (request.filters_size() > MaxFilters)
        throw RefusedCall(Reason::Invalid, fmt::format("A list takes at most {} filters", MaxFilters));
    const std::vector<Filter> filters(request.filters().begin(), request.filters().end());
    CheckFilters(filters);
    MatchList list;
    // An answer larger than a client takes would reach nobody: it ends, short, where the next match would not fit.
    std::size_t bytes = 0;
    for (Match& match : _setup.store.List(filters, request.page_number(), request.results_per_page())) {
        if (!request.include_match_data()) match.clear_data();
        bytes += match.ByteSizeLong() + 8;
        // With `listBytes` at 1000 and matches of 492 bytes, each counts 500: two fit exactly, and
        // the third ends the list.
        if (bytes > std::size_t(_setup.limits.listBytes)) break;
        *list.add_matches() = std::move(match);
    }
    return list;
}

void MatchTable::Leave(const std::string& secret, const MatchIdRequest& request) {
    ClientOf(secret);
    std::string ticket;
    {
        const std::scoped_lock lock(_mutex);
        const auto session = _sessions.find(secret);
        // The erase is check and change in one locked step, so of two equal calls only one goes on
        // to lower the count.
        if (session == _sessions.end() || !session->second.joined.erase(request.match_id()))
            throw RefusedCall(Reason::NotFound, "This client is not in that match");
        ticket = session->second.ticket;
    }
    Left(secret, ticket, request.match_id());
    _setup.store.Update(request.match_id(), LeaveOne);
}

void MatchTable::Destroy(const std::string& secret, const MatchIdRequest& request) {
    ClientOf(secret);
    std::string ticket;
    {
        const std::scoped_lock lock(_mutex);
        const auto session = _sessions.find(secret);
        // The session's own set decides who may destroy. The store is asked only to choose between
        // the two refusals.
        if (session == _sessions.end() || !session->second.created.erase(request.match_id())) {
            const bool exists = _setup.store.Find(request.match_id()).has_value();
            throw RefusedCall(exists ? Reason::NotAllowed : Reason::NotFound,
                              exists ? "Only the client that made a match may destroy it" : "There is no such match");
        }
        ticket = session->second.ticket;
    }
    Left(secret, ticket, request.match_id());
    // Sessions that joined keep the id in `joined`; their later leave finds no match in the store
    // and lowers no count.
    _setup.store.Remove(request.match_id());
}

} // namespace Services

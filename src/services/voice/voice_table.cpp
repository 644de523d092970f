/*
 * Decides who may speak in which channel, and turns each incoming datagram into the datagrams to
 * send. A ticket opens a session, the session joins channels by match and name, and from then on
 * its packets are checked with its own media key and sealed anew for each listener. Sessions are
 * kept by secret, channels by a number of this process's own, and two further maps lead to them
 * from participants and from names; one mutex guards them all. Members in other processes stand in
 * a channel's `elsewhere`, filled when the channel is made and kept up by `Hear`. Nothing is sent
 * from here: `Route` and `Hear` return what the caller is to send.
 */
#include "services/voice/voice_table.h"

#include "engine/core/log.h"
#include "services/matchmaking/match_filters.h"
#include "services/matchmaking/match_store.h"

#include <fmt/format.h>

namespace Services {
namespace {

using namespace osmira::services;
using Reason = RefusedCall::Reason;

/// Whether `sequence` comes after `last`, allowing for the count to wrap.
bool IsNewer(std::uint32_t sequence, const std::optional<std::uint32_t>& last) {
    // The difference wraps at 32 bits and is read as signed: 2 after 0xFFFFFFFF gives 3, so it is
    // newer, while an equal sequence gives 0 and is not. Before the first packet everything is
    // newer.
    return !last || std::int32_t(sequence - *last) > 0;
}

} // namespace

VoiceTable::VoiceTable(Setup setup) : _setup(setup) {
    if (_setup.passes)
        _setup.passes->Watch(
            [this](const std::string& ticket, std::optional<std::uint64_t> match) { Depart(ticket, match); });
}

VoiceTable::~VoiceTable() {
    // The callback holds `this`, and the passes outlive the table, so they must let go of it here.
    if (_setup.passes) _setup.passes->Watch(nullptr);
}

std::optional<LoggedIn> VoiceTable::OpenSession(const std::string& displayName, const std::string& ticket,
                                                EventSink sink, Ender end) {
    const std::scoped_lock lock(_mutex);
    // Read under the lock that `Close` takes, so no session is added once `Close` has returned.
    if (_closed) return std::nullopt;
    // Asked under the lock: a `Depart` that begins after this check waits until the session is in
    // the map, and so finds it.
    if (!_setup.passes || !_setup.passes->IsTicket(ticket))
        throw RefusedCall(Reason::NotAllowed,
                          "Log in with the ticket that this device's matchmaking session was given");
    std::string secret = RandomSecret();
    std::uint32_t participant = 0;
    // The number is cut to 32 bits and may repeat, so it is drawn again until it is free. Zero is
    // never given out.
    do participant = std::uint32_t(RandomId());
    while (participant == 0 || _participants.contains(participant));
    Session& session = _sessions[secret];
    session.name = displayName.substr(0, _setup.mostNameBytes);
    session.ticket = ticket;
    // `Depart` compares digests, while `Join` still needs the ticket itself, so both are kept.
    session.ticketDigest = Digest(ticket);
    session.end = std::move(end);
    session.participant = participant;
    // Eight hexadecimal digits: participant 255 has the key 000000ff.
    session.key = fmt::format("{:08x}", participant);
    session.mediaKey = RandomVoiceKey();
    session.sink = std::move(sink);
    // A datagram names only its participant, and `Route` finds the session through this entry. It
    // must go whenever the session goes.
    _participants[participant] = secret;

    LoggedIn loggedIn;
    loggedIn.set_session(secret);
    loggedIn.set_participant(participant);
    loggedIn.set_participant_key(session.key);
    loggedIn.set_media_key(session.mediaKey.data(), session.mediaKey.size());
    loggedIn.set_media_port(_setup.mediaPort);
    loggedIn.set_media_host(_setup.mediaHost);
    return loggedIn;
}

// An unknown secret is ignored, so ending a session twice does no harm. The session's `Ender` is
// not called on this path.
void VoiceTable::EndSession(const std::string& secret) {
    const std::scoped_lock lock(_mutex);
    const auto found = _sessions.find(secret);
    if (found == _sessions.end()) return;
    Session& session = found->second;
    // Loops over a copy, as `LeaveLocked` erases from `session.channels`. The session must still
    // be in the map, because the events about its leaving read it.
    for (const std::uint32_t channel : std::set(session.channels)) LeaveLocked(secret, session, channel);
    _participants.erase(session.participant);
    _sessions.erase(found);
}

void VoiceTable::Close() {
    const std::scoped_lock lock(_mutex);
    // Only new logins are refused from now on; open sessions stay and can still join and speak.
    _closed = true;
}

std::size_t VoiceTable::Sessions() const {
    const std::scoped_lock lock(_mutex);
    return _sessions.size();
}

// Call with the lock held, and keep the reference no longer than the lock. Adding other sessions
// does not move it, since a map's elements stay in place.
VoiceTable::Session& VoiceTable::SessionOf(const std::string& secret) {
    const auto found = _sessions.find(secret);
    if (found == _sessions.end()) throw RefusedCall(Reason::NotAllowed, "Log in to the voice service first");
    return found->second;
}

VoiceEvent VoiceTable::Event(bool added, const Channel& channel, const Session& session) {
    return Event(added, channel, session.participant, session.key);
}

VoiceEvent VoiceTable::Event(bool added, const Channel& channel, std::uint32_t number, const std::string& key) {
    VoiceEvent event;
    // Only the chosen branch runs, so the event carries either the added or the removed
    // participant.
    Participant& participant = added ? *event.mutable_participant_added() : *event.mutable_participant_removed();
    participant.set_channel(channel.name);
    participant.set_participant(number);
    participant.set_participant_key(key);
    return event;
}

void VoiceTable::Tell(const std::function<void(VoiceExchange&)>& telling) const {
    // The callback may stop halfway or, without an exchange, not run at all. A caller must cope
    // without its results.
    if (_setup.exchange)
        Engine::Log::Guarded("Telling the other processes of the voice", [&] { telling(*_setup.exchange); });
}

std::uint32_t VoiceTable::Join(const std::string& secret, std::uint64_t match, std::string_view pass,
                               const std::string& name) {
    // A display name that is too long is cut, but a channel's name is refused: cut, two long names
    // could become one channel.
    if (name.empty() || name.size() > _setup.mostNameBytes)
        throw RefusedCall(Reason::Invalid, fmt::format("A channel's name has 1 to {} bytes", _setup.mostNameBytes));
    const std::scoped_lock lock(_mutex);
    Session& session = SessionOf(secret);
    if (!_setup.passes || !_setup.passes->Admits(match, pass) || !_setup.passes->IsIn(session.ticket, match))
        throw RefusedCall(Reason::NotAllowed, "Only the members of a room may join its voice");
    // Finds the channel or reserves its name with 0 for a number. `isNew` later decides whether a
    // refusal takes the channel back and whether the exchange is asked for members.
    auto [numbered, isNew] = _channelNumbers.try_emplace({match, name}, 0);
    if (isNew) {
        do numbered->second = std::uint32_t(RandomId());
        while (numbered->second == 0 || _channels.contains(numbered->second));
        _channels[numbered->second] = {.match = match, .name = name};
    }
    const std::uint32_t number = numbered->second;
    Channel& channel = _channels.at(number);
    if (session.channels.contains(number)) {
        // A device whose answer came too late asks again: it is told again who is in, as at its first join.
        for (const std::string& member : channel.members) session.sink(Event(true, channel, _sessions.at(member)));
        for (const auto& [participant, member] : channel.elsewhere)
            session.sink(Event(true, channel, participant, member.key));
        return number;
    }
    // Checked after a repeated join has been answered, so asking again for a channel already
    // joined works at the limit too. With a limit of 8, the ninth channel is refused.
    if (session.channels.size() >= _setup.mostChannelsPerSession) {
        // The channel was made above and has no member yet. Left in the maps it would stay there,
        // since channels are otherwise removed only when their last member leaves.
        if (isNew) {
            _channels.erase(number);
            _channelNumbers.erase({match, name});
        }
        throw RefusedCall(Reason::Full,
                          fmt::format("A session is in at most {} channels at once", _setup.mostChannelsPerSession));
    }
    channel.members.push_back(secret);
    session.channels.insert(number);
    // `Hear` drops news of channels that this process does not have, so the first member here asks
    // who is elsewhere. After that `Hear` keeps the list current, and later members use it as it
    // is.
    Tell([&](VoiceExchange& exchange) {
        exchange.Joined(match, name, {.participant = session.participant, .key = session.key, .process = {}});
        if (isNew)
            for (VoiceExchange::Member& member : exchange.MembersElsewhere(match, name))
                channel.elsewhere[member.participant] = std::move(member);
    });
    // The new member is already in the list, so it hears of itself as well. When C joins A and B,
    // both hear of C, and C hears of A, B and C.
    for (const std::string& member : channel.members) {
        const Session& other = _sessions.at(member);
        other.sink(Event(true, channel, session));
        if (member != secret) session.sink(Event(true, channel, other));
    }
    for (const auto& [participant, member] : channel.elsewhere)
        session.sink(Event(true, channel, participant, member.key));
    return number;
}

void VoiceTable::Leave(const std::string& secret, std::uint64_t match, const std::string& name) {
    const std::scoped_lock lock(_mutex);
    Session& session = SessionOf(secret);
    const auto numbered = _channelNumbers.find({match, name});
    // A name that nobody here uses is only looked up, so leaving never makes a channel.
    if (numbered != _channelNumbers.end() && session.channels.contains(numbered->second))
        LeaveLocked(secret, session, numbered->second);
}

// Call with the lock held. The channel may be gone on return, so the caller must not use a
// reference to it afterwards.
void VoiceTable::LeaveLocked(const std::string& secret, Session& session, std::uint32_t number, bool told) {
    Channel& channel = _channels.at(number);
    // Taken out first, so that the loop below reaches only those who stay.
    std::erase(channel.members, secret);
    session.channels.erase(number);
    Tell([&](VoiceExchange& exchange) { exchange.Left(channel.match, channel.name, session.participant); });
    for (const std::string& member : channel.members) {
        const Session& other = _sessions.at(member);
        other.sink(Event(false, channel, session));
        if (told) session.sink(Event(false, channel, other));
    }
    if (told) {
        for (const auto& [participant, member] : channel.elsewhere)
            session.sink(Event(false, channel, participant, member.key));
        session.sink(Event(false, channel, session));
    }
    // The last member here takes the channel and its `elsewhere` along; a later join draws a new
    // number and asks the exchange again. The name's entry goes first, because `channel` is no
    // longer valid after the second erase.
    if (channel.members.empty()) {
        _channelNumbers.erase({channel.match, channel.name});
        _channels.erase(number);
    }
}

void VoiceTable::Depart(const std::string& ticketDigest, std::optional<std::uint64_t> match) {
    std::vector<Ender> ended;
    {
        const std::scoped_lock lock(_mutex);
        // Goes through all sessions, as several may have logged in with one ticket.
        for (auto found = _sessions.begin(); found != _sessions.end();) {
            auto& [secret, session] = *found;
            if (session.ticketDigest != ticketDigest) {
                ++found;
                continue;
            }
            // The match is read before `LeaveLocked`, which may erase the channel. Without a
            // match, every channel is left.
            for (const std::uint32_t channel : std::set(session.channels))
                if (!match || _channels.at(channel).match == *match) LeaveLocked(secret, session, channel, true);
            // Leaving a match does not log the session out: it keeps its channels in other
            // matches.
            if (match) {
                ++found;
                continue;
            }
            // Moved out before the session is erased, to be called below once the lock is
            // released. An ender that calls `EndSession` would otherwise wait for a mutex that its
            // own thread holds.
            ended.push_back(std::move(session.end));
            _participants.erase(session.participant);
            found = _sessions.erase(found);
        }
    }
    for (const Ender& end : ended)
        if (end) end("This device's matchmaking session ended");
}

std::vector<VoiceTable::Datagram> VoiceTable::Route(std::span<const std::uint8_t> datagram, Endpoint from) {
    // The number is only a claim that selects the key; the packet counts as that participant's
    // once it opens with that key.
    const auto claimed = VoicePacket::ParticipantOf(datagram);
    if (!claimed) return {};
    const std::scoped_lock lock(_mutex);
    const auto secret = _participants.find(*claimed);
    if (secret == _participants.end()) return {};
    Session& sender = _sessions.at(secret->second);
    auto packet = VoicePacket::Open(datagram, sender.mediaKey);
    if (!packet) return {};

    // Speech and hellos are counted apart, so a hello with a high sequence does not make the next
    // speech look old.
    auto& last = packet->IsSpeech() ? sender.lastSpeech : sender.lastHello;
    if (!IsNewer(packet->sequence, last)) return {};
    const auto channel = _channels.find(packet->channel);
    const bool member = channel != _channels.end() &&
                        std::ranges::find(channel->second.members, secret->second) != channel->second.members.end();
    if (packet->IsSpeech() && !member) return {};
    // Set only after every check, so a refused datagram neither uses up its sequence nor moves the
    // endpoint. A device whose address changes is reached at the new one after its next accepted
    // packet.
    last = packet->sequence;
    sender.endpoint = from;
    if (!packet->IsSpeech()) return {};

    VoicePacket forwarded = *packet;
    forwarded.participant = sender.participant;
    // Other processes are told the match and name, because the channel's number means something
    // only here.
    if (!channel->second.elsewhere.empty())
        Tell([&](VoiceExchange& exchange) { exchange.Speak(channel->second.match, channel->second.name, forwarded); });
    return ToMembers(channel->second, forwarded, secret->second);
}

std::vector<VoiceTable::Datagram> VoiceTable::ToMembers(const Channel& channel, const VoicePacket& packet,
                                                        const std::string& speaker) const {
    std::vector<Datagram> out;
    for (const std::string& other : channel.members) {
        if (other == speaker) continue;
        const Session& listener = _sessions.at(other);
        // Each listener has its own key, so the packet is sealed once for each. A member from whom
        // no packet has been accepted yet has no endpoint and is passed over.
        if (listener.endpoint) out.push_back({*listener.endpoint, packet.Seal(listener.mediaKey)});
    }
    return out;
}

void VoiceTable::Hear(const VoiceExchange::Roster& roster) {
    const std::scoped_lock lock(_mutex);
    const auto numbered = _channelNumbers.find({roster.match, roster.channel});
    if (numbered == _channelNumbers.end()) return;
    Channel& channel = _channels.at(numbered->second);
    const std::uint32_t participant = roster.member.participant;
    const bool known = channel.elsewhere.contains(participant);
    // Repeated news changes nothing and is told to nobody, such as the joining of a member that
    // `Join` has already read from the exchange.
    if (roster.added == known) return;
    if (roster.added)
        channel.elsewhere[participant] = roster.member;
    else
        channel.elsewhere.erase(participant);
    for (const std::string& member : channel.members)
        _sessions.at(member).sink(Event(roster.added, channel, participant, roster.member.key));
}

std::vector<VoiceTable::Datagram> VoiceTable::Hear(const VoiceExchange::Speech& speech) {
    const std::scoped_lock lock(_mutex);
    const auto numbered = _channelNumbers.find({speech.match, speech.channel});
    if (numbered == _channelNumbers.end()) return {};
    const Channel& channel = _channels.at(numbered->second);
    // Only from a member that this process knows to be in the channel.
    if (!channel.elsewhere.contains(speech.packet.participant)) return {};
    VoicePacket forwarded = speech.packet;
    // The packet comes with the number of the speaker's process; the listeners here know the
    // channel by this one.
    forwarded.channel = numbered->second;
    return ToMembers(channel, forwarded, {});
}

void VoiceTable::ForgetTheDead() {
    if (!_setup.exchange) return;
    std::set<std::string> processes;
    {
        const std::scoped_lock lock(_mutex);
        // The processes are gathered under the lock but asked about without it, so a slow store
        // does not hold up `Route`.
        for (const auto& [number, channel] : _channels)
            for (const auto& [participant, member] : channel.elsewhere) processes.insert(member.process);
    }
    if (processes.empty()) return;
    std::set<std::string> live;
    bool asked = false;
    // `asked` is set only once `Live` has returned. After a failure the empty `live` would
    // otherwise read as every process being dead.
    Tell([&](VoiceExchange& exchange) { live = exchange.Live(processes), asked = true; });
    // A store that cannot be asked leaves them as they are.
    if (!asked) return;
    const std::scoped_lock lock(_mutex);
    for (auto& [number, channel] : _channels)
        for (auto member = channel.elsewhere.begin(); member != channel.elsewhere.end();) {
            // Members may have come while the lock was free. A process that was not asked about is
            // kept, as nothing is known of it.
            if (!processes.contains(member->second.process) || live.contains(member->second.process)) {
                ++member;
                continue;
            }
            for (const std::string& secret : channel.members)
                _sessions.at(secret).sink(Event(false, channel, member->first, member->second.key));
            member = channel.elsewhere.erase(member);
        }
}

} // namespace Services

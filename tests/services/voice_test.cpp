/*
 * Tests voice at three depths: one datagram sealed and opened; the table of sessions and channels,
 * driven by direct calls and hand-made datagrams; and whole clients that log in over loopback and
 * play into a loopback device, on one host or on two that share a Redis. Membership runs through
 * them all: a matchmaking session's ticket opens a voice login, a match's pass opens its channels,
 * and leaving the match or ending the session takes them away again. Table tests log in, join and
 * greet before they route, since speech goes to the ports that the greeting made known. Client
 * tests run frames until a state is reached, then measure how loud the rendered sound is.
 */
#include "engine/audio/audio_output.h"
#include "engine/audio/voice_codec.h"
#include "engine/audio/voice_link.h"
#include "engine/core/log.h"
#include "service_fixture.h"
#include "services/matchmaking/match_filters.h"
#include "services/voice/voice_client.h"
#include "services/voice/voice_packet.h"
#include "services/voice/voice_service.h"

#include <bit>
#include <cmath>

using namespace Engine;
using namespace Services;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What is said, and where its speaker is, cannot be read on the way; and no two datagrams are enciphered alike.
TEST(VoicePacket, HidesTheSpeechAndThePlaceFromAllButTheHolderOfItsKey) {
    const VoicePacket::Key key = RandomVoiceKey(), other = RandomVoiceKey();
    VoicePacket packet{.kind = VoicePacket::Kind::PlacedSpeech,
                       .participant = 7,
                       .channel = 9,
                       .sequence = 1,
                       .frame = std::vector<std::uint8_t>(40, 'a'),
                       .position = Vec3(1.5f, 2, 3)};
    // The packet names its participant, but the key is handed in apart from it, so whoever opens a
    // datagram must already know whose key to use.
    const auto sealed = packet.Seal(key);
    // Four equal bytes in a row, not one: a single 'a' would turn up by chance in many a sealed
    // datagram, while a run of four hardly does.
    const std::array<std::uint8_t, 4> said{'a', 'a', 'a', 'a'};
    EXPECT_TRUE(std::ranges::search(sealed, said).empty()) << "the speech, in the clear";
    // The bytes of x as they lie in memory, 00 00 c0 3f on a little-endian machine. A search for
    // zero bytes alone would prove little, so x is a number whose bytes are not all zero.
    const auto place = std::bit_cast<std::array<std::uint8_t, 4>>(1.5f);
    EXPECT_TRUE(std::ranges::search(sealed, place).empty()) << "the place, in the clear";

    const auto opened = VoicePacket::Open(sealed, key);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->frame, packet.frame);
    EXPECT_EQ(opened->position, packet.position);
    // A wrong key gives an empty result rather than a packet of garbage, so a caller can tell the
    // two apart by the optional.
    EXPECT_FALSE(VoicePacket::Open(sealed, other));

    // Nothing but the sequence changes, so a difference in the enciphered bytes can come from
    // nowhere else.
    packet.sequence = 2;
    const auto next = packet.Seal(key);
    // The first 13 bytes and the last 8 are cut from both, so that a difference at either end
    // cannot make the check pass: the middle, made from the same speech and place, must itself
    // differ.
    EXPECT_NE(std::vector(next.begin() + 13, next.end() - 8), std::vector(sealed.begin() + 13, sealed.end() - 8));
}

/// The table alone, with sessions whose events are kept, and datagrams sealed by hand.
class VoiceTableTest : public testing::Test {
protected:
    // One logged-in device and what the table has told it. The callbacks that LogIn hands to the
    // table fill `events` and `ended`, so a test reads them after a call instead of waiting for
    // them.
    struct Member {
        /// Its matchmaking session's secret, and the ticket that the session was given.
        std::string matches, ticket;
        osmira::services::LoggedIn loggedIn;
        std::vector<osmira::services::VoiceEvent> events;
        std::vector<std::string> ended;
        VoicePacket::Key Key() const {
            VoicePacket::Key key{};
            // The copy checks no bound, so the media key must be no longer than Key; were it
            // shorter, the rest would stay zero.
            std::ranges::copy(loggedIn.media_key(), key.begin());
            return key;
        }
    };
    /// With the ticket of a matchmaking session of its own.
    Member& LogIn() {
        Member& member = *members.emplace_back(std::make_unique<Member>());
        // The size is read after the new member is in, so the first is called "matchmaking session
        // 1", and no two members of a test share a matchmaking session.
        member.matches = fmt::format("matchmaking session {}", members.size());
        member.ticket = passes.OpenSession(member.matches);
        // The callbacks hold a reference to the member, which therefore must not move for as long
        // as the table may call them.
        member.loggedIn = *table.OpenSession(
            "someone", member.ticket, [&member](const auto& event) { member.events.push_back(event); },
            [&member](const std::string& reason) { member.ended.push_back(reason); });
        return member;
    }
    std::vector<std::uint8_t> Speech(const Member& from, std::uint32_t channel, std::uint32_t sequence,
                                     VoicePacket::Kind kind = VoicePacket::Kind::Speech) {
        // Sealed with the sender's own key, as a device would do it. The sequence is left to the
        // caller, because the table drops a repeated or an older one; the frame 1, 2, 3 is what
        // listeners are later checked for.
        return VoicePacket{.kind = kind,
                           .participant = from.loggedIn.participant(),
                           .channel = channel,
                           .sequence = sequence,
                           .frame = {1, 2, 3}}
            .Seal(from.Key());
    }
    /// Into the match, and into the channel of that name in it, with its pass.
    std::uint32_t Join(const Member& member, const std::string& channel, std::uint64_t match = 1) {
        // The session must be in the match before the table is asked: a right pass from a session
        // outside the match is refused. Entering again for a second channel of the same match does
        // no harm.
        passes.Enter(member.matches, match);
        return table.Join(member.loggedIn.session(), match, passes.For(match), channel);
    }
    /// What each has heard of whom, in order.
    static std::vector<std::string> Told(const Member& member) {
        // One line an event, such as "+ OsmiraTest-1 key" for an arrival. Whatever is not an
        // arrival is read as a removal, so a new kind of event would need a case of its own here.
        std::vector<std::string> told;
        for (const auto& event : member.events)
            told.push_back(fmt::format("{} {} {}", event.has_participant_added() ? "+" : "-",
                                       event.has_participant_added() ? event.participant_added().channel()
                                                                     : event.participant_removed().channel(),
                                       event.has_participant_added() ? event.participant_added().participant_key()
                                                                     : event.participant_removed().participant_key()));
        return told;
    }
    // The address is the same for all, so the port alone tells the members apart.
    static VoiceTable::Endpoint Where(std::uint16_t port) { return {.address = 0x0100007f, .port = port}; }
    /// Says where each member is reached: port 1, 2, 3… in the order of logging in.
    void Greet() {
        // Call it after the last LogIn, since it greets the members there are by then. The
        // greeting takes sequence 1 in channel 0, and speech with sequence 1 in a room's channel
        // is still forwarded after it. A greeting is itself passed on to nobody.
        for (std::size_t i = 0; i < members.size(); ++i)
            EXPECT_THAT(table.Route(Speech(*members[i], 0, 1, VoicePacket::Kind::Hello), Where(std::uint16_t(i + 1))),
                        IsEmpty());
    }

    // Declared before the table, which is given its address: it is thus built first and destroyed
    // last.
    RoomPasses passes;
    VoiceTable table{{.mediaPort = 9, .passes = &passes}};
    // Held by pointer, so that a member stays where it is when the vector grows; the table's
    // callbacks and the tests' own references depend on that.
    std::vector<std::unique_ptr<Member>> members;
};

// Each hears of the others in its room's channel alone, and only a room's pass lets one in.
TEST_F(VoiceTableTest, TellsEachMemberOfEveryOtherInItsRoomAndOfWhoLeaves) {
    Member& ann = LogIn();
    Member& ben = LogIn();
    Member& cat = LogIn();
    // A channel's number belongs to its match and name together: the same pair gives the same
    // number to whoever joins, and a change in either gives another.
    const std::uint32_t number = Join(ann, "OsmiraTest-1");
    EXPECT_EQ(Join(ben, "OsmiraTest-1"), number);
    EXPECT_NE(Join(ben, "OsmiraTest-2"), number);
    EXPECT_NE(Join(cat, "OsmiraTest-1", 2), number) << "the same name in another room";
    // A device whose answer came too late asks again, and is told again who is in; nobody else hears of it.
    EXPECT_EQ(Join(ben, "OsmiraTest-1"), number);

    const std::string a = ann.loggedIn.participant_key(), b = ben.loggedIn.participant_key();
    table.EndSession(ben.loggedIn.session());
    // Ann hears of herself first, and of Ben once although he joined twice. Of his second channel,
    // which she is not in, she hears nothing.
    EXPECT_THAT(Told(ann), ElementsAre("+ OsmiraTest-1 " + a, "+ OsmiraTest-1 " + b, "- OsmiraTest-1 " + b));
    // The list of a channel comes whole at a join, the one who joins last. Ben's own removal is
    // missing, as it came by the end of his session; a device that leaves a match but stays logged
    // in does hear of its own.
    EXPECT_THAT(Told(ben), ElementsAre("+ OsmiraTest-1 " + a, "+ OsmiraTest-1 " + b, "+ OsmiraTest-2 " + b,
                                       "+ OsmiraTest-1 " + a, "+ OsmiraTest-1 " + b));

    struct Case {
        const char* what;
        std::string session;
        std::uint64_t match;
        std::string pass, channel;
    };
    const std::string session = cat.loggedIn.session();
    // RoomPasses().For(1) comes from a fresh object, so it names the right match and is refused
    // all the same: a pass holds with the passes that the table was given, not with others of
    // their kind.
    const Case refused[] = {
        {"no session", "not a session", 1, passes.For(1), "OsmiraTest-1"},
        {"no name", session, 1, passes.For(1), ""},
        {"no pass", session, 1, "", "OsmiraTest-1"},
        {"another room's pass", session, 1, passes.For(2), "OsmiraTest-1"},
        {"a pass of another service", session, 1, RoomPasses().For(1), "OsmiraTest-1"},
        {"the pass of a match that its matchmaking session is not in", session, 3, passes.For(3), "OsmiraTest-1"},
    };
    for (const Case& test : refused)
        EXPECT_THROW(table.Join(test.session, test.match, test.pass, test.channel), RefusedCall) << test.what;
    // Leaving is forgiving about the channel but not about the session: the first call changes
    // nothing and is quiet, the next is refused.
    EXPECT_NO_THROW(table.Leave(ann.loggedIn.session(), 1, "OsmiraTest-2")) << "not in it, which it may have been";
    EXPECT_THROW(table.Leave("not a session", 1, "OsmiraTest-1"), RefusedCall);
    // Her one event is from her join in match 2, so the refused joins above told her nothing.
    EXPECT_EQ(cat.events.size(), 1u) << "only of itself";
    // Three logged in and Ben's session was ended, which leaves Ann and Cat.
    EXPECT_EQ(table.Sessions(), 2u);
    for (const char* ticket : {"", "not a ticket"})
        EXPECT_THROW(table.OpenSession("Eve", ticket, [](const auto&) {}), RefusedCall) << ticket;
}

// Ann, Ben and Cat share a channel and Dan has one to himself. Ann's speech must reach Ben and
// Cat, sealed anew for each, and whatever is stale, damaged or out of place must reach nobody.
TEST_F(VoiceTableTest, ForwardsSpeechFromAMemberToTheOthersOfItsChannelAlone) {
    Member& ann = LogIn();
    Member& ben = LogIn();
    Member& cat = LogIn();
    Member& dan = LogIn();
    const std::uint32_t room = Join(ann, "OsmiraTest-1");
    Join(ben, "OsmiraTest-1");
    Join(cat, "OsmiraTest-1");
    const std::uint32_t other = Join(dan, "OsmiraTest-2");
    Greet();

    const auto sent = table.Route(Speech(ann, room, 1), Where(1));
    ASSERT_EQ(sent.size(), 2u);
    // The order of the two is left open, so the ports are added: Ben's 2 and Cat's 3 make 5 either
    // way. Ann's 1 and Dan's 4 would make 5 too, but the loop below would then fail to open their
    // datagrams with Cat's key.
    EXPECT_EQ(sent[0].to.port + sent[1].to.port, 2 + 3);
    for (const auto& datagram : sent) {
        const Member& to = datagram.to.port == 2 ? ben : cat;
        const auto opened = VoicePacket::Open(datagram.bytes, to.Key());
        ASSERT_TRUE(opened) << "sealed for its listener";
        EXPECT_EQ(opened->participant, ann.loggedIn.participant()) << "naming the speaker";
        EXPECT_EQ(opened->frame, (std::vector<std::uint8_t>{1, 2, 3}));
        // The copy is not the datagram that Ann sent: it was opened with her key and sealed with
        // the listener's, so hers no longer fits.
        EXPECT_FALSE(VoicePacket::Open(datagram.bytes, ann.Key()));
    }

    struct Case {
        const char* what;
        std::vector<std::uint8_t> datagram;
    };
    auto forged = Speech(ann, room, 5);
    // One bit of the last byte is turned. Sequence 5 is newer than the 1 already forwarded, so age
    // cannot be why it is dropped.
    forged[forged.size() - 1] ^= 1;
    // Sealed rightly with Dan's own key; what is wrong is that he speaks into a channel he has not
    // joined.
    auto stranger = Speech(dan, room, 5);
    auto notSealed = Speech(ann, room, 6);
    notSealed.resize(10);
    // The table answers each of these with an empty list, not with an exception, since a datagram
    // has no caller waiting for an error.
    const Case dropped[] = {
        {"the same again", Speech(ann, room, 1)},
        {"an older one", Speech(ann, room, 0)},
        {"a broken seal", forged},
        {"from outside the channel", stranger},
        {"to a channel that it is not in", Speech(ann, other, 7)},
        {"too short", notSealed},
        {"from nobody", VoicePacket{.participant = 12345, .channel = room, .sequence = 9}.Seal(ann.Key())},
    };
    for (const Case& test : dropped) EXPECT_THAT(table.Route(test.datagram, Where(1)), IsEmpty()) << test.what;

    table.Leave(cat.loggedIn.session(), 1, "OsmiraTest-1");
    // Sequence 8 is above all that Ann's datagrams bore so far, so it is accepted whether or not
    // the dropped ones counted. With Cat gone, Ben is the one listener left.
    EXPECT_EQ(table.Route(Speech(ann, room, 8), Where(1)).size(), 1u);
    // The speaker is not sent its own speech, so a channel of one forwards nothing.
    EXPECT_THAT(table.Route(Speech(dan, other, 2), Where(4)), IsEmpty()) << "nobody else to hear it";
}

// Out of its match, a device is out of the match's voice at once: it hears nobody there, nobody hears it, and its pass
// lets it in no more. When its matchmaking session ends, so does its voice login.
TEST_F(VoiceTableTest, TakesOutOfAMatchsChannelsWhoLeavesTheMatchAndEndsTheLoginWithItsSession) {
    Member& ann = LogIn();
    Member& ben = LogIn();
    Member& cat = LogIn();
    const std::uint32_t room = Join(ann, "OsmiraTest-1");
    Join(ben, "OsmiraTest-1");
    Join(cat, "OsmiraTest-1");
    // A session may be in two matches at once; this second one shows later that leaving the first
    // touches nothing else.
    const std::uint32_t elsewhere = Join(ben, "OsmiraTest-2", 2);
    Greet();
    // The joins have filled the lists; emptied here, they hold just what the leaving brings about.
    ben.events.clear();
    cat.events.clear();

    // The match is left through the passes, with no call to the table, which must learn of it from
    // them.
    passes.Leave(ben.matches, 1);
    const std::string a = ann.loggedIn.participant_key(), b = ben.loggedIn.participant_key(),
                      c = cat.loggedIn.participant_key();
    EXPECT_THAT(Told(cat), ElementsAre("- OsmiraTest-1 " + b));
    // Ben is told that the others are gone, and last of all himself, so that his client ends with
    // nobody in the channel.
    EXPECT_THAT(Told(ben), ElementsAre("- OsmiraTest-1 " + a, "- OsmiraTest-1 " + c, "- OsmiraTest-1 " + b))
        << "it hears that it is out";
    const auto sent = table.Route(Speech(ann, room, 2), Where(1));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to.port, 3) << "to Cat alone";
    EXPECT_THAT(table.Route(Speech(ben, room, 2), Where(2)), IsEmpty());
    // The pass for match 1 is still a real one; it is refused because Ben's session is no longer
    // in that match.
    EXPECT_THROW(table.Join(ben.loggedIn.session(), 1, passes.For(1), "OsmiraTest-1"), RefusedCall)
        << "its pass holds no more";
    EXPECT_EQ(table.Join(ben.loggedIn.session(), 2, passes.For(2), "OsmiraTest-2"), elsewhere)
        << "still in its other match's";
    EXPECT_THAT(ben.ended, IsEmpty()) << "still logged in, in its other match";

    cat.events.clear();
    // Ending the matchmaking session ends the voice session too and gives the reason to the
    // `ended` callback, which leaving one match does not call.
    passes.EndSession(cat.matches);
    EXPECT_THAT(cat.ended, ElementsAre("This device's matchmaking session ended"));
    EXPECT_EQ(table.Sessions(), 2u);
    EXPECT_THAT(table.Route(Speech(ann, room, 3), Where(1)), IsEmpty()) << "nobody left to hear Ann";
    // The datagram is rightly sealed and its sequence is new, but the session that it names has
    // ended.
    EXPECT_THAT(table.Route(Speech(cat, room, 3), Where(3)), IsEmpty());
    EXPECT_THROW(table.OpenSession("Cat", cat.ticket, [](const auto&) {}), RefusedCall) << "an ended session's ticket";
    EXPECT_TRUE(ann.ended.empty() && ben.ended.empty());
}

// The root mean square: 0.3 and -0.3 give sqrt((0.09 + 0.09) / 2) = 0.3, so the sign does not
// matter. Nothing at all counts as silence, which also keeps the division from a zero count.
float Loudness(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0.f : float(std::sqrt(sum / double(samples.size())));
}

/// Clients of the service on loopback, which play into the loopback device.
class VoiceClientTest : public ServiceTest {
protected:
    void SetUp() override {
        // UsesRedis is virtual and asked before the host starts, so a derived fixture chooses the
        // store by overriding it and then calling this SetUp.
        StartHost(UsesRedis());
        ASSERT_TRUE(world->Service<AudioOutput>().OpenLoopback(VoiceFormat::SampleRate));
    }
    virtual bool UsesRedis() const { return false; }
    /// Logged in with the ticket of `room`'s session, for the room whose match `room` is in, through the services at
    /// `port`, or the host's.
    VoiceClient& Client(const std::string& name, bool tone, Ref<MatchClient> room, std::uint16_t port = 0) {
        // Port 0 stands for the host's own. Ticket and pass are given as functions that ask the
        // room whenever they are called, so the pass follows the match that the room is in at that
        // moment. A null room gives an empty ticket and no pass.
        VoiceClient::Setup setup{.address = fmt::format("127.0.0.1:{}", port ? port : host->CallPort()),
                                 .authority = host->Tls().device,
                                 .loginTicket = [room] { return room ? room->VoiceTicket() : std::string(); },
                                 .roomPass = [room] { return room ? room->CurrentPass() : std::nullopt; }};
        // With `tone` the client has a steady sound to send, which the loudness checks listen for;
        // without it the client can hear but not speak, so what is heard must come from the other.
        setup.openMicrophone = [tone](std::string& why) -> std::unique_ptr<Microphone> {
            if (tone) return std::make_unique<ToneMicrophone>(ToneMicrophone::Setup{});
            why = "there is no microphone in this test";
            return nullptr;
        };
        auto& client = NewNode(name).Add<VoiceClient>(std::move(setup));
        client.Login(name);
        // `room` must be connected by now: without its ticket the login is refused and this wait
        // would not end in LoggedIn.
        RunUntil([&] { return client.LoginState() == VoiceLoginState::LoggedIn; });
        return client;
    }
    /// The loudest 20 ms of what plays here within half a second of real time, or as soon as `enough` is heard.
    float Listen(float enough = 1) {
        std::vector<float> played(std::size_t(VoiceFormat::FrameSamples) * 2);
        float loudest = 0;
        // For sound, pass the level looked for, and it returns as soon as that is reached. For
        // silence, pass nothing: a quiet device does not come near 1, so it listens for the whole
        // half second.
        for (const auto limit = std::chrono::steady_clock::now() + 500ms;
             loudest < enough && std::chrono::steady_clock::now() < limit;) {
            // The frames run first, so that the clients can take in what has arrived before the
            // device is rendered.
            RunFrames();
            world->Service<AudioOutput>().Render(played);
            loudest = std::max(loudest, Loudness(played));
        }
        return loudest;
    }
};

/// Two service processes on one Redis: Ann's calls go to the one, Ben's to the other.
class TwoProcessVoiceTest : public VoiceClientTest {
protected:
    bool UsesRedis() const override { return true; }
    void SetUp() override {
        VoiceClientTest::SetUp();
        auto setup = HostSetup(redis->Address());
        // Both hosts show the same certificates, so the one authority, that of `host`, suits
        // clients of either.
        setup.certificates = host->Tls();
        other = std::make_unique<ServiceHost>(setup);
    }
    // A test may have reset it already, and doing so twice is harmless.
    void TearDown() override { other.reset(); }
    MatchClient& ConnectToOther(const std::string& name) {
        auto& client = NewNode(name).Add<MatchClient>(
            {.address = fmt::format("127.0.0.1:{}", other->CallPort()), .authority = host->Tls().device});
        // EXPECT and not ASSERT, which needs a function that returns nothing.
        EXPECT_TRUE(Await(client.ConnectAsync()));
        return client;
    }

    std::unique_ptr<ServiceHost> other;
};

// Ann's session, match and voice are on one process, Ben's on the other: each hears of the other and Ann is heard;
// Ben's leaving the match, through his own process, takes him out of the channel on both at once.
TEST_F(TwoProcessVoiceTest, AChannelsMembersOnTwoProcessesHearEachOtherAndLeaveAsOnOne) {
    MatchClient& annsRoom = Connect("Ann's matches");
    MatchClient& bensRoom = ConnectToOther("Ben's matches");
    // Made through one process and joined by its id through the other, which works because the two
    // share their store.
    Join(bensRoom, Create(annsRoom, 4, {}).match->id);
    auto& ann = Client("Ann", true, annsRoom);
    auto& ben = Client("Ben", false, bensRoom, other->CallPort());
    for (VoiceClient* client : {&ann, &ben}) client->JoinChannel("OsmiraTest-1", VoiceChannelKind::NonPositional, true);
    // The size is checked before the first channel is read. Two participants are the device itself
    // and the other one, so each side has heard of the other.
    RunUntil([&] {
        return std::ranges::all_of(std::array{&ann, &ben}, [](const VoiceClient* client) {
            return client->ActiveChannels().size() == 1 && client->ActiveChannels()[0]->Participants().size() == 2 &&
                   client->ActiveChannels()[0]->State() == VoiceChannelState::Connected;
        });
    });
    EXPECT_GT(Listen(0.05f), 0.05f) << "Ann, through the other process";
    // Begun after the joins, so that the one removal waited for below is Ben's.
    Recorder<VoiceClient::ParticipantEvent> gone(ann.ParticipantRemoved());

    ASSERT_TRUE(Leave(bensRoom));
    RunUntil([&] { return ben.ActiveChannels().empty() && gone.values.size() == 1; });
    // The result is dropped on purpose: sound already under way may still play out here, and the
    // silence is measured in the half second after it.
    Listen();
    EXPECT_LT(Listen(), 1e-4f) << "Ann, heard after Ben left";
    bensRoom.Disconnect();
    RunUntil([&] { return ben.LoginState() == VoiceLoginState::LoggedOut; });
    EXPECT_EQ(ann.LoginState(), VoiceLoginState::LoggedIn);
}

// With the store gone, a login that needs it is refused, and the process goes on, also as its sessions end.
TEST_F(TwoProcessVoiceTest, ALoginWhileTheStoreIsDownIsRefusedAndTheProcessGoesOn) {
    MatchClient& bensRoom = ConnectToOther("Ben's matches");
    // Fetched while the store still runs, and kept as a string, so that the login below does not
    // depend on the room.
    const std::string ticket = bensRoom.VoiceTicket();
    redis->Kill();
    ExpectError("Exception in Telling the other processes of a departure: Redis at");
    // The ticket was given by the other process and is shown to this one, so this host needs the
    // store to check it.
    auto& ben = NewNode("Ben").Add<VoiceClient>({.address = fmt::format("127.0.0.1:{}", host->CallPort()),
                                                 .authority = host->Tls().device,
                                                 .loginTicket = [ticket] { return std::string(ticket); }});
    ben.Login("Ben");
    RunUntil([&] { return ben.LoginState() == VoiceLoginState::LoggedOut; });
    EXPECT_EQ(host->Voice()->Table().Sessions(), 0u);
    // Its matchmaking session ends on the other process, which cannot tell the others of it.
    std::atomic<bool> ended = false;
    // The message may be logged on another thread than the test's, hence the atomic flag, which
    // RunUntil looks at between frames.
    const Log::Listener listener([&](Log::Level, std::string_view message) {
        if (message.starts_with("The matches of client")) ended = true;
    });
    bensRoom.Disconnect();
    RunUntil([&] { return ended.load(); });
    ExpectError("Exception in Saying that the voice stops: Redis at");
    // Stopped here and not in TearDown, so that going down without the store is part of the test.
    other.reset();
}

// Ann's room is her match, which Ben joined; Cat is in a room of her own, whose channel has the same name.
TEST_F(VoiceClientTest, JoinsAChannelHearsItsMembersAndIsHeardByThemAlone) {
    MatchClient& annsRoom = Connect("Ann's matches");
    MatchClient& bensRoom = Connect("Ben's matches");
    MatchClient& catsRoom = Connect("Cat's matches");
    Join(bensRoom, Create(annsRoom, 4, {}).match->id);
    Create(catsRoom, 4, {});
    auto& ann = Client("Ann", true, annsRoom);
    auto& ben = Client("Ben", false, bensRoom);
    auto& cat = Client("Cat", false, catsRoom);
    // Begun before anyone joins, so that Ben's own arrival and Ann's are both caught, in whichever
    // order they come.
    Recorder<VoiceClient::ParticipantEvent> added(ben.ParticipantAdded());
    ann.JoinChannel("OsmiraTest-1", VoiceChannelKind::Positional, true, {1024, 64, 0.8f});
    ben.JoinChannel("OsmiraTest-1", VoiceChannelKind::Positional, true, {1024, 64, 0.8f});
    cat.JoinChannel("OsmiraTest-1", VoiceChannelKind::Positional, true);
    RunUntil([&] {
        return added.values.size() == 2 && ann.ActiveChannels()[0]->Participants().size() == 2 &&
               std::ranges::all_of(std::array{&ann, &ben, &cat}, [](const VoiceClient* client) {
                   return client->ActiveChannels()[0]->State() == VoiceChannelState::Connected;
               });
    });
    ASSERT_EQ(ben.ActiveChannels().size(), 1u);
    const auto self = std::ranges::find_if(added.values, [](const auto& event) { return event.participant->IsSelf(); });
    ASSERT_NE(self, added.values.end());
    EXPECT_EQ(self->channel->Name(), "OsmiraTest-1");
    // Of the two arrivals this is the one that is not Ben: index 1 if he came first, otherwise
    // index 0.
    const auto& speaker = added.values[self == added.values.begin() ? 1 : 0].participant;
    EXPECT_FALSE(speaker->IsSelf());
    EXPECT_EQ(speaker->Key().size(), 8u);

    // Ben and Cat share the loopback device; only Ben is in Ann's channel.
    const auto& annHerself = ann.ActiveChannels()[0]->Participants();
    (*std::ranges::find_if(annHerself, &VoiceParticipant::IsSelf))->SetPosition(Vec3(1, 0, 0));
    // Ann is silenced in three ways: by the listener, by her key to talk and by her own mute. The
    // first two are undone and she is heard again before the next, so each silence has one cause.
    EXPECT_GT(Listen(0.05f), 0.05f);
    speaker->SetLocallyMuted(true);
    Listen();
    EXPECT_LT(Listen(), 1e-4f) << "muted here";
    speaker->SetLocallyMuted(false);
    EXPECT_GT(Listen(0.05f), 0.05f);
    ann.SetPushToTalk(false);
    Listen();
    EXPECT_LT(Listen(), 1e-4f) << "the key to talk let go";
    ann.SetPushToTalk(true);
    EXPECT_GT(Listen(0.05f), 0.05f);
    ann.SetInputMuted(true);
    Listen();
    EXPECT_LT(Listen(), 1e-4f) << "muted there";
    // Sound in the shared device could not be told apart by listener, so Cat's own count of played
    // frames is what shows that she got none.
    EXPECT_FALSE(cat.Link()->GetStatistics().framesPlayed) << "another room's";
    EXPECT_EQ(cat.ActiveChannels()[0]->Participants().size(), 1u);

    Await(ann.DisconnectAsync(ann.ActiveChannels()[0]));
    EXPECT_THAT(ann.ActiveChannels(), IsEmpty());
    RunUntil([&] { return ben.ActiveChannels()[0]->Participants().size() == 1; });
}

// A login is for a device that the matchmaking knows, and a channel for the members of a room: without a ticket,
// outside a room, or with a pass of another service, it is refused and said so.
TEST_F(VoiceClientTest, LogsInWithNoTicketAndJoinsNoChannelOutsideARoomOrWithAPassThatTheServiceDidNotGive) {
    std::vector<std::string> said;
    // Keeps the two kinds of message that the test compares; the rest of the log may change
    // without breaking it.
    const Log::Listener listener([&](Log::Level, std::string_view message) {
        if (message.starts_with("Joining the voice channel") || message.starts_with("Cannot log in"))
            said.emplace_back(message);
    });
    auto& unticketed = NewNode("Client").Add<VoiceClient>(
        {.address = fmt::format("127.0.0.1:{}", host->CallPort()), .authority = host->Tls().device});
    unticketed.Login("Eve");
    RunUntil([&] { return unticketed.LoginState() == VoiceLoginState::LoggedOut; });

    const Ref<MatchClient> matches = Connect("Eve's matches");
    // The first client has no pass to show and gives up after its short wait of 0.3 s; the second
    // shows a pass from a fresh RoomPasses, which the service refuses. The expected messages
    // follow this order.
    for (const bool forged : {false, true}) {
        auto& client = NewNode("Client").Add<VoiceClient>(
            {.address = fmt::format("127.0.0.1:{}", host->CallPort()),
             .authority = host->Tls().device,
             .openMicrophone = nullptr,
             .loginTicket = [matches] { return matches->VoiceTicket(); },
             .roomPass = [forged] { return forged ? std::optional(RoomPass{1, RoomPasses().For(1)}) : std::nullopt; },
             .roomPassTimeout = 0.3s});
        client.Login("Eve");
        RunUntil([&] { return client.LoginState() == VoiceLoginState::LoggedIn; });
        client.JoinChannel("OsmiraTest-1", VoiceChannelKind::Positional, true);
        // A refused join takes the channel off the client's list again, while the login itself was
        // good.
        RunUntil([&] { return client.ActiveChannels().empty(); });
        client.GetNode().Destroy();
    }
    EXPECT_THAT(said,
                ElementsAre(fmt::format("Cannot log in to the voice service at 127.0.0.1:{}: Log in with the ticket "
                                        "that this device's matchmaking session was given",
                                        host->CallPort()),
                            "Joining the voice channel OsmiraTest-1: this device is in no room",
                            "Joining the voice channel OsmiraTest-1: Only the members of a room may join its voice"));
}

// Ben leaves Ann's room: at once he hears her no more, and she hears of it; when his matchmaking session ends, his
// voice login ends with it.
TEST_F(VoiceClientTest, ADeviceThatLeavesItsMatchIsOutOfItsVoiceAtOnceAndLoggedOutWhenItsSessionEnds) {
    MatchClient& annsRoom = Connect("Ann's matches");
    MatchClient& bensRoom = Connect("Ben's matches");
    Join(bensRoom, Create(annsRoom, 4, {}).match->id);
    auto& ann = Client("Ann", true, annsRoom);
    auto& ben = Client("Ben", false, bensRoom);
    for (VoiceClient* client : {&ann, &ben}) client->JoinChannel("OsmiraTest-1", VoiceChannelKind::NonPositional, true);
    RunUntil([&] {
        return std::ranges::all_of(std::array{&ann, &ben}, [](const VoiceClient* client) {
            return client->ActiveChannels().size() == 1 && client->ActiveChannels()[0]->Participants().size() == 2;
        });
    });
    EXPECT_GT(Listen(0.05f), 0.05f);
    // Begun once both are in, so that Ben's going is the one event it should hold.
    Recorder<VoiceClient::ParticipantEvent> gone(ann.ParticipantRemoved());

    ASSERT_TRUE(Leave(bensRoom));
    RunUntil([&] { return ben.ActiveChannels().empty() && gone.values.size() == 1; });
    // Leaving a match closes its channels but not the login, which hangs on the matchmaking
    // session; that is ended further down.
    EXPECT_EQ(ben.LoginState(), VoiceLoginState::LoggedIn) << "for another room";
    Listen();
    EXPECT_LT(Listen(), 1e-4f) << "Ann, heard after Ben left";

    bensRoom.Disconnect();
    RunUntil([&] { return ben.LoginState() == VoiceLoginState::LoggedOut; });
    EXPECT_EQ(ann.LoginState(), VoiceLoginState::LoggedIn);
}

using SilentVoiceTest = ServiceTest;

// Neither microphone nor sound device: the room goes on, and each lack is said once.
TEST_F(SilentVoiceTest, WithoutAMicrophoneOrASoundDeviceItSaysSoOnceAndGoesOn) {
    // This fixture is the plain ServiceTest, without the SetUp that opens the loopback device, so
    // there is nothing to play into.
    StartHost();
    std::vector<std::string> said;
    const Log::Listener listener([&](Log::Level, std::string_view message) {
        if (message.starts_with("Voice: ")) said.emplace_back(message);
    });
    const Ref<MatchClient> room = Connect("Matches");
    Create(*room, 4, {});
    auto& client =
        NewNode("Client").Add<VoiceClient>({.address = fmt::format("127.0.0.1:{}", host->CallPort()),
                                            .authority = host->Tls().device,
                                            .openMicrophone = [](std::string& why) -> std::unique_ptr<Microphone> {
                                                why = "there is no microphone";
                                                return nullptr;
                                            },
                                            .loginTicket = [room] { return room->VoiceTicket(); },
                                            .roomPass = [room] { return room->CurrentPass(); }});
    // The second round meets the same two lacks with the same client, and must add no message to
    // those of the first.
    for (int login = 0; login < 2; ++login) {
        client.Login("Ann");
        RunUntil([&] { return client.LoginState() == VoiceLoginState::LoggedIn; });
        client.JoinChannel("OsmiraTest-1", VoiceChannelKind::Positional, true);
        // Waits until the device is listed in its channel, so that the logout comes after a join
        // that was carried through.
        RunUntil([&] { return !client.ActiveChannels()[0]->Participants().empty(); });
        client.Logout();
    }
    EXPECT_THAT(said, ElementsAre("Voice: there is no microphone, so the others do not hear this device",
                                  "Voice: there is no sound device, so the others are not heard here"));
}

// The failure must show as a state and not as an event: the client ends logged out, and LoggedIn
// is not raised.
TEST_F(VoiceClientTest, ALoginThatCannotReachTheServiceIsLoggedAndRaisesNothing) {
    // A port where no service is expected to answer; the timeout of one second bounds the wait if
    // the connection is not refused at once.
    auto& client = NewNode("Client").Add<VoiceClient>(
        {.address = "127.0.0.1:1", .authority = host->Tls().device, .requestTimeout = 1s});
    // Begun before the login, or an event raised early would be missed. What the event carries
    // does not matter here, so it is reduced to a Unit.
    Recorder<Unit> loggedIn(client.LoggedIn().SelectUnit());
    client.Login("Ann");
    RunUntil([&] { return client.LoginState() == VoiceLoginState::LoggedOut; });
    EXPECT_THAT(loggedIn.values, IsEmpty());
}

} // namespace
} // namespace Testing

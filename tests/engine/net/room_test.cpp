/*
 * Plays whole sessions between several members, each with a world and a manager of its own, and
 * compares what the probes on the board and on the players have noted. A test acts on one member,
 * lets the room settle and reads the lists of the others. It begins with state and calls, goes on
 * to refused and malformed messages, poses and scene changes, and ends with transports and full
 * rooms. Many checks are about exact order, so lists are often emptied first to be rid of the
 * notes made while joining.
 */
#include "support/room_test.h"

#include "engine/core/log.h"
#include "engine/net/pose_sync.h"
#include "engine/net/transport.h"
#include "probe.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Engine::Net;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A message of the tests' own, to be handled only where a test asks for it with `Handle<Note>`.
struct Note {
    static constexpr std::string_view WireName = "Tests.Note";
    Bytes bytes;
    friend auto WireFields(Note& note) { return std::tie(note.bytes); }
};

class Room : public RoomTest {
protected:
    // Hall and Yard are furnished alike, so that after a scene change a test finds a board again
    // and only the name of the scene differs.
    void Furnish() override {
        for (const char* name : {"Hall", "Yard"})
            World::Current().RegisterScene(name, [](Scene& scene) {
                Node& board = scene.AddNode("Board");
                board.Add<Identity>("Board");
                board.Add<Probe>();
            });
        World::Current().RegisterScene("Outside", [](Scene&) {});
        NewNode("Network")
            .Add<Manager>({.roomScene = "Hall", .offlineScene = "Outside", .playerTemplate = "Player"})
            .RegisterTemplate("Player", [](Node& node) {
                // The order of adding gives the component numbers in the messages below: 0 is the
                // `Probe` and 1 the `PoseSync`.
                node.Add<Probe>();
                node.Add<PoseSync>({.target = node.AddChild("Body")});
            });
    }

    static Probe& Board(const Member& member) { return member.The<Probe>(); }
    /// The player of `whose`, as `member` has it.
    static Probe& PlayerOf(const Member& whose, const Member& member) {
        // An object has the same id on every member, so the id comes from the one and the object
        // from the other. `whose` needs a client with a player, so a member that is only a server
        // will not do.
        const ObjectId id = whose.Manager().GetClient()->LocalPlayer()->Id();
        // `FindObject` is given no world and looks in the current one.
        member.world->MakeCurrent();
        return *FindObject(id)->Get<Probe>();
    }
    // Takes the notes and leaves the list empty, so that the next check sees only what is new.
    static std::vector<std::string> Heard(Probe& probe) { return std::exchange(probe.heard, {}); }
};

TEST_F(Room, AnObjectStartsInOrderAndALateJoinerGetsItsState) {
    Member& host = Host();
    EXPECT_THAT(Heard(PlayerOf(host, host)), ElementsAre("server", "client 0", "local", "first frame"));
    // These changes are made before the guest joins, so they reach it as part of the object's
    // first state.
    Board(host).number.Set(4);
    Board(host).table.Set("a", 1);
    Board(host).table.Set("b", 2);
    EXPECT_EQ(Board(host).heard.back(), "0>4");

    Member& guest = Join();
    EXPECT_EQ(guest.world->ActiveScene().Name(), "Hall");
    // The state is applied before the start, so the hook notes "0>4" and `OnStartClient` already
    // sees 4. There is no "server" or "local" here, as the guest neither serves nor plays the
    // board.
    EXPECT_THAT(Heard(Board(guest)), ElementsAre("0>4", "client 4", "first frame"));
    EXPECT_THAT(Heard(PlayerOf(guest, guest)), ElementsAre("client 0", "local", "first frame"));
    EXPECT_EQ(host.Manager().GetServer()->PlayerCount(), 2);

    // The map has no hook, so the removal leaves no note and shows only in the entries.
    Board(host).table.Remove("a");
    Board(host).number.Set(5);
    Board(host).tell("changed");
    Settle();
    EXPECT_THAT(Heard(Board(guest)), ElementsAre("4>5", "changed"));
    EXPECT_THAT(Board(guest).table.Entries(), ElementsAre(testing::Pair("b", 2)));
}

TEST_F(Room, ADictionaryKeepsTheOrderOfAdditionOnEveryMember) {
    Member &host = Host(), &early = Join();
    SyncedMap<std::string, std::int32_t>& table = Board(host).table;
    for (const char* key : {"m", "c", "x", "a"}) table.Add(key, 1);
    // Setting a key that exists keeps its place. Of m, c, x, a, without x, there remain m, c, a,
    // with c now 2.
    table.Set("c", 2);
    table.Remove("x");
    // `Add` takes only new keys. The 1 that is expected for "a" below shows that the refused call
    // changed nothing.
    EXPECT_THROW(table.Add("a", 3), std::invalid_argument);
    Settle();
    // The early guest was sent the changes one after another, the late one gets the finished
    // table. Both have to end up in the same order.
    Member& late = Join();
    using testing::Pair;
    for (const Member* member : {&host, &early, &late})
        EXPECT_THAT(Board(*member).table.Entries(), ElementsAre(Pair("m", 1), Pair("c", 2), Pair("a", 1)));
    EXPECT_EQ(*Board(late).table.Find("c"), 2);
    EXPECT_EQ(Board(late).table.Find("x"), nullptr);
}

TEST_F(Room, SpawnedComponentsAreListedInTheOrderOfTheirObjects) {
    // A server without a client has no player of its own, so the room holds three objects: the
    // board and the two guests' players.
    Member &host = Host(SessionMode::Server), &ann = Join(), &bob = Join();
    const auto numbers = [](const Member& member) {
        member.world->MakeCurrent();
        std::vector<ObjectId> found;
        for (const Ref<Probe>& probe : SpawnedBehavioursOf<Probe>()) found.push_back(probe->NetworkId());
        return found;
    };
    const ObjectId board = Board(host).NetworkId(), annsPlayer = PlayerOf(ann, ann).NetworkId(),
                   bobsPlayer = PlayerOf(bob, bob).NetworkId();
    for (const Member* member : {&host, &ann, &bob})
        EXPECT_THAT(numbers(*member), ElementsAre(board, annsPlayer, bobsPlayer));
    // Asks the current world, which is the one that `numbers` chose last. Only the players have a
    // `PoseSync`.
    EXPECT_THAT(SpawnedBehavioursOf<PoseSync>(), testing::SizeIs(2));
    // The new member's world becomes the current one, and as it is in no room it has no spawned
    // objects.
    AddMember();
    EXPECT_THAT(SpawnedObjects(), IsEmpty());
}

TEST_F(Room, StateHasItsFormsAndABrokenOneChangesNothing) {
    AddMember();
    Probe& probe = NewNode("probe").Add<Probe>();
    probe.flag.Set(true);
    // The full state holds everything in the order of declaration: the number 0, the count 0 of
    // the empty table, and the flag.
    EXPECT_EQ(probe.FullState(), Encode(std::int32_t(0), std::int32_t(0), true));
    // Changes start with two masks of 64 bits, the first for maps and the second for plain values.
    // The flag is the second value, so its bit is 2, and only its own value follows.
    EXPECT_EQ(probe.TakeChanges(), Encode(std::uint64_t(0), std::uint64_t(2), true));
    // `TakeChanges` has cleared the mark, and setting an equal value does not make a new one.
    probe.flag.Set(true);
    EXPECT_FALSE(probe.HasChanges());

    // Mask 3 promises the number and the flag, but the data ends after the number. The 9 was
    // readable and still must not be kept: everything is read before anything is applied.
    EXPECT_THROW(probe.ApplyChanges(Encode(std::uint64_t(0), std::uint64_t(3), std::int32_t(9))), WireError);
    EXPECT_EQ(probe.number.Value(), 0);
}

TEST_F(Room, CallsReachWhomTheyShouldAndNeverInsideTheSend) {
    Member &host = Host(), &ann = Join(), &bob = Join();
    for (Member* member : {&host, &ann, &bob})
        for (const auto& probe : member->All<Probe>()) probe->heard.clear();

    Board(host).say("one");
    Board(host).tell("two");
    // Even the host's calls to itself wait for a later frame, so a handler never runs inside the
    // call that sent it.
    EXPECT_THAT(Board(host).heard, IsEmpty());
    // Finishes the host's calls before Ann makes hers, so that the expected lists have only one
    // possible order.
    Settle();
    Board(ann).say("three");
    PlayerOf(ann, ann).set(7);
    Settle();

    // "two" comes first although it was sent second: `tell` goes straight out, while "one" is
    // broadcast only once the command has run on the server.
    EXPECT_THAT(Heard(Board(host)), ElementsAre("two", "one from 0", "thanks", "three from 1"));
    // Ann's list has one "thanks", for her own "three". The host's answer goes to the host alone.
    EXPECT_THAT(Heard(Board(ann)), ElementsAre("two", "one from 0", "three from 1", "thanks"));
    EXPECT_THAT(Heard(Board(bob)), ElementsAre("two", "one from 0", "three from 1"));
    // `tellOthers` leaves out the owner, so Ann sees only the change of the value, while Bob also
    // hears "set".
    EXPECT_THAT(Heard(PlayerOf(ann, ann)), ElementsAre("0>7"));
    EXPECT_THAT(Heard(PlayerOf(ann, bob)), ElementsAre("0>7", "set"));
}

// An answer made later arrives where its question stood: after what was sent before it, and before what was sent
// since, which waits for it. (So does the echo with which the room settles, until every answer is given.)
TEST_F(Room, AnAnswerMadeLaterArrivesWhereItsQuestionStoodAndADroppedOneHoldsNothingUp) {
    Member &host = Host(), &ann = Join(), &bob = Join();
    for (Member* member : {&host, &ann, &bob}) Board(*member).heard.clear();
    // Each round adds Ann's reply and then Bob's: 0 and 1 are their questions after "before", 2
    // and 3 those after "between".
    std::vector<Reply<std::string>>& replies = Board(host).replies;
    for (const char* said : {"before", "between", "after"}) {
        Board(host).tell(said);
        if (std::string_view(said) == "after") break;
        const std::size_t asked = replies.size();
        Board(ann).ask(), Board(bob).ask();
        // Both questions have to be at the server before the next broadcast goes out, or they
        // would not stand ahead of it.
        RunUntil([&] { return replies.size() == asked + 2; });
    }
    // The host's own client has asked nothing, so nothing holds it up and it hears all three.
    RunUntil([&] { return Board(host).heard.size() == 3; });
    RunFrames(10);
    EXPECT_THAT(Heard(Board(ann)), ElementsAre("before"));

    // Ann's second question is answered before her first; Bob's first goes unanswered.
    replies[2]("second");
    // This answer stands behind Ann's first question, which is still open, so ten frames bring her
    // nothing.
    RunFrames(10);
    EXPECT_THAT(Heard(Board(ann)), IsEmpty());
    replies[0]("first");
    // Dropping a reply sends no text but frees the place. Bob gets "between" and then waits again,
    // at his second question.
    replies[1] = {};
    RunUntil([&] { return Board(ann).heard.size() == 4 && Board(bob).heard.size() == 2; });
    EXPECT_THAT(Heard(Board(ann)), ElementsAre("first", "between", "second", "after"));
    EXPECT_THAT(Heard(Board(bob)), ElementsAre("before", "between"));
    // Drops what is left, Bob's second question among it. This has to come before `Settle`, whose
    // echo would wait for it too.
    replies.clear();
    Settle();
    EXPECT_THAT(Heard(Board(bob)), ElementsAre("after"));

    // A host's client hears the broadcast of this frame before what waits for it runs.
    Board(host).heard.clear();
    Board(host).tell("now");
    std::vector<std::string> seen{"nothing yet"};
    host.Manager().AfterHostHeard([&] { seen = Board(host).heard; });
    // The callback does not run at once. When it does run, "now" is already in the host's list.
    EXPECT_THAT(seen, ElementsAre("nothing yet"));
    Settle();
    EXPECT_THAT(seen, ElementsAre("now"));
}

// Packs a call by hand, without the checks that the typed calls make, so that a test can name any
// object, component and function.
Bytes Call(ObjectId object, int component, std::string_view name, Bytes arguments) {
    return Pack(CallMessage{object, component, CallName{"Probe", name}.Hash(), std::move(arguments)});
}

// What an honest member may send too, when its command crosses a change that it has not heard of yet.
TEST_F(Room, RefusedMessagesChangeNothingAndTheMemberStays) {
    Member &host = Host(), &guest = Join();
    const ObjectId theirs = PlayerOf(host, host).NetworkId(), mine = PlayerOf(guest, guest).NetworkId();
    const Bytes good = Call(mine, 0, "CmdSet", Encode(1));
    // In order: a command on the host's player, one on an object that does not exist, two calls
    // that only a server may make, and a `ReadyMessage` at a time when none is due.
    const std::vector<Bytes> messages{
        Call(theirs, 0, "CmdSet", Encode(1)),
        Call(999, 0, "CmdSet", Encode(1)),
        Call(mine, 0, "RpcTell", Encode(std::string("forged"))),
        Call(mine, 0, "TargetAnswer", Encode(std::string("forged"))),
        Pack(ReadyMessage{1}),
    };
    for (const auto& probe : host.All<Probe>()) probe->heard.clear();

    // Only the first drop is told, and the rest are counted, so that a flood of them cannot fill the log.
    std::vector<std::string> told;
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level != Log::Level::Info) told.emplace_back(line);
    });
    // 250 refused messages in all, of which the log shows just one line.
    for (int round = 0; round < 50; ++round)
        for (const Bytes& message : messages) guest.Manager().GetClient()->SendPacked(message);
    Settle();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], testing::HasSubstr("Refused CmdSet: connection 1"));
    Bytes oversized = good;
    // One byte over the limit. The sender's side refuses it with an exception, so this does not
    // cost the guest its connection.
    oversized.resize(MaxMessageSize + 1);
    EXPECT_THROW(guest.Manager().GetClient()->SendPacked(oversized), WireError);

    ASSERT_EQ(host.All<Probe>().size(), 3u);
    for (const auto& probe : host.All<Probe>()) EXPECT_THAT(probe->heard, IsEmpty());
    // The same command on the guest's own player still works, which shows that the guest has not
    // been dropped. The 1 is read at the guest, so the new value has also come back to it.
    guest.Manager().GetClient()->SendPacked(good);
    Settle();
    EXPECT_EQ(PlayerOf(guest, guest).number.Value(), 1);

    ExpectError("Command CmdSet called on client.");
    // Now the other way round: the guest is the last connection, and its client is sent a command,
    // which only a server carries out.
    host.Manager().GetServer()->Connections().back()->SendPacked(good);
    Settle();
    // Ending the connection brings out the count of the messages that were dropped without a line
    // of their own.
    host.Manager().Stop();
    Settle();
    EXPECT_THAT(told, testing::Contains(testing::MatchesRegex("Dropped [0-9]+ further messages from connection 1")));
}

// What no program of ours sends: the member is dropped, and what came with it is not heard.
TEST_F(Room, AMalformedMessageChangesNothingAndItsSenderIsDropped) {
    Member& host = Host();
    // Each case builds its message from the id of the guest's own player, as every round has a new
    // guest. Object and owner are thus right, and only the named fault can be the cause.
    // Components -1 and 2 lie just outside the player's two, and the single byte in "cut short"
    // stands where an `int32` needs four.
    const std::vector<std::pair<const char*, std::function<Bytes(ObjectId)>>> cases{
        {"an unknown call", [](ObjectId mine) { return Call(mine, 0, "CmdUnknown", Encode(1)); }},
        {"no such component", [](ObjectId mine) { return Call(mine, -1, "CmdSet", Encode(1)); }},
        {"a component too far", [](ObjectId mine) { return Call(mine, 2, "CmdSet", Encode(1)); }},
        {"arguments cut short", [](ObjectId mine) { return Call(mine, 0, "CmdSet", {1}); }},
        {"arguments left over", [](ObjectId mine) { return Call(mine, 0, "CmdSet", Encode(1, 1)); }},
        {"a message cut short",
         [](ObjectId mine) {
             const Bytes good = Call(mine, 0, "CmdSet", Encode(1));
             return Bytes(good.begin(), good.end() - 1);
         }},
        {"what only the server sends", [](ObjectId) { return Pack(DespawnMessage{1}); }},
        {"an empty message", [](ObjectId) { return Bytes(); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        Member& guest = Join();
        const ObjectId mine = PlayerOf(guest, guest).NetworkId();
        for (const auto& probe : host.All<Probe>()) probe->heard.clear();
        guest.Manager().GetClient()->SendPacked(make(mine));
        // A good command right behind the bad message. If it were still carried out, the host's
        // probe would note "0>1".
        guest.Manager().GetClient()->SendPacked(Call(mine, 0, "CmdSet", Encode(1)));
        RunUntil([&] { return !guest.world->Service<NetworkSession>().IsActive(); });
        for (const auto& probe : host.All<Probe>()) EXPECT_THAT(probe->heard, IsEmpty());
        // The one that stays is the host's own client.
        EXPECT_EQ(host.Manager().GetServer()->Connections().size(), 1u);
    }

    // A packet whose message says that it is larger than any may be.
    Join();
    Writer packet;
    // The length claims one byte more than is allowed, while only 64 bytes follow. The server has
    // to judge by the claim and not wait for the rest.
    packet.Write(std::uint32_t(MaxMessageSize + 1)).Append(Bytes(64));
    Server& server = *host.Manager().GetServer();
    // Handed straight to the server, as if it had arrived from the guest who joined last.
    server.Receive(*server.Connections().back(), packet.Take());
    EXPECT_TRUE(server.Connections().back()->SentMalformed());
}

TEST_F(Room, AMessageOfTheLargestSizeArrivesWhole) {
    Member &host = Host(), &guest = Join();
    // The six bytes are left for the message's id, which takes two, and for the length of the
    // array, so that the whole message is exactly at the limit.
    Note note{Bytes(MaxMessageSize - 6, 7)};
    Bytes received;
    host.Manager().GetServer()->Handle<Note>([&](Connection&, const Note& arrived) { received = arrived.bytes; });
    guest.Manager().GetClient()->Send(note);
    RunUntil([&] { return !received.empty(); });
    EXPECT_TRUE(received == note.bytes);
}

TEST_F(Room, PosesFollowTheOwnerAndUnsoundOnesAreRefused) {
    Member &host = Host(SessionMode::Server), &ann = Join();
    // The body is the player's only child, the one that the template gave to `PoseSync` as its
    // target.
    const auto body = [&](const Member& member) -> Node& { return PlayerOf(ann, member).GetNode().Child(0); };
    body(ann).SetPose({{1, 2, 3}, Euler(0, 90, 0)}).SetLocalScale(2);
    Settle();
    // Joins after the move, so it can know the pose only from the state it is sent on joining.
    Member& late = Join();
    // Sent by the owner to its own `PoseSync`, component 1, so only the NaN in the position speaks
    // against it. The scale of 1 in it is sound, and the check for 2 below shows that the message
    // is refused as a whole.
    ann.Manager().GetClient()->Send(CallMessage{PlayerOf(ann, ann).NetworkId(), 1,
                                                CallName{"Engine.Net.PoseSync", "CmdMove"}.Hash(),
                                                Encode(Vec3(NAN), Quat(), Vec3(1))});
    Settle();
    for (const Member* member : {&host, &late}) {
        EXPECT_THAT(body(*member).Position(), Near(Vec3(1, 2, 3)));
        EXPECT_THAT(body(*member).Forward(), Near(Direction::Right));
        EXPECT_THAT(body(*member).Scale(), Near(Vec3(2)));
    }
}

TEST_F(Room, MembersFollowASceneChangeAndLeaveCleanly) {
    Member &host = Host(), &ann = Join(), &bob = Join();
    // Still on its way when the scene changes, so it arrives for a board that is being replaced.
    Board(ann).say("too late");
    host.Manager().GetServer()->ChangeScene("Hall");
    // Two changes in a row without a frame between them: every member has to end up in the second
    // scene.
    host.Manager().GetServer()->ChangeScene("Yard");
    Settle();
    for (const Member* member : {&host, &ann, &bob}) {
        EXPECT_EQ(member->world->ActiveScene().Name(), "Yard");
        // The board and three players.
        EXPECT_EQ(member->All<Probe>().size(), 4u);
        EXPECT_TRUE(Board(*member).IsClient());
    }

    bob.Manager().Stop();
    Settle();
    // A member that leaves goes to its offline scene, and the others lose its player.
    EXPECT_EQ(bob.world->ActiveScene().Name(), "Outside");
    EXPECT_EQ(host.All<Probe>().size(), 3u);
    EXPECT_EQ(ann.All<Probe>().size(), 3u);

    // Closing from inside a handler is safe, and the members notice.
    host.Manager().GetServer()->Handle<Note>([&](Connection&, const Note&) { host.Manager().Stop(); });
    ann.Manager().GetClient()->Send(Note{});
    // The second note comes right behind the one whose handler stops the host, so the server may
    // have to end with a message still in hand.
    ann.Manager().GetClient()->Send(Note{});
    Settle();
    for (const Member* member : {&host, &ann}) {
        EXPECT_EQ(member->world->Service<NetworkSession>().Mode(), SessionMode::Offline);
        EXPECT_THAT(member->All<Probe>(), IsEmpty());
    }
}

/// The direct transport, standing for one that serves through a relay: it knows its address, and loses its relay, when
/// the test says.
struct RelayedTransports final : TransportFactory {
    // Shared by the factory and the transports it makes, so that a test can still steer a
    // transport that belongs to a manager.
    struct State {
        bool prepared = false, lost = false;
        /// The peers of each packet handed over for several at once.
        std::vector<std::vector<int>> sentToEach;
    };
    struct Relayed final : Transport {
        std::unique_ptr<Transport> direct;
        std::shared_ptr<State> state;

        std::optional<TransportAddress> ServerAddress() const override {
            // Until the test sets `prepared` there is no address. After that it is the direct one
            // under another scheme, by which the test tells the two apart.
            auto address = state->prepared ? direct->ServerAddress() : std::nullopt;
            if (address) address->scheme = "relayed";
            return address;
        }
        std::vector<Event> Poll() override {
            // A lost relay gives nothing but the news that it is closed. Events still waiting in
            // the direct transport are not passed on.
            if (state->lost) return {{Event::Kind::Closed}};
            return direct->Poll();
        }
        void Send(int peer, ByteView packet, Channel channel) override { direct->Send(peer, packet, channel); }
        void SendToEach(std::span<const int> peers, ByteView packet, Channel channel) override {
            // Noted before it is passed on, so a test can see for how many peers one packet was
            // meant.
            state->sentToEach.emplace_back(peers.begin(), peers.end());
            direct->SendToEach(peers, packet, channel);
        }
        void Disconnect(int peer) override { direct->Disconnect(peer); }
        void Flush() override { direct->Flush(); }
    };

    std::string_view Scheme() const override { return "relayed"; }
    std::unique_ptr<Transport> Listen(const Settings& settings, int maxPeers) const override {
        auto transport = std::make_unique<Relayed>();
        transport->direct = DirectTransport()->Listen(settings, maxPeers);
        transport->state = state;
        return transport;
    }
    std::unique_ptr<Transport> Call(const Settings& settings) const override {
        // Only the serving side is relayed. Members call directly, which works because the relayed
        // server listens on the direct transport.
        return DirectTransport()->Call(settings);
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

TEST_F(Room, TheServerSaysWhereItIsReachedOnceItsTransportKnows) {
    for (const SessionMode mode : {SessionMode::Host, SessionMode::Server}) {
        Member& member = AddMember();
        std::vector<TransportAddress> heard;
        const auto listening =
            member.Manager().ServerPrepared().Subscribe([&](const TransportAddress& at) { heard.push_back(at); });
        mode == SessionMode::Host ? member.Manager().StartHost() : member.Manager().StartServer();
        // Nothing is told from inside the start. The address comes with the frames after it.
        EXPECT_THAT(heard, IsEmpty());
        RunFrames(3);
        const std::uint16_t port = member.Manager().GetServer()->Port();
        EXPECT_NE(port, 0);
        EXPECT_THAT(heard, ElementsAre(TransportAddress{"enet", "127.0.0.1", port}));
        member.Manager().Stop();
    }

    const auto relayed = std::make_shared<RelayedTransports>();
    Member& host = AddMember();
    // Set before the start, which is when the server's transport is made.
    host.Manager().GetSettings().transport = relayed;
    std::vector<TransportAddress> heard;
    const auto listening =
        host.Manager().ServerPrepared().Subscribe([&](const TransportAddress& at) { heard.push_back(at); });
    host.Manager().StartHost();
    RunFrames(3);
    // The host runs already, but without an address nothing is announced and the port reads 0.
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(host.Manager().GetServer()->Port(), 0);
    relayed->state->prepared = true;
    RunFrames(3);
    // Exactly one announcement, although three frames have passed since the address was known.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].scheme, "relayed");

    relayed->state->lost = true;
    RunFrames();
    // The loss of its transport ends the host's session without a call to `Stop`.
    EXPECT_EQ(host.world->Service<NetworkSession>().Mode(), SessionMode::Offline);
}

TEST_F(Room, MembersWhoHearTheSameInAFrameGetItInOnePacketForAll) {
    const auto relayed = std::make_shared<RelayedTransports>();
    relayed->state->prepared = true;
    Member& host = Host();
    host.Manager().GetSettings().transport = relayed;
    // `Host` has already opened the room on the earlier transport, so it has to open again for the
    // new one to be used.
    Reopen(host);
    Member &ann = Join(), &bob = Join();
    Heard(Board(ann)), Heard(Board(bob));
    // Forgets the packets sent while the guests joined, so that only those of the change and the
    // broadcast count.
    relayed->state->sentToEach.clear();
    Board(host).number.Set(7);
    Board(host).tell("changed");
    Settle();
    for (const Member* guest : {&ann, &bob}) EXPECT_THAT(Heard(Board(*guest)), ElementsAre("0>7", "changed"));
    // At least one packet was handed over once for both guests, instead of once for each.
    EXPECT_THAT(relayed->state->sentToEach, testing::Contains(testing::SizeIs(2)));
}

TEST_F(Room, ACallerThatDoesNotJoinIsHeardByNoOneTakesNoPlaceAndIsDropped) {
    // Two places, one of which the host takes itself, so there is room for a single guest.
    Member& host = Host(SessionMode::Host, 2);
    int notes = 0;
    host.Manager().GetServer()->Handle<Note>([&](Connection&, const Note&) { ++notes; });
    Settings settings = host.Manager().GetSettings();
    settings.port = host.Manager().GetServer()->Port();
    // Connects on the level of the transport only and never sends a `JoinMessage`.
    std::unique_ptr<Transport> forger = DirectTransport()->Call(settings);
    std::vector<Transport::Event::Kind> heard;
    // The forger belongs to no world that the fixture steps, so the test has to poll it. The
    // conditions below do that on each round.
    const auto listen = [&] {
        for (const Transport::Event& event : forger->Poll()) heard.push_back(event.kind);
    };
    RunUntil([&] { return listen(), !heard.empty(); });
    Writer note;
    // A well-formed packet, its length first, so it can be ignored only because its sender has not
    // joined.
    note.Write(std::uint32_t(Pack(Note{}).size())).Append(Pack(Note{}));
    forger->Send(1, note.Take());

    Member& guest = Join();
    // The host and the guest: the forger is connected but has not taken the second place.
    EXPECT_EQ(host.Manager().GetServer()->Connections().size(), 2u);
    Member& third = AddMember();
    // Both places are taken by now, so this member is turned away.
    third.Manager().StartClient();
    RunUntil([&] { return !third.world->Service<NetworkSession>().IsActive(); });
    RunFrames(2);
    EXPECT_NE(third.world->ActiveScene().Name(), "Outside") << "it was never in the room";
    EXPECT_EQ(notes, 0);
    // The same message from someone who has joined is heard, which shows that the handler works.
    guest.Manager().GetClient()->Send(Note{});
    Settle();
    EXPECT_EQ(notes, 1);

    // The time is that of the current world, so the host's is made current before each reading.
    const auto now = [&] { return host.world->MakeCurrent(), Time::Now(TimeBase::Real); };
    const Instant since = now();
    RunUntil([&] { return listen(), heard.back() == Transport::Event::Kind::Disconnected; });
    EXPECT_THAT(heard, ElementsAre(Transport::Event::Kind::Connected, Transport::Event::Kind::Disconnected));
    // The clock was started some time after the forger connected, so less than the full five
    // seconds is left to measure.
    EXPECT_GT(now() - since, 3s) << "it had five seconds to join";
}

// Watchers have places of their own: they take none of the members', nor are their players counted, and a full room
// turns away a member and a watcher alike.
TEST_F(Room, WatchersHavePlacesOfTheirOwnAndAFullRoomTurnsAwayEach) {
    Member& host = Host(SessionMode::Host, 2);
    host.Manager().GetSettings().maxWatchers = 1;
    const auto call = [&](bool watching) -> Member& {
        Member& member = AddMember();
        member.Manager().GetSettings().watching = watching;
        member.Manager().StartClient();
        // Waits for either outcome, as both count as an answer here. The client is checked for
        // null because a refused member may no longer have one.
        RunUntil([&] {
            const Client* client = member.Manager().GetClient();
            return (client && client->IsConnected()) || !member.Manager().Refusal().empty();
        });
        Settle();
        return member;
    };
    EXPECT_TRUE(call(true).Manager().Refusal().empty());
    EXPECT_TRUE(call(false).Manager().Refusal().empty());
    // The host and the member take the two places, and the watcher is counted only when asked for
    // with `true`.
    EXPECT_EQ(host.Manager().GetServer()->MemberCount(), 2);
    EXPECT_EQ(host.Manager().GetServer()->MemberCount(true), 1);
    EXPECT_EQ(host.Manager().GetServer()->PlayerCount(), 2);
    // Two of two members and one of one watcher are in, so a further call of either kind is
    // refused.
    for (const bool watching : {false, true})
        EXPECT_EQ(call(watching).Manager().Refusal(), Refusals::Full) << (watching ? "a watcher" : "a member");
}

TEST_F(Room, APortThatIsTakenIsAnErrorAndLeavesItOffline) {
    Host();
    EXPECT_THROW(AddMember().Manager().StartHost(), std::runtime_error);
    // Asks the world of the member added last, whose start has just failed.
    EXPECT_FALSE(Service<NetworkSession>().IsActive());
}

} // namespace

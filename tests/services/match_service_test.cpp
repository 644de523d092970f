/*
 * Drives the matchmaking service through real clients and checks what they and its store then say.
 * The LIKE matcher is tested alone, without a service. The tests with a store parameter start a
 * host for each run, once per store, connect named clients as sessions, and compare lists, counts
 * and memberships after each call. The result of a call is checked as soon as it is answered, but
 * the effects of a lost session come in their own time, so those tests repeat their question with
 * RunUntil. The rest cover two hosts on one Redis, certificates, a client destroyed while it
 * connects, and the service program as a process.
 */
#include "engine/tasks/waits.h"
#include "service_fixture.h"
#include "services/matchmaking/match_filters.h"
#include "services/matchmaking/match_store.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace Engine;
using namespace std::chrono_literals;
using namespace Testing;
using Services::FilterOperation;
using Services::MatchData;
using Services::MatchFilter;

// Keeps the order of the list, so callers can check order too. A match without a "Name", or with a
// number for it, makes this throw, so each match listed through it needs a text name.
std::vector<std::string> Names(const std::vector<Services::MatchInfo>& matches) {
    std::vector<std::string> names;
    for (const auto& match : matches) names.push_back(std::get<std::string>(match.data.at("Name")));
    return names;
}

// The pattern must cover the whole text, and case counts. "%" takes any run of characters, even
// none, while "_" takes exactly one, which is why the empty text fits "%" but not "_".
TEST(MatchFilters, LikeFollowsSql) {
    struct Case {
        std::string_view text, pattern;
        bool like;
    };
    // In "A_tomy" the "_" takes the "n", and then "t" meets "a" and fails. "_eština" shows that
    // "_" takes a character and not a byte, as "Č" is two bytes in UTF-8. "%abd" must try again
    // after "ab" at the start of "abcabd" runs into "c". The last case has many ways to share out
    // its "%"s and no "c" to end on, so a matcher that tried them all would take very long.
    for (const Case& c : std::initializer_list<Case>{{"Anatomy", "Anatomy", true},
                                                     {"Anatomy", "anatomy", false},
                                                     {"Anatomy", "Ana%", true},
                                                     {"Anatomy", "%tom%", true},
                                                     {"Anatomy", "A_atomy", true},
                                                     {"Anatomy", "A_tomy", false},
                                                     {"Anatomie", "Anatomi_", true},
                                                     {"Čeština", "_eština", true},
                                                     {"", "%", true},
                                                     {"", "_", false},
                                                     {"abcabd", "%abd", true},
                                                     {"100%", "100%", true},
                                                     {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "%a%a%a%a%a%a%c", false}})
        EXPECT_EQ(Services::IsLike(c.text, c.pattern), c.like) << c.text << " LIKE " << c.pattern;
}

/// Each case runs on both stores, which must answer alike.
class MatchServiceTest : public ServiceTest, public testing::WithParamInterface<bool> {
protected:
    // The parameter is whether the host keeps its matches in Redis; false means in memory.
    void SetUp() override { StartHost(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Stores, MatchServiceTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Redis" : "Memory"; });

// Each match has a creator of its own that stays connected, since a match goes when its creator's
// session ends. The client that lists has no match, so what it sees is exactly these three.
TEST_P(MatchServiceTest, ListsByEachFilterInTheOrderOfCreation) {
    auto& host = Connect("Host");
    // Hearing's 1000 is the only response time below the 5000 that the last filter asks for. Its
    // 10 players against 3 and 5 let the number filters tell the three apart.
    for (const auto& [name, players, beat] :
         {std::tuple{"Heart", 3, 9000}, {"Hearing", 10, 1000}, {"Lungs", 5, 9000}}) {
        auto& client = Connect(name);
        ASSERT_TRUE(*Create(client, 11,
                            {{"Name", std::string(name)},
                             {"ActiveConnections", std::int64_t(players)},
                             {"HighestAllowedResponseTime", std::int64_t(beat)}})
                         .success);
    }
    // The names are those expected, in order of creation, and the order is compared too.
    struct Case {
        MatchFilter filter;
        std::vector<std::string> names;
    };
    // The match's value stands on the left of the comparison: Less than 5 finds Heart with its 3
    // players, and Greater than 5 finds Hearing with 10. Text compares by its characters, so
    // "Heart" is greater than "Hearing", as "t" comes after "i".
    for (const Case& c : std::initializer_list<Case>{
             {{"Name", "Heart", FilterOperation::Equals}, {"Heart"}},
             {{"Name", "Heart", FilterOperation::NotEquals}, {"Hearing", "Lungs"}},
             {{"Name", "Hear%", FilterOperation::Like}, {"Heart", "Hearing"}},
             {{"Name", "Hear_", FilterOperation::NotLike}, {"Hearing", "Lungs"}},
             {{"ActiveConnections", std::int64_t(5), FilterOperation::Less}, {"Heart"}},
             {{"ActiveConnections", std::int64_t(5), FilterOperation::Greater}, {"Hearing"}},
             {{"Name", "Hearing", FilterOperation::Greater}, {"Heart", "Lungs"}},
             // A key of the other type, or one that no match has, lets nothing through.
             {{"ActiveConnections", "5", FilterOperation::Equals}, {}},
             {{"Colour", "red", FilterOperation::NotEquals}, {}},
             // A host whose heartbeat lapsed is no longer listed, though its match is still there.
             {{"HighestAllowedResponseTime", std::int64_t(5000), FilterOperation::Greater}, {"Heart", "Lungs"}},
         })
        EXPECT_THAT(Names(List(host, {c.filter}).list), testing::ElementsAreArray(c.names)) << c.filter.key;

    // Several filters must all hold. "%" lets every name through, and Less than 9 then drops
    // Hearing with its 10 players.
    EXPECT_THAT(Names(List(host, {{"Name", "%", FilterOperation::Like},
                                  {"ActiveConnections", std::int64_t(9), FilterOperation::Less}})
                          .list),
                testing::ElementsAre("Heart", "Lungs"));
    // Pages count from zero. With two to a page, Heart and Hearing fill page 0 and Lungs is alone
    // on page 1; a page past the end is empty.
    EXPECT_THAT(Names(List(host, {}, 1, 2).list), testing::ElementsAre("Lungs"));
    EXPECT_THAT(List(host, {}, 5, 2).list, testing::IsEmpty());
}

// The creator takes one of the places, so a match for two is full after one join.
TEST_P(MatchServiceTest, RefusesAFullMatchAndCountsWhoLeaves) {
    auto& host = Connect("Host");
    auto &first = Connect("First"), &second = Connect("Second");
    const auto match = Create(host, 2, {{"Name", "Room"}}).match;
    ASSERT_TRUE(match);
    EXPECT_EQ(match->clients, 1);
    EXPECT_EQ(Join(first, match->id).match->clients, 2);
    EXPECT_FALSE(*Join(second, match->id).success);
    // The host is a member already, and the match is full at this point.
    EXPECT_FALSE(*Join(host, match->id).success);
    // Leaving clears the client's own record of its match and frees the place, so the second
    // client, refused a moment ago, now gets in.
    EXPECT_TRUE(Leave(first));
    EXPECT_FALSE(first.CurrentMatch());
    EXPECT_TRUE(*Join(second, match->id).success);
    EXPECT_EQ(second.CurrentMatch()->id, match->id);
}

TEST_P(MatchServiceTest, LetsOnlyTheCreatorChangeOrDestroy) {
    auto &host = Connect("Host"), &member = Connect("Member");
    const auto match = Create(host, 4, {{"Name", "Room"}, {"HostPort", std::int64_t(7777)}}).match;
    ASSERT_TRUE(Join(member, match->id).success.value());

    // The callback fills this record, and Finish hands it back. Its success is dereferenced, so
    // the callback must have run by then.
    Answer& others = answers.emplace_back();
    member.SetMatchData("Name", "Mine", [&](bool success, auto) { others.success = success; });
    EXPECT_FALSE(*Finish(others).success);
    EXPECT_FALSE(Destroy(member));

    Answer& key = answers.emplace_back();
    host.SetMatchData("Name", "Renamed", [&](bool success, auto match) {
        key.success = success;
        key.match = match;
    });
    // Setting one key changes that key alone: the port set at creation is still there.
    EXPECT_THAT(Finish(key).match->data,
                testing::ElementsAre(testing::Pair("Name", Services::MatchValue("Renamed")),
                                     testing::Pair("HostPort", Services::MatchValue(std::int64_t(7777)))));
    // Setting a whole MatchData replaces what was there instead of merging, so the two keys become
    // one.
    Answer& whole = answers.emplace_back();
    host.SetMatchData(MatchData{{"Name", "Whole"}}, [&](bool success, auto match) {
        whole.success = success;
        whole.match = match;
    });
    EXPECT_EQ(Finish(whole).match->data.size(), 1u);
    EXPECT_TRUE(Destroy(host));
    EXPECT_THAT(List(member, {}).list, testing::IsEmpty());
}

// The outsider has a match of its own, so a store that asked only whether both are in some match
// would fail here.
TEST_P(MatchServiceTest, KnowsWhoIsInOneMatchUntilTheyLeaveOrEnd) {
    auto &teacher = Connect("Teacher"), &student = Connect("Student"), &outsider = Connect("Outsider");
    ASSERT_TRUE(*Create(outsider, 4, {{"Name", "Own"}}).success);
    // Asks the store itself, by the sessions' voice tickets, and asks anew at each call.
    const auto together = [&] { return host->Store().InOneMatch(teacher.VoiceTicket(), student.VoiceTicket()); };
    const auto first = Create(teacher, 4, {{"Name", "Room"}}).match;
    ASSERT_TRUE(*Join(student, first->id).success);
    EXPECT_TRUE(together());
    EXPECT_FALSE(host->Store().InOneMatch(teacher.VoiceTicket(), outsider.VoiceTicket()));
    EXPECT_FALSE(host->Store().InOneMatch(student.VoiceTicket(), outsider.VoiceTicket()));
    EXPECT_TRUE(Leave(student));
    EXPECT_FALSE(together());
    ASSERT_TRUE(*Join(student, first->id).success);
    // The student is still a member when the match is destroyed, so destroying it must end the
    // membership of others too.
    EXPECT_TRUE(Destroy(teacher));
    EXPECT_FALSE(together());
    const auto second = Create(teacher, 4, {{"Name", "Room"}}).match;
    ASSERT_TRUE(*Join(student, second->id).success);
    // Copied while the session lives, so that the question after the disconnect is still about
    // this session.
    const std::string ticket = student.VoiceTicket();
    student.Disconnect();
    RunUntil([&] { return !host->Store().InOneMatch(teacher.VoiceTicket(), ticket); });
}

// A member's end only lowers the count from 2 to 1, while the creator's end takes the match away.
// The lister is a third session, so that it can go on asking after both are gone.
TEST_P(MatchServiceTest, EndsTheMatchesOfASessionThatEnds) {
    auto &host = Connect("Host"), &member = Connect("Member"), &lister = Connect("Lister");
    const auto match = Create(host, 4, {{"Name", "Room"}}).match;
    ASSERT_TRUE(Join(member, match->id).success.value());
    member.Disconnect();
    RunUntil([&] { return List(lister, {}).list.at(0).clients == 1; });
    host.Disconnect();
    RunUntil([&] { return List(lister, {}).list.empty(); });
}

TEST_P(MatchServiceTest, ForgetsAHostThatWasKilled) {
    auto& lister = Connect("Lister");
    ChildProcess peer({(Folders::Share() / "../../bin/match-peer").string(),
                       fmt::format("127.0.0.1:{}", host->CallPort()), host->Tls().device.string(), "Killed"});
    // The peer prints "ok" only once its match is created, so the list that follows must show it.
    // Killed, it cannot cancel its session itself.
    ASSERT_THAT(peer.ReadLine(), testing::StartsWith("ok "));
    EXPECT_THAT(Names(List(lister, {}).list), testing::ElementsAre("Killed"));
    peer.Kill();
    // Its connection closes with the process, so the match goes well within the heartbeat's five seconds.
    const auto killed = std::chrono::steady_clock::now();
    RunUntil([&] { return List(lister, {}).list.empty(); });
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 5s);
}

// Each call breaks one rule: no places, an empty key, too long a text, Like on a number, a
// negative page, too large a page. All the creations were refused, so there is no match to join by
// id and none to leave.
TEST_P(MatchServiceTest, AnswersBadCallsWithAnError) {
    auto& client = Connect();
    EXPECT_FALSE(*Create(client, 0, {}).success);
    EXPECT_FALSE(*Create(client, 4, {{"", "no key"}}).success);
    EXPECT_FALSE(*Create(client, 4, {{"Name", std::string(5000, 'x')}}).success);
    EXPECT_FALSE(*List(client, {{"ActiveConnections", std::int64_t(1), FilterOperation::Like}}).success);
    EXPECT_FALSE(*List(client, {}, -1).success);
    EXPECT_FALSE(*List(client, {}, 0, 100000).success);
    EXPECT_FALSE(*Join(client, 12345).success);
    EXPECT_FALSE(Leave(client));
    // And it still serves.
    EXPECT_TRUE(*Create(client, 4, {{"Name", "Room"}}).success);
}

TEST_P(MatchServiceTest, TellsTheClientWhenTheServiceIsGone) {
    auto& client = Connect();
    // Listens before the host goes, so that the event cannot be missed.
    Recorder<std::string> lost(client.LostConnection());
    host.reset();
    RunUntil([&] { return !lost.values.empty(); });
    EXPECT_FALSE(client.IsReady());
    // A call without a connection still gets its answer, a failure.
    EXPECT_FALSE(*List(client, {}).success);
}

TEST_F(ServiceTest, TwoProcessesOnOneRedisShareTheTable) {
    StartHost(true);
    TemporaryFolder otherFolder;
    auto setup = HostSetup(redis->Address());
    // Both hosts show certificates of one authority, so the first host's device file also serves
    // for the second.
    setup.certificates = host->Tls();
    Services::ServiceHost other(setup);
    auto& first = Connect("First");
    auto& second = NewNode("Second").Add<Services::MatchClient>(
        {.address = fmt::format("127.0.0.1:{}", other.CallPort()), .authority = host->Tls().device});
    ASSERT_TRUE(Await(second.ConnectAsync()));
    const auto match = Create(first, 2, {{"Name", "Shared"}}).match;
    EXPECT_THAT(Names(List(second, {}).list), testing::ElementsAre("Shared"));
    EXPECT_TRUE(*Join(second, match->id).success);
    // The join went through the other host, and the first one counts it: the creator and the
    // second client make 2.
    EXPECT_EQ(List(first, {}).list.at(0).clients, 2);
}

TEST_F(ServiceTest, TrustsOnlyItsAuthority) {
    StartHost();
    TemporaryFolder strangers;
    // A full set of its own, with another authority. The address is right, so only the credential
    // can make the connection fail. The short timeout and the single attempt keep that failure
    // quick.
    const auto other = Services::Certificates::MakeIfMissing(strangers.Path(), {"127.0.0.1"});
    auto& client =
        NewNode("Client").Add<Services::MatchClient>({.address = fmt::format("127.0.0.1:{}", host->CallPort()),
                                                      .authority = other.device,
                                                      .requestTimeout = 2s,
                                                      .maxReconnectAttempts = 1});
    EXPECT_FALSE(Await(client.ConnectAsync()));
    // A certificate that names another host is refused too.
    TemporaryFolder misnamedFolder;
    auto setup = HostSetup();
    setup.certificates = Services::Certificates::MakeIfMissing(misnamedFolder.Path(), {"services.osmira.test"});
    Services::ServiceHost misnamedHost(setup);
    auto& misnamed = NewNode("Misnamed")
                         .Add<Services::MatchClient>({.address = fmt::format("127.0.0.1:{}", misnamedHost.CallPort()),
                                                      .authority = setup.certificates->device,
                                                      .requestTimeout = 2s,
                                                      .maxReconnectAttempts = 1});
    EXPECT_FALSE(Await(misnamed.ConnectAsync()));
}

// A client that goes while its session still waits for a service that never answers, as when the application quits
// then, does not leave the session's thread waiting for its whole deadline.
TEST_F(ServiceTest, AClientThatGoesLeavesNoSessionWaitingForTheService) {
    StartHost();
    // Takes connections and never says a word, so that no channel to it ever connects.
    const int mute = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, and getsockname writes the chosen one back into
    // the address for the client to use.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(mute, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(mute, 8), 0);
    ASSERT_EQ(::getsockname(mute, reinterpret_cast<sockaddr*>(&address), &length), 0);
    Node& node = NewNode("Client");
    // The timeout of 600 seconds is far beyond the 30 allowed for the threads below, so a thread
    // that sat out its deadline would fail the test.
    auto& client = node.Add<Services::MatchClient>({.address = fmt::format("127.0.0.1:{}", ntohs(address.sin_port)),
                                                    .authority = host->Tls().device,
                                                    .requestTimeout = 600s,
                                                    .maxReconnectAttempts = 1});
    (void)client.ConnectAsync();
    // A few frames let the attempt get under way before the node is destroyed in the middle of it.
    RunFrames(3);
    node.Destroy();
    RunFrames();
    EXPECT_TRUE(AwaitDetachedThreads(30s));
    ::close(mute);
}

} // namespace

namespace {

// Port 0 throughout, so that the program cannot clash with another on the machine. The lines are
// gathered up to "Ready", and the files are looked at only after that.
TEST(ServiceProgram, MakesItsAuthoritySaysWhereAndStopsOnSigterm) {
    TemporaryFolder data;
    ChildProcess program({(Folders::Share() / "../../bin/osmira-services").string(), "--listen", "127.0.0.1", "--port",
                          "0", "--voice-port", "0", "--relay-port", "0", "--room-ports", "0", "--data-dir",
                          data.Path().string()});
    std::vector<std::string> lines;
    while (lines.empty() || lines.back() != "Ready") lines.push_back(program.ReadLine());
    EXPECT_THAT(lines, testing::Contains(fmt::format("Copy to each device, as its servicesAuthority: {}",
                                                     (data / "tls/device.pem").string())));
    EXPECT_TRUE(exists(data / "tls/authority.pem"));
    // The permissions are compared whole, so a right for the group or for others would fail the
    // test as surely as a missing one.
    for (const char* secret : {"tls/service-key.pem", "tls/device.pem"})
        EXPECT_EQ(std::filesystem::status(data / secret).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    program.Terminate();
    EXPECT_EQ(program.Finish().status, 0);
}

} // namespace

#include "engine/tasks/waits.h"
#include "rooms/matchmaking/matchmaker_refresh_helper.h"
#include "rooms/matchmaking/vr_network_discovery.h"
#include "support/room_peer.h"
#include "support/world_test.h"

using namespace Engine;
using namespace Networking::Matchmaking;
using Networking::ServerInfoPtr;
using namespace std::chrono_literals;

namespace {

/// Answers every list request after a while, as a distant or busy service does.
class SlowMatchmaker final : public Component, public IMatchmaker {
public:
    Seconds delay{0};
    MatchList answer;
    bool ready = true;
    int connects = 0;

    Task<MatchList> GetMatchList(CancellationToken, int, int, std::vector<ServerInfoFilter>) override {
        co_await Delay(delay, {}, TimeBase::Real);
        co_return answer;
    }
    Observable<Unit> ConnectionLost() override { return _lost; }
    Task<ServerInfoPtr> CreateMatch(ServerInfoPtr, CancellationToken) override { co_return nullptr; }
    Task<ServerInfoPtr> JoinMatch(ServerInfoPtr, CancellationToken) override { co_return nullptr; }
    Task<ServerInfoPtr> UpdateMatch(ServerInfoPtr, CancellationToken) override { co_return nullptr; }
    Task<bool> LeaveMatch(CancellationToken) override { co_return false; }
    Task<bool> DestroyMatch(CancellationToken) override { co_return false; }
    void Connect() override { ++connects; }
    void Disconnect() override {}
    bool IsReady() const override { return ready; }
    void Reset() override {}

private:
    Subject<Unit> _lost;
};

using MatchmakerRefresh = Testing::WorldTest;

// The client of the service gives up at the same five seconds as the list: its failure must not say that the rooms
// could not be found, when the pass had already been given up.
TEST_F(MatchmakerRefresh, AnAnswerThatComesAfterFiveSecondsIsGivenUpWithItsPass) {
    auto& matchmaker = NewNode("Matchmaker").Add<SlowMatchmaker>();
    matchmaker.delay = 6s;
    std::vector<MatchList> delivered;
    MatchmakerRefreshHelper helper;
    helper.StartRefresh(matchmaker, [&](const MatchList& list) { delivered.push_back(list); }, {});
    RunFor(13s);
    EXPECT_TRUE(delivered.empty());

    matchmaker.delay = 0.1s;
    matchmaker.answer = std::vector<ServerInfoPtr>();
    RunFor(3s);
    EXPECT_THAT(delivered, testing::Each(testing::Optional(testing::IsEmpty())));
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(helper.MatchmakerServerInfos().at(&matchmaker), delivered.front());
}

// The headset's join panel makes its rows anew at each list that it is handed: the same list again would drop a click
// that is under way on one.
TEST_F(MatchmakerRefresh, HandsOnTheFirstListAndThenOnlyEachThatDiffers) {
    const auto room = [](std::uint8_t players) {
        auto room = std::make_shared<Networking::ServerInfo>();
        room->SetName("Anatomy").SetActiveConnections(players).SetMaxConnections(10);
        return ServerInfoPtr(room);
    };
    auto& matchmaker = NewNode("Matchmaker").Add<SlowMatchmaker>();
    matchmaker.delay = 0.1s;
    matchmaker.answer = std::vector{room(1)};
    std::vector<MatchList> delivered;
    MatchmakerRefreshHelper helper;
    const auto start = [&] {
        helper.StartRefresh(matchmaker, [&](const MatchList& list) { delivered.push_back(list); }, {});
    };
    start();
    RunFor(4s);
    EXPECT_EQ(delivered.size(), 1u);

    matchmaker.answer = std::vector{room(2)};
    RunFor(4s);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1]->front()->ActiveConnections(), 2);
    matchmaker.answer = std::nullopt;
    RunFor(4s);
    EXPECT_EQ(delivered.size(), 3u);
    EXPECT_FALSE(delivered.back());

    // A panel opened again is shown what there is, though it is what it was shown last.
    helper.StopRefreshAll();
    RunFor(2s);
    start();
    RunFor(2s);
    EXPECT_EQ(delivered.size(), 4u);
}

// A matchmaker that loses its service is not asked, but connected again at every pass: its list says at once that it
// could not be had, and comes back by itself with the service. One that never connects says so once it has had the
// time of a connection.
TEST_F(MatchmakerRefresh, AListOfALostServiceSaysSoAtOnceAndComesBackByItself) {
    auto& matchmaker = NewNode("Matchmaker").Add<SlowMatchmaker>();
    matchmaker.delay = 0.1s;
    matchmaker.answer = std::vector<ServerInfoPtr>();
    std::vector<MatchList> delivered;
    MatchmakerRefreshHelper helper;
    helper.StartRefresh(matchmaker, [&](const MatchList& list) { delivered.push_back(list); }, {});
    RunFor(2s);
    ASSERT_EQ(delivered.size(), 1u);

    matchmaker.ready = false;
    RunFor(1.5s);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_FALSE(delivered.back());
    const int connects = matchmaker.connects;
    RunFor(3s);
    EXPECT_GE(matchmaker.connects, connects + 2);

    matchmaker.ready = true;
    RunFor(1.5s);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_THAT(delivered.back(), testing::Optional(testing::IsEmpty()));

    helper.StopRefreshAll();
    matchmaker.ready = false;
    auto& never = NewNode("Unreachable").Add<SlowMatchmaker>();
    never.ready = false;
    delivered.clear();
    helper.StartRefresh(never, [&](const MatchList& list) { delivered.push_back(list); }, {});
    RunFor(1.5s);
    EXPECT_TRUE(delivered.empty());
    RunFor(3s);
    EXPECT_THAT(delivered, testing::ElementsAre(std::nullopt));
}

// A request that cannot be sent, as to a broadcast address that names nothing this device can reach, asks nobody:
// the list could not be had, which is not to say that there are no rooms.
TEST_F(MatchmakerRefresh, ARoomListOfTheLocalNetworkThatCannotBeAskedForIsNone) {
    auto& discovery =
        NewNode("Discovery").Add<VrNetworkDiscovery>({.port = Testing::FreeUdpPort(), .broadcastAddress = "nowhere"});
    const Task<MatchList> list = discovery.GetMatchList({}, 0, 100, {});
    RunUntil([&] { return list.IsCompleted(); });
    EXPECT_EQ(list.Result(), std::nullopt);
}

} // namespace

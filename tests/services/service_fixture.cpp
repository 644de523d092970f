#include "service_fixture.h"

#include <hiredis/hiredis.h>

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {

Services::ServiceHost::Setup ServiceTest::HostSetup(const std::string& store) const {
    return {.listenAddress = "127.0.0.1",
            .callPort = 0,
            .voicePort = 0,
            .relaySetup = {.port = 0, .firstRoomPort = 0, .lastRoomPort = 0, .publicAddress = "127.0.0.1"},
            .store = store,
            .dataFolder = serviceFolder.Path(),
            .names = {"127.0.0.1"}};
}

void ServiceTest::StartHost(bool withRedis) {
    if (withRedis && !redis) redis = std::make_unique<RedisServer>();
    host = std::make_unique<Services::ServiceHost>(HostSetup(withRedis ? redis->Address() : "memory"));
}

Services::MatchClient& ServiceTest::Connect(const std::string& name) {
    auto& client = NewNode(name).Add<Services::MatchClient>(
        {.address = fmt::format("127.0.0.1:{}", host->CallPort()), .authority = host->Tls().device});
    EXPECT_TRUE(Await(client.ConnectAsync()));
    return client;
}

void ServiceTest::RunUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < limit) RunFrames();
    ASSERT_TRUE(condition());
}

ServiceTest::Answer& ServiceTest::Finish(Answer& answer) {
    RunUntil([&] { return answer.success.has_value(); });
    return answer;
}

ServiceTest::Answer& ServiceTest::Create(Services::MatchClient& client, int maxClients, Services::MatchData data) {
    Answer& answer = answers.emplace_back();
    client.CreateMatch(maxClients, std::move(data), [&](bool success, auto match) {
        answer.success = success;
        answer.match = match;
    });
    return Finish(answer);
}

ServiceTest::Answer& ServiceTest::Join(Services::MatchClient& client, std::uint64_t id) {
    Answer& answer = answers.emplace_back();
    client.JoinMatch(id, [&](bool success, auto match) {
        answer.success = success;
        answer.match = match;
    });
    return Finish(answer);
}

ServiceTest::Answer& ServiceTest::List(Services::MatchClient& client, std::vector<Services::MatchFilter> filters,
                                       int page, int perPage) {
    Answer& answer = answers.emplace_back();
    client.GetMatchList(page, perPage, std::move(filters), true, [&](bool success, auto list) {
        answer.success = success;
        answer.list = list;
    });
    return Finish(answer);
}

bool ServiceTest::Leave(Services::MatchClient& client) {
    Answer& answer = answers.emplace_back();
    client.LeaveMatch([&](bool success) { answer.success = success; });
    return *Finish(answer).success;
}

bool ServiceTest::Destroy(Services::MatchClient& client) {
    Answer& answer = answers.emplace_back();
    client.DestroyMatch([&](bool success) { answer.success = success; });
    return *Finish(answer).success;
}

} // namespace Testing

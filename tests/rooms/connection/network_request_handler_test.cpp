/*
 * Requests with an answer are tested here on top of calls that go one way. Doubler asks through
 * NetworkRequestHandler, which picks an id and hands back a task; the id travels with the value in
 * a command to the server, and the answer is broadcast with the id and the asker's connection.
 * Each member offers the broadcast to its own handler, which ends the waiting task or turns the
 * answer down, and then it is noted as overheard. The tests run this path through refusal,
 * cancellation and a shortage of ids.
 */
#include "engine/net/calls.h"
#include "rooms/connection/network_request_handler.h"
#include "support/room_test.h"

using namespace Engine;
using namespace Networking;

namespace {

/// Answers a number with its double to everyone, refuses a negative one, and fails zero with a code of its own.
class Doubler final : public Net::Behaviour {
public:
    explicit Doubler(NetworkRequestHandler& requests) : _requests(requests) {}

    // The handler calls the function with the id it has chosen, so the command cannot go out
    // before the id is known. The task ends with an answer, a refusal or a cancellation.
    Task<std::any> Ask(std::int32_t value, CancellationToken token = {}) {
        return _requests->ClientSendRequest([this, value](std::uint8_t id) { _cmdAsk(id, value); }, token);
    }
    /// Answers that were another member's.
    std::vector<std::int32_t> overheard;
    // While set, a question is dropped without an answer or a refusal, so its request stays open
    // and keeps its id.
    bool silent = false;
    /// Keeps the questions, to answer them on `Release`.
    bool holding = false;
    // The list is emptied before the answers go out, so a second call does not send them again.
    // Held values are doubled as they are, without the checks for negative numbers and zero.
    void Release() {
        holding = false;
        for (const auto& [id, member, value] : std::exchange(_held, {})) _rpcAnswer(id, member, value * 2);
    }

private:
    // Runs on the server. The two switches come before the value is looked at, so a silent or
    // holding desk refuses nothing either.
    void OnAsk(Net::Connection& sender, std::uint8_t id, std::int32_t value) {
        if (silent) return;
        if (holding) return (void)_held.emplace_back(id, std::int32_t(sender.Id()), value);
        if (value < 0) return _requests->ServerRaiseUnauthorizedException(id, sender);
        if (value == 0) return _requests->ServerRaiseException(id, sender, 7);
        _rpcAnswer(id, std::int32_t(sender.Id()), value * 2);
    }
    void OnAnswer(std::uint8_t id, std::int32_t connection, std::int32_t value) {
        // False means that nobody here waits for this answer: it belongs to another member, or its
        // request was cancelled.
        if (!_requests->ClientTryProcessRequest(id, connection, value)) overheard.push_back(value);
    }

    Ref<NetworkRequestHandler> _requests;
    std::vector<std::tuple<std::uint8_t, std::int32_t, std::int32_t>> _held;
    // The desk belongs to the scene and is no member's player, so the command is open to anyone.
    Net::Command<std::uint8_t, std::int32_t> _cmdAsk{
        *this, {"Tests.Doubler", "CmdAsk"}, &Doubler::OnAsk, Net::From::Anyone};
    Net::Broadcast<std::uint8_t, std::int32_t, std::int32_t> _rpcAnswer{
        *this, {"Tests.Doubler", "RpcAnswer"}, &Doubler::OnAnswer};
};

class Requests : public Testing::RoomTest {
protected:
    void Furnish() override {
        World::Current().RegisterScene("Hall", [](Scene& scene) {
            Node& desk = scene.AddNode("Desk");
            desk.Add<Net::Identity>("Desk");
            desk.Add<Doubler>(desk.Add<NetworkRequestHandler>());
        });
        NewNode("Network").Add<Net::Manager>({.roomScene = "Hall"});
    }

    Task<std::any> Ask(const Member& member, std::int32_t value, CancellationToken token = {}) {
        return member.The<Doubler>().Ask(value, token);
    }
    // Runs frames until the request has ended in whatever way. Result then gives the value or
    // throws what the request failed with.
    std::any Answer(const Task<std::any>& request) {
        RunUntil([&] { return request.IsCompleted(); });
        return request.Result();
    }
};

TEST_F(Requests, EachMemberGetsItsOwnAnswerAndHearsTheOthersAsBroadcasts) {
    Member &host = Host(), &guest = Join();
    EXPECT_EQ(host.The<NetworkRequestHandler>().ServerConnectionId(), 0);
    EXPECT_EQ(guest.The<NetworkRequestHandler>().ServerConnectionId(), 1);

    // Both are sent before either is awaited. Each handler counts its own ids, so the two may
    // carry the same one, and the connection sent beside it tells the answers apart.
    const Task<std::any> fromGuest = Ask(guest, 21), fromHost = Ask(host, 5);
    EXPECT_EQ(std::any_cast<std::int32_t>(Answer(fromGuest)), 42);
    EXPECT_EQ(std::any_cast<std::int32_t>(Answer(fromHost)), 10);
    EXPECT_EQ(guest.The<Doubler>().overheard, std::vector{10});
    EXPECT_EQ(host.The<Doubler>().overheard, std::vector{42});
}

TEST_F(Requests, ARefusalFailsTheRequestWhateverItsCode) {
    Member& host = Host();
    Member& guest = Join();
    static_cast<void>(host);
    // -1 takes the branch for the unauthorized, and 0 the one that raises code 7.
    const Task<std::any> forbidden = Ask(guest, -1), faulty = Ask(guest, 0);
    RunUntil([&] { return forbidden.IsCompleted() && faulty.IsCompleted(); });
    try {
        forbidden.Result();
        ADD_FAILURE() << "A refused request succeeded";
    } catch (const RequestRefused& refused) {
        EXPECT_EQ(refused.code, NetworkRequestHandler::Unauthorized);
        EXPECT_STREQ(refused.what(), "Client is not authorized for this request");
    }
    // A code that the member does not know is a failure too, never an empty success.
    EXPECT_THROW(faulty.Result(), RequestRefused);
    // Two failures must not spoil the handler for the requests that follow.
    EXPECT_EQ(std::any_cast<std::int32_t>(Answer(Ask(guest, 1))), 2);
}

TEST_F(Requests, ACancelledRequestEndsItsLateAnswerIsHeardAsABroadcastAndIdsCountOnAndWrap) {
    Member& host = Host();
    Member& guest = Join();
    host.The<Doubler>().holding = true;
    CancellationSource giveUp;
    const Task<std::any> request = Ask(guest, 3, giveUp.Token());
    // Gives the question time to reach the host. Cancelled earlier, it might not be among those
    // held, and there would be no late answer to hear.
    RunFrames(3);
    giveUp.Cancel();
    RunUntil([&] { return request.IsCompleted(); });
    EXPECT_THROW(request.Result(), OperationCancelled);
    // The room made it all the same, and nobody on the guest waits for it any more.
    host.The<Doubler>().Release();
    RunUntil([&] { return !guest.The<Doubler>().overheard.empty(); });
    EXPECT_EQ(guest.The<Doubler>().overheard, std::vector{6});

    // Ids count on from where they were, and wrap after 255.
    auto& requests = guest.The<NetworkRequestHandler>();
    // The cancelled request had id 1, these 254 calls take 2 to 255, and the next one gives 0. The
    // last request of the test then follows on from there.
    for (int id = 2; id < 256; ++id) requests.ClientGenerateRequestId();
    EXPECT_EQ(requests.ClientGenerateRequestId(), 0);
    EXPECT_EQ(std::any_cast<std::int32_t>(Answer(Ask(guest, 4))), 8);
}

TEST_F(Requests, ARequestFailsAtOnceWhileEveryIdIsTaken) {
    Member& host = Host();
    Member& guest = Join();
    host.The<Doubler>().silent = true;
    std::vector<Task<std::any>> waiting;
    // An id is one byte, so 256 unanswered requests use up every value from 0 to 255.
    for (int request = 0; request < 256; ++request) waiting.push_back(Ask(guest, 1));
    const Task<std::any> one = Ask(guest, 1);
    // No frame is run in between: the request over the limit must have failed by the time Ask
    // returns, without waiting for an id to come free.
    ASSERT_TRUE(one.IsCompleted());
    EXPECT_THROW(one.Result(), std::logic_error);
}

} // namespace

/*
 * Runs several programs in one process, each with a world of its own, and lets them find each
 * other by broadcasts on loopback. A `Rooms` component can play the server or the searcher, and
 * keeps what it hears for the test to read. Servers are added before searchers, because the first
 * server's port is passed on to each program added later. The tests then step all worlds in turn
 * until a condition holds, since the arrival of a datagram is not tied to a frame.
 */
#include "engine/engine.h"
#include "engine/net/discovery.h"
#include "engine/net/session.h"
#include "support/test_support.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Engine::Net;
using testing::ElementsAre;

namespace {

// The server copies `id` into its answer, by which the searcher knows which of its requests was
// answered.
struct Request {
    std::int64_t id = 0;
    friend auto WireFields(Request& r) { return std::tie(r.id); }
};

struct Answer {
    std::int64_t request = 0;
    std::string name, domain;
    friend auto WireFields(Answer& a) { return std::tie(a.request, a.name, a.domain); }
};

/// A server answers with its name and domain; a searcher lists the rooms of its own domain.
class Rooms final : public Discovery<Request, Answer> {
public:
    Rooms(Setup setup, std::string name, std::string domain)
        : Discovery(std::move(setup)), _name(std::move(name)), _domain(std::move(domain)) {}

    // Filters by domain only when it is read. `heard` keeps the answers from other domains too, so
    // a test can tell an answer that was left out from one that never came.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const Answer& answer : heard)
            if (answer.domain == _domain) names.push_back(answer.name);
        return names;
    }

    // `GetRequest` returns the value as it stands at the time, so a test can change the id in the
    // middle of a search and recognise the answers to a later request.
    Request asking{7};
    std::vector<Answer> heard;
    int requests = 0;

private:
    std::optional<Answer> ProcessRequest(const Request& request, const Endpoint& from) override {
        EXPECT_EQ(from.address, "127.0.0.1");
        // Counts only the requests that the base class hands on. One with another handshake or
        // with unreadable contents does not get this far.
        ++requests;
        return Answer{request.id, _name, _domain};
    }
    Request GetRequest() override { return asking; }
    void ProcessResponse(const Answer& answer, const Endpoint&) override {
        // An answer to an earlier id is dropped: once `asking.id` is 8, a late answer to request 7
        // no longer counts.
        if (answer.request == asking.id) heard.push_back(answer);
    }

    std::string _name, _domain;
};

struct Words {
    std::string text;
    friend auto WireFields(Words& w) { return std::tie(w.text); }
};
/// Asks in words, where a number is expected.
struct Garbled final : Discovery<Words, Words> {
    using Discovery::Discovery;
    std::optional<Words> ProcessRequest(const Words&, const Endpoint&) override { return std::nullopt; }
    Words GetRequest() override { return {"which rooms are there?"}; }
    void ProcessResponse(const Words&, const Endpoint&) override {}
};

class DiscoveryTest : public testing::Test {
protected:
    struct Program {
        std::unique_ptr<World> world = std::make_unique<World>();
        Ref<Rooms> rooms;
    };

    Program& Add(std::string name, std::string domain = "school", std::int64_t handshake = 5) {
        Program& program = *_programs.emplace_back(std::make_unique<Program>());
        // `NewNode` builds in the current world, so the program's own world has to be made current
        // first.
        program.world->MakeCurrent();
        program.rooms = NewNode(name).Add<Rooms>(
            DiscoveryBase::Setup{.handshake = handshake, .port = _port, .broadcastAddress = "127.255.255.255"}, name,
            domain);
        return program;
    }
    /// A server on the port that the first one took.
    Program& AddServer(std::string name, std::string domain = "school", std::int64_t handshake = 5) {
        Program& server = Add(std::move(name), std::move(domain), handshake);
        server.rooms->AdvertiseServer();
        // The first server is set up with port 0 and gets a free one. Its number is read back
        // here, so that the programs added next use the same port.
        _port = server.rooms->AdvertisedPort();
        return server;
    }

    void RunFrames(int count = 1) {
        // Each round steps every program once by 20 ms, so 50 frames make a second of world time.
        while (count-- > 0)
            for (const auto& program : _programs) program->world->Step(20ms);
    }
    /// Datagrams on loopback take no time, but a loaded machine may let them wait a little.
    void RunUntil(const std::function<bool()>& condition) {
        // The limit is in real time, unlike the frames, which run as fast as the machine allows.
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (!condition() && std::chrono::steady_clock::now() < limit) RunFrames();
        ASSERT_TRUE(condition());
    }

private:
    // Held by pointer so that the `Program&` handed to a test stays valid when the vector grows.
    std::vector<std::unique_ptr<Program>> _programs;
    std::uint16_t _port = 0;
};

TEST_F(DiscoveryTest, ServersThatShareAPortAllAnswerOneRequest) {
    // Eve differs from the others only in her handshake, 6 instead of 5.
    Program &ann = AddServer("Ann"), &bob = AddServer("Bob"), &eve = AddServer("Eve", "school", 6);
    AddServer("Zoe", "clinic");
    Program& student = Add("Student");
    ASSERT_NE(ann.rooms->AdvertisedPort(), 0);
    EXPECT_EQ(bob.rooms->AdvertisedPort(), ann.rooms->AdvertisedPort());

    student.rooms->StartDiscovery();
    // The three are Ann, Bob and Zoe. The frames after this give an answer from Eve time to turn
    // up, if there were one.
    RunUntil([&] { return student.rooms->heard.size() == 3; });
    RunFrames(5);
    EXPECT_THAT(student.rooms->Listed(), ElementsAre("Ann", "Bob")) << "in the order of arrival";
    EXPECT_EQ(student.rooms->heard.size(), 3u) << "another domain is heard, and left out of the list";
    EXPECT_EQ(eve.rooms->requests, 0) << "another handshake is not answered";
}

TEST_F(DiscoveryTest, TheRequestGoesAtOnceAndAgainEveryIntervalUntilTheSearcherIsInARoom) {
    Program& ann = AddServer("Ann");
    Program& student = Add("Student");
    student.rooms->StartDiscovery();
    RunUntil([&] { return student.rooms->heard.size() == 1; });
    student.rooms->asking.id = 8;

    // Short of the interval, so the server has still seen only the first request. The wait that
    // follows covers the rest of it.
    RunFrames(140); // 2.8 s
    EXPECT_EQ(ann.rooms->requests, 1);
    RunUntil([&] { return student.rooms->heard.size() == 2; });
    EXPECT_EQ(ann.rooms->requests, 2);
    EXPECT_EQ(student.rooms->heard.back().request, 8);

    // Answering, and joining a room, end the search.
    student.world->Service<NetworkSession>().SetMode(SessionMode::Client);
    // 3.02 s, long enough for a third request to go out if the search were still on.
    RunFrames(151);
    EXPECT_FALSE(student.rooms->IsSearching());
    EXPECT_EQ(ann.rooms->requests, 2);
    ann.rooms->StartDiscovery();
    // Advertising ends the search that the same component has just begun. `StopDiscovery` below
    // ends the advertising in turn.
    ann.rooms->AdvertiseServer();
    EXPECT_FALSE(ann.rooms->IsSearching());
    ann.rooms->StopDiscovery();
    EXPECT_FALSE(ann.rooms->IsAdvertising());
}

TEST_F(DiscoveryTest, ABrokenRequestIsDroppedAndTheNextIsAnswered) {
    Program& ann = AddServer("Ann");
    Program& student = Add("Student");
    // Puts the garbled searcher into the student's world, which `RunFrames` steps. It has the
    // right port and handshake, so only the contents of its request can get it dropped.
    student.world->MakeCurrent();
    NewNode("Garbled")
        .Add<Garbled>(DiscoveryBase::Setup{
            .handshake = 5, .port = ann.rooms->AdvertisedPort(), .broadcastAddress = "127.255.255.255"})
        .StartDiscovery();
    student.rooms->StartDiscovery();
    RunUntil([&] { return student.rooms->heard.size() == 1; });
    // Two searchers asked, but only the well-formed request reached `ProcessRequest`.
    EXPECT_EQ(ann.rooms->requests, 1);
}

} // namespace

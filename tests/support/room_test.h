#pragma once

#include "engine/net/manager.h"
#include "engine/scene/world.h"
#include "support/test_support.h"

namespace Testing {

/// Several worlds in one process that meet over loopback, on a port of the system's choice.
class RoomTest : public testing::Test {
protected:
    /// One program in the room. Reaching through it makes its world the current one.
    struct Member {
        std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();

        Engine::Net::Manager& Manager() const {
            world->MakeCurrent();
            return *Engine::Net::Manager::Instance();
        }
        template <class T>
        std::vector<Engine::Ref<T>> All() const {
            world->MakeCurrent();
            return FindAll<T>(Engine::Inactive::Include);
        }
        /// Throws if there is none.
        template <class T>
        T& The() const {
            world->MakeCurrent();
            return *Find<T>(Engine::Inactive::Include);
        }
    };

    /// Gives the current world its scenes, templates and network manager.
    virtual void Furnish() = 0;

    Member& AddMember() {
        Member& member = *_members.emplace_back(std::make_unique<Member>());
        Furnish();
        Engine::Net::Settings& settings = member.Manager().GetSettings();
        settings.listenAddress = settings.address = "127.0.0.1";
        settings.port = _port;
        settings.timeout = std::chrono::seconds{120};
        return member;
    }
    Member& Host(Engine::SessionMode mode = Engine::SessionMode::Host, int maxConnections = 32) {
        Member& host = AddMember();
        host.Manager().GetSettings().maxConnections = maxConnections;
        Open(host, mode);
        return host;
    }
    /// Closes the host's room and opens the next in the same scene, on the same port.
    void Reopen(Member& host) {
        host.Manager().Stop();
        RunFrames(3);
        host.Manager().GetSettings().port = _port;
        Open(host, Engine::SessionMode::Host);
    }
    Member& Join() {
        Member& member = AddMember();
        member.Manager().StartClient();
        RunUntil([&] { return member.Manager().GetClient()->IsConnected(); });
        Settle();
        return member;
    }

    void RunFrames(int count = 1) {
        while (count-- > 0)
            for (const auto& member : _members)
                if (member->world) member->world->Step(std::chrono::milliseconds{20});
    }
    /// Runs until several rounds of question and answer have gone through, however slow the machine is.
    void Settle() {
        for (int round = 0; round < 5; ++round) {
            RunFrames(2);
            for (const auto& member : _members) AwaitEcho(*member);
        }
    }
    /// Fails the test unless `condition` comes to hold. The limit is in real time, as the transport's own waits are.
    void RunUntil(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{60};
        while (!condition() && std::chrono::steady_clock::now() < limit) RunFrames();
        ASSERT_TRUE(condition());
    }

private:
    void Open(Member& host, Engine::SessionMode mode) {
        mode == Engine::SessionMode::Host ? host.Manager().StartHost() : host.Manager().StartServer();
        Engine::Net::Server& server = *host.Manager().GetServer();
        server.Handle<Echo>([](Engine::Net::Connection& sender, const Echo& echo) { sender.Send(echo); });
        _port = server.Port();
        Settle();
    }

    struct Echo {
        static constexpr std::string_view WireName = "Testing.Echo";
        friend auto WireFields(Echo&) { return std::tuple(); }
    };

    void AwaitEcho(const Member& member) {
        const Engine::Ref<Engine::Net::Client> client = member.world ? member.Manager().GetClient() : nullptr;
        if (!client || !client->IsConnected()) return;
        const auto answered = std::make_shared<bool>();
        client->Handle<Echo>([answered](const Echo&) { *answered = true; });
        client->Send(Echo{});
        RunUntil([&] { return *answered || !client; });
    }

    std::vector<std::unique_ptr<Member>> _members;
    std::uint16_t _port = 0;
};

} // namespace Testing

/*
 * Checks the network services against a small server on loopback, and the device check against set
 * screen values. Requests run on threads of their own while the test plays the server: Answer
 * waits for one request and replies, then StepUntil steps the world until the result shows there.
 * RunFor moves the world's clock on to the next request.
 */
#include "engine/devices/input.h"
#include "engine/devices/system_info.h"
#include "foundation/services/checking_internet_connection.h"
#include "foundation/services/device_type_identifier.h"
#include "foundation/services/network_time.h"
#include "foundation/services/school_services.h"
#include "services/server/service_host.h"
#include "support/child_process.h"
#include "support/world_test.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using Utils::NetworkTime;

/// A web server on loopback that answers only when told, on the thread that runs the frames. A request that blocked a
/// frame would therefore never be answered.
class NetworkTest : public WorldTest {
protected:
    NetworkTest() {
        // The port is left at 0, so the system picks a free one; getsockname reads it back for the
        // URL.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(::bind(_socket, generic, size) | ::listen(_socket, 4) | ::getsockname(_socket, generic, &size), 0);
        const std::string url = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
        Prefs().SetString("timeServerUrl", url);
        Prefs().SetString("reachabilityUrl", url);
    }
    ~NetworkTest() override { ::close(_socket); }

    // Serves one connection and closes it, so a redirected request needs a second call. The wait
    // of up to 10 s turns a request that does not come into a failure instead of a block in
    // accept.
    void Answer(std::string_view status, std::string_view header) {
        pollfd waiting{.fd = _socket, .events = POLLIN};
        ASSERT_EQ(::poll(&waiting, 1, 10'000), 1);
        const int client = ::accept(_socket, nullptr, nullptr);
        char request[1024];
        EXPECT_GT(::read(client, request, sizeof request), 0);
        const auto answer =
            fmt::format("HTTP/1.1 {}\r\n{}\r\nConnection: close\r\nContent-Length: 2\r\n\r\nHi", status, header);
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
    }
    /// The request's thread is on the real clock, so the world's stands still meanwhile.
    void StepUntil(const std::function<bool()>& condition) {
        // Bounded by the steady clock, because the world's clock does not move in this loop.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!condition() && std::chrono::steady_clock::now() < end) world->Step({});
        ASSERT_TRUE(condition());
    }

private:
    // Keeps the requests to loopback away from a proxy set in the environment.
    ScopedVariable _noProxy{"no_proxy", "*"};
    int _socket = ::socket(AF_INET, SOCK_STREAM, 0);
};

TEST_F(NetworkTest, TheOffsetFollowsTheServerAndIsZeroAfterAFailure) {
    // The offset is the server's date minus the device's time at some moment between before and
    // after. Added to before it therefore gives at most the date, and added to after at least the
    // date.
    const auto before = std::chrono::system_clock::now();
    NetworkTime::Start();
    // The redirect has to be followed, and the name of the date header matched without regard to
    // case.
    Answer("302 Found", "Location: /moved");
    Answer("200 OK", "dAtE: Wed, 01 Jan 2025 01:02:03 GMT");
    StepUntil([] { return NetworkTime::Offset() != 0s; });
    const auto after = std::chrono::system_clock::now();
    const auto date = std::chrono::sys_days(2025y / 1 / 1) + 1h + 2min + 3s;
    // By the device's clock, whatever the frames' is.
    EXPECT_LE(before + NetworkTime::Offset(), date);
    EXPECT_GE(after + NetworkTime::Offset(), date);

    // The next request comes within 5.1 s of the world's time. Its date ends in +0000 instead of
    // GMT, so it is refused and the offset returns to 0.
    RunFor(5.1s);
    Answer("200 OK", "Date: Wed, 01 Jan 2025 01:02:03 +0000");
    StepUntil([] { return NetworkTime::Offset() == 0s; });
    NetworkTime::Stop();
}

TEST_F(NetworkTest, AnErrorStatusMeansOffline) {
    OsmiraUser::CheckingInternetConnection connection;
    connection.StartCkeckInternetConnection();
    // A 200 status is enough to be online; the 503 below shows that an answer alone is not.
    Answer("200 OK", "Server: test");
    StepUntil([&] { return connection.IsOnline().Value(); });
    RunFor(5.1s);
    Answer("503 Unavailable", "Server: test");
    StepUntil([&] { return !connection.IsOnline().Value(); });
}

TEST_F(WorldTest, TheTimeComesFromTheSchoolsServicesWhenTheyAreConfigured) {
    const ScopedVariable noProxy("no_proxy", "*");
    TemporaryFolder folder;
    const Services::ServiceHost services({.listenAddress = "127.0.0.1",
                                          .callPort = 0,
                                          .matchmaking = false,
                                          .sharedData = false,
                                          .relay = false,
                                          .voice = false,
                                          .dataFolder = folder.Path(),
                                          .names = {"127.0.0.1"}});
    Prefs().SetString("servicesHost", "127.0.0.1");
    // The host was given port 0 and chose one itself, so the real number is asked for here.
    Prefs().SetInt("servicesCallPort", services.CallPort());
    Prefs().SetString("servicesAuthority", services.Tls().device.string());
    // Only the school's services tell the time then.
    Prefs().SetString("timeServerUrl", "http://127.0.0.1:1/");
    const auto time = NetworkTime::GetNetworkTime();
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!time.IsCompleted() && std::chrono::steady_clock::now() < end) world->Step({});
    EXPECT_LT(std::chrono::abs(time.Result() - std::chrono::system_clock::now()), 2s);
}

TEST_F(WorldTest, TheSchoolsServicesAreFoundByTheirHostAndPorts) {
    // Without a stored host there are no services to use.
    EXPECT_FALSE(Utils::SchoolServices::Configured());
    Prefs().SetString("servicesHost", "services.school.test");
    Prefs().SetString("servicesAuthority", "/etc/school/authority.pem");
    Prefs().SetInt("servicesCallPort", 70000); // Out of range, so the default holds.
    const auto services = Utils::SchoolServices::Configured().value();
    EXPECT_EQ(services.MatchClientSetup().address, "services.school.test:47800");
    EXPECT_EQ(services.MatchClientSetup().authority, "/etc/school/authority.pem");
    EXPECT_EQ(services.CallAddress(), "services.school.test:47800");
}

TEST(HttpDates, AreRefusedUnlessExact) {
    // A 31 February, the year 9999, hour 25 and a zone other than GMT each give an empty result
    // instead of an adjusted date.
    for (const char* text : {"", "Wed, 31 Feb 2025 01:02:03 GMT", "Wed, 01 Jan 9999 01:02:03 GMT",
                             "Wed, 01 Jan 2025 25:02:03 GMT", "Wed, 01 Jan 2025 01:02:03 CET"})
        EXPECT_FALSE(NetworkTime::ParseHttpDate(text)) << text;
}

using DeviceTypes = WorldTest;

TEST_F(DeviceTypes, ATabletIsBothLargeAndSquat) {
    // The diagonals are 9.4, 6.6 and 5.5 inches, and the sides relate as 1.6, 2.2 and 1.8 to 1.
    // The second screen is too long for a tablet and the third too small.
    const std::tuple<glm::ivec2, float, bool> screens[] = {
        {{2560, 1600}, 320, true}, {{1080, 2400}, 398, false}, {{1080, 1920}, 400, false}};
    for (const auto& [size, dpi, tablet] : screens) {
        Service<Input>().SetScreenSize(size);
        Service<SystemInfo>().SetScreenDpi(dpi);
        EXPECT_EQ(DeviceTypeIdentifier::IsDeviceATablet(), tablet) << dpi;
    }
}

} // namespace
} // namespace Testing

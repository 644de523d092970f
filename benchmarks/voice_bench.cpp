/*
 * Measures voice chat through real services on loopback. First it times how long a tone takes from
 * one member's microphone to another's sound output, with both on one host and then on two hosts
 * that share Redis. Then it fills a positional channel with a class and reports the speech bytes
 * of one talker and the processor cost of the busiest member. All members of a measurement are
 * nodes in one world, so each wait for a login or a join must keep stepping that world.
 */
#include "voice_bench.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/voice_codec.h"
#include "engine/audio/voice_link.h"
#include "engine/core/log.h"
#include "engine/core/thread_time.h"
#include "engine/scene/world.h"
#include "redis_server.h"
#include "services/server/service_host.h"
#include "services/voice/positional_voice.h"
#include "services/voice/voice_client.h"
#include "suite.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Members with an index below `Talking` get a microphone. Member 0 must be one of them, since the
// bit rate is taken from it.
constexpr int Members = 30, Talking = 4;
constexpr auto Measured = 5s;
const std::string Channel = "OsmiraTest-bench";

/// Silence, and after each `Start` a tone that begins with a frame, for as long as real time brings: it notes when the
/// first frame of the tone was whole, which is when that frame goes to the encoder.
class OnsetMicrophone final : public Microphone {
public:
    // The number of samples due is counted from the start and not from the last call, so rounding
    // never adds up. At 48,000 samples a second, for example, 20,000 microseconds make 960 samples
    // due. A late call catches up on all that is missing.
    void Read(std::vector<std::int16_t>& into) override {
        const auto now = Clock::now();
        const std::int64_t due = std::chrono::duration_cast<std::chrono::microseconds>(now - _begin).count() *
                                 VoiceFormat::SampleRate / 1'000'000;
        for (; _produced < due; ++_produced) {
            // The tone turns on or off at the first sample of a frame only, so no frame is part
            // silence and part tone.
            if (_produced % VoiceFormat::FrameSamples == 0) _sounding = _wanted.load();
            into.push_back(_sounding ? std::int16_t(8'000 * std::sin(0.06 * double(_produced))) : 0);
            // Holds at the last sample of the first sounding frame, once for each `Start`.
            if (_sounding && !_noted && _produced % VoiceFormat::FrameSamples == VoiceFormat::FrameSamples - 1) {
                _noted = true;
                _onset = now;
            }
        }
    }
    void Start() {
        // The note is cleared before the tone is asked for. In the other order, a Read in between
        // could note the onset, this would wipe it out, and a later frame would be noted instead.
        _noted = false;
        _wanted = true;
    }
    void Stop() { _wanted = false; }
    /// When the first whole frame of the tone was taken, once it has been.
    std::optional<Clock::time_point> Onset() const {
        return _noted.load() ? std::optional(_onset.load()) : std::nullopt;
    }

private:
    Clock::time_point _begin = Clock::now();
    std::int64_t _produced = 0;
    // These and `_onset` pass between `Read` and whoever starts, stops or asks. The other fields
    // are used by `Read` alone and need no such care.
    std::atomic<bool> _wanted = false, _noted = false;
    bool _sounding = false;
    std::atomic<Clock::time_point> _onset;
};

Services::VoiceClient& AddMember(World& /*world*/, Services::ServiceHost& host, int index,
                                 std::function<std::unique_ptr<Microphone>(std::string&)> microphone) {
    // All in one room, whose ticket and pass the service gives them without a match.
    const std::string session = fmt::format("member {}", index);
    std::string ticket = host.Passes().OpenSession(session);
    // As the matchmaking would, so that the processes that share the store know the session.
    host.Store().AddSession(ticket);
    host.Passes().Enter(session, 1);
    // The callbacks hold their own copies of the ticket and the pass, as the client keeps them
    // beyond this function. The ticket is moved into one of them, so the store has to be given it
    // earlier.
    Services::VoiceClient::Setup setup{
        .address = fmt::format("127.0.0.1:{}", host.CallPort()),
        .authority = host.Tls().device,
        .loginTicket = [ticket = std::move(ticket)] { return ticket; },
        .roomPass = [pass =
                         Services::RoomPass{.match = 1, .pass = host.Passes().For(1)}] { return std::optional(pass); }};
    setup.openMicrophone = std::move(microphone);
    // NewNode is given no world, so the callers make theirs current before they come here.
    auto& client = NewNode(fmt::format("Member {}", index)).Add<Services::VoiceClient>(std::move(setup));
    client.Login(fmt::format("Member {}", index));
    return client;
}

// Looks before each step, so a condition that already holds costs none. The steps follow each
// other without a pause, while the 30 seconds are real time. `what` ends the error's sentence.
void StepUntil(World& world, const std::function<bool()>& done, const char* what) {
    for (const auto end = Clock::now() + 30s; !done(); world.Step(20ms))
        if (Clock::now() > end) throw std::runtime_error(fmt::format("The voice bench waited in vain for {}", what));
}

bool AllIn(const std::vector<Ref<Services::VoiceClient>>& clients) {
    return std::ranges::all_of(clients, [](const Ref<Services::VoiceClient>& client) {
        // The size is checked first, so the index is not used on a client without a channel. The
        // count of participants includes the client itself.
        return client->ActiveChannels().size() == 1 &&
               client->ActiveChannels()[0]->Participants().size() == std::size_t(Members);
    });
}

/// Two members, the speaker calling `host` and the listener `listening`: a sound card that takes from the loopback
/// device in real time, 20 ms at a time, and the time from the tone's first frame to its first loud sample there, each
/// time it starts.
double LatencyMs(Services::ServiceHost& host, Services::ServiceHost& listening) {
    World world;
    world.MakeCurrent();
    if (!world.Service<AudioOutput>().OpenLoopback(VoiceFormat::SampleRate))
        throw std::runtime_error("The sound library has no loopback device");
    // The client owns the microphone. This pointer is set when the client opens it, which has to
    // happen before the first `Stop` below.
    OnsetMicrophone* microphone = nullptr;
    std::vector<Ref<Services::VoiceClient>> clients;
    clients.push_back(AddMember(world, host, 0, [&](std::string&) {
        auto made = std::make_unique<OnsetMicrophone>();
        microphone = made.get();
        return made;
    }));
    clients.push_back(AddMember(world, listening, 1, nullptr));
    StepUntil(
        world,
        [&] {
            return std::ranges::all_of(
                clients, [](auto& client) { return client->LoginState() == Services::VoiceLoginState::LoggedIn; });
        },
        "two logins");
    for (auto& client : clients) client->JoinChannel(Channel, Services::VoiceChannelKind::NonPositional, true);
    StepUntil(
        world,
        [&] {
            return std::ranges::all_of(clients, [](auto& client) {
                return client->ActiveChannels().size() == 1 && client->ActiveChannels()[0]->Participants().size() == 2;
            });
        },
        "two members");

    std::vector<double> latencies;
    // Two floats for each sample, one frame long.
    std::vector<float> chunk(std::size_t(VoiceFormat::FrameSamples) * 2);
    // The deadlines move in fixed steps of 20 ms, so a slow round is followed by shorter sleeps,
    // and the output is read at the pace of real time.
    auto next = Clock::now();
    for (int onset = 0; onset < 12; ++onset) {
        microphone->Stop();
        // Rendering goes on while the tone is off, so that what is still buffered plays out and
        // the last onset is not taken for the next.
        for (const auto quiet = Clock::now() + 400ms; Clock::now() < quiet;) {
            world.Service<AudioOutput>().Render(chunk);
            world.Step(20ms);
            std::this_thread::sleep_until(next += 20ms);
        }
        microphone->Start();
        for (const auto limit = Clock::now() + 1s; Clock::now() < limit;) {
            // Taken before the render, as the moment at which the chunk's first sample would
            // sound.
            const auto played = Clock::now();
            world.Service<AudioOutput>().Render(chunk);
            const auto loud = std::ranges::find_if(chunk, [](float sample) { return std::abs(sample) > 0.02f; });
            // A loud sample counts only once the microphone has noted this start, so a rest of the
            // earlier tone cannot give a time before then.
            if (loud != chunk.end() && microphone->Onset()) {
                // The index counts floats, two to a sample. At 48,000 samples a second, index 480
                // is sample 240, which sounds 5 ms after the chunk began.
                const auto heard = played + std::chrono::microseconds(std::int64_t(loud - chunk.begin()) / 2 *
                                                                      1'000'000 / VoiceFormat::SampleRate);
                latencies.push_back(std::chrono::duration<double, std::milli>(heard - *microphone->Onset()).count());
                break;
            }
            world.Step(20ms);
            std::this_thread::sleep_until(next += 20ms);
        }
    }
    // A start that is not heard within its second adds nothing. At least half of the 12 must be
    // heard, or the median would rest on too few.
    if (latencies.size() < 6) throw std::runtime_error("The tone was not heard");
    std::ranges::sort(latencies);
    return latencies[latencies.size() / 2];
}

} // namespace

namespace Bench {

void MeasureVoice() {
    Log::SetConsoleLevel(Log::Level::Error);
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("osmira-bench-voice-{}", getpid());
    Services::ServiceHost host({.listenAddress = "127.0.0.1",
                                .callPort = 0,
                                .voicePort = 0,
                                .matchmaking = false,
                                .sharedData = false,
                                .time = false,
                                .relay = false,
                                .dataFolder = folder,
                                .names = {"127.0.0.1"}});
    Report("voice.latency_ms", LatencyMs(host, host));
    {
        // The speaker on one process, the listener on another, on one Redis.
        const RedisServer redis;
        // Declared after the Redis server, the two hosts are destroyed before it, so it is there
        // for as long as they use it.
        Services::ServiceHost::Setup setup{.listenAddress = "127.0.0.1",
                                           .callPort = 0,
                                           .voicePort = 0,
                                           .matchmaking = false,
                                           .sharedData = false,
                                           .time = false,
                                           .relay = false,
                                           .store = redis.Address(),
                                           .dataFolder = folder,
                                           .names = {"127.0.0.1"}};
        Services::ServiceHost one(setup);
        // Both hosts run inside this process, each on ports of its own, and meet through the
        // store. The second one takes the first one's certificates, so both work with the same
        // set.
        setup.certificates = one.Tls();
        Services::ServiceHost other(setup);
        Report("voice.latency_ms_other_process", LatencyMs(one, other));
    }

    // A class in one channel, four of whom talk at once, everyone placed in the room.
    World world;
    world.MakeCurrent();
    if (!world.Service<AudioOutput>().OpenLoopback(VoiceFormat::SampleRate))
        throw std::runtime_error("The sound library has no loopback device");
    std::vector<Ref<Services::VoiceClient>> clients;
    for (int i = 0; i < Members; ++i)
        clients.push_back(AddMember(world, host, i, [i](std::string&) -> std::unique_ptr<Microphone> {
            // Members from 4 on are listeners without a microphone. The talkers have tones of 200,
            // 300, 400 and 500 Hz.
            if (i >= Talking) return nullptr;
            return std::make_unique<ToneMicrophone>(ToneMicrophone::Setup{.frequency = 200.f + 100.f * float(i)});
        }));
    StepUntil(
        world,
        [&] {
            return std::ranges::all_of(
                clients, [](auto& client) { return client->LoginState() == Services::VoiceLoginState::LoggedIn; });
        },
        "the logins");
    for (auto& client : clients)
        client->JoinChannel(Channel, Services::VoiceChannelKind::Positional, true, {1024, 64, 0.8f});
    StepUntil(world, [&] { return AllIn(clients); }, "everyone in the channel");
    for (int i = 0; i < Members; ++i) {
        const auto& participants = clients[std::size_t(i)]->ActiveChannels()[0]->Participants();
        // Relies on each client being in its own list, which the wait above makes likely to be
        // complete: it ends when every list has all 30.
        const auto self = *std::ranges::find_if(participants, &Services::VoiceParticipant::IsSelf);
        const int row = i / 6, seat = i % 6; // Rows of six.
        // Member 29 gets row 4 and seat 5, and so the position (5, 1.6, 4).
        Node& head = NewNode(fmt::format("Head {}", i)).SetPosition(Vec3(float(seat), 1.6f, float(row)));
        head.Add<Services::PositionalVoice>({.participant = self, .target = head});
    }

    // The sound card's own work is the device's, and not counted.
    std::atomic<bool> stop = false;
    std::thread soundCard([&] {
        std::vector<float> chunk(std::size_t(VoiceFormat::FrameSamples) * 2);
        for (auto next = Clock::now(); !stop; std::this_thread::sleep_until(next += 20ms))
            world.Service<AudioOutput>().Render(chunk);
    });
    // The links' counters only grow, so they are read before and after, and the differences are
    // used.
    const auto busyOf = [&] {
        std::vector<std::chrono::nanoseconds> busy;
        for (auto& client : clients) busy.push_back(client->Link()->GetStatistics().busy);
        return busy;
    };
    // One step takes in the new heads before the first reading, so that work is not measured.
    world.Step(20ms);
    const auto busyBefore = busyOf();
    const std::uint64_t bytesBefore = clients[0]->SpeechBytesSent();
    std::chrono::nanoseconds mainThread{};
    const auto start = Clock::now();
    for (auto next = start; Clock::now() - start < Measured; std::this_thread::sleep_until(next += 20ms)) {
        // Read around the step alone, which leaves the sleep between frames out.
        const auto before = ThreadTime();
        world.Step(20ms);
        mainThread += ThreadTime() - before;
    }
    // Counted from real time and not from the loop's rounds: 5 seconds give 250 frames of 20 ms.
    const double frames = std::chrono::duration<double>(Clock::now() - start) / 20ms;
    const std::uint64_t bytes = clients[0]->SpeechBytesSent() - bytesBefore;
    const auto busyAfter = busyOf();
    // The thread renders from `world`, so it has to end before the world does.
    stop = true;
    soundCard.join();

    // The busiest member: its audio thread, and its share of the main thread, which all of them share here.
    std::chrono::nanoseconds busiest{};
    for (std::size_t i = 0; i < clients.size(); ++i) busiest = std::max(busiest, busyAfter[i] - busyBefore[i]);
    // There are 50 frames in a second, so 20,000 bytes over 250 frames are 160 kbit in 5 seconds,
    // or 32 a second.
    Report("voice.kbit_per_s", double(bytes) * 8 / 1000 / (frames / 50));
    // Milliseconds for each 20 ms frame. A link busy for 50 ms and a main thread of 300 ms, shared
    // by 30, make 60 ms, or 0.24 over 250 frames.
    Report("voice.cpu_ms", std::chrono::duration<double, std::milli>(busiest + mainThread / Members).count() / frames);
    std::filesystem::remove_all(folder);
}

} // namespace Bench

/*
 * Follows speech from a generated tone through the codec, the jitter buffer and a pair of voice
 * links to a loopback sound device. The links share a carrier in memory and have no threads of
 * their own, so the tests move each frame by hand and need neither a network nor real time. A test
 * sets the distance, muting or losses, then plays a second and measures its loudness. The codec
 * and the jitter buffer are also tested alone.
 */
#include "engine/audio/voice_link.h"
#include "support/world_test.h"

#include <cmath>
#include <deque>

using namespace Engine;

namespace Testing {
namespace {

// The root mean square: 0.5 and -0.5 give 0.5, where a plain mean would give 0. No samples count
// as silence.
float Loudness(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0.f : float(std::sqrt(sum / double(samples.size())));
}

TEST(VoiceCodec, CarriesATone) {
    ToneMicrophone tone({.realTime = false});
    VoiceEncoder encoder;
    VoiceDecoder decoder;
    std::size_t bytes = 0;
    std::vector<std::int16_t> heard;
    for (int frame = 0; frame < 50; ++frame) {
        std::vector<std::int16_t> samples;
        tone.Read(samples);
        ASSERT_EQ(samples.size(), std::size_t(VoiceFormat::FrameSamples));
        const auto packet = encoder.Encode(samples);
        bytes += packet.size();
        // Overwritten each time, so the level below is that of the last frame, when the codec has
        // settled.
        heard = decoder.Decode(packet);
    }
    // A second of speech in about 16 kbit.
    EXPECT_LT(bytes * 8, 20'000u);
    double sum = 0;
    for (const std::int16_t sample : heard) sum += double(sample) * sample;
    // The tone's level, a quarter of full scale over the square root of two.
    EXPECT_NEAR(std::sqrt(sum / double(heard.size())) / 32767, 0.177, 0.03);

    EXPECT_THROW(encoder.Encode(std::vector<std::int16_t>(100)), std::invalid_argument);
    const std::vector<std::uint8_t> damaged(3, 0xff);
    // A packet that cannot be decoded still gives a whole frame, so playback keeps its pace.
    EXPECT_EQ(decoder.Decode(damaged).size(), std::size_t(VoiceFormat::FrameSamples));
}

TEST(JitterBuffer, PlaysInOrderAndGuessesWhatNeverCame) {
    using enum JitterBuffer::Turn;
    struct Case {
        const char* what;
        std::vector<std::uint32_t> arrivals;
        std::vector<JitterBuffer::Turn> turns; ///< After all have arrived.
    };
    // Playing begins at the lowest number held once two frames are there. With 5 and 7, the turn
    // of 6 is Lost; of 1 to 6 only the newest four stay, so 3 to 6 are played; a lone 9 keeps
    // waiting.
    const Case cases[] = {
        {"in order", {5, 6, 7}, {Packet, Packet, Packet, Waiting}},
        {"out of order", {6, 5, 7}, {Packet, Packet, Packet, Waiting}},
        {"a gap", {5, 7}, {Packet, Lost, Packet, Waiting}},
        {"twice", {5, 5, 6}, {Packet, Packet, Waiting}},
        {"too many: the oldest go", {1, 2, 3, 4, 5, 6}, {Packet, Packet, Packet, Packet, Waiting}},
        {"too few to begin", {9}, {Waiting}},
    };
    for (const Case& test : cases) {
        JitterBuffer buffer({.startDepth = 2, .mostDepth = 4});
        for (const std::uint32_t sequence : test.arrivals) buffer.Push(sequence, {std::uint8_t(sequence)});
        std::vector<JitterBuffer::Turn> turns;
        for (std::size_t i = 0; i < test.turns.size(); ++i) turns.push_back(buffer.Pop().turn);
        EXPECT_EQ(turns, test.turns) << test.what;
    }

    JitterBuffer buffer({.startDepth = 2});
    buffer.Push(1, {1});
    buffer.Push(2, {2});
    EXPECT_EQ(buffer.Pop().packet, std::vector<std::uint8_t>{1});
    EXPECT_FALSE(buffer.Push(1, {1})) << "after its turn";
    EXPECT_EQ(buffer.Pop().packet, std::vector<std::uint8_t>{2});
    EXPECT_EQ(buffer.Pop().turn, Waiting);
    EXPECT_FALSE(buffer.IsPlaying()) << "run dry, it gathers again";
    // One frame is below the start depth again, so 3 waits until 4 has come.
    buffer.Push(3, {3});
    EXPECT_EQ(buffer.Pop().turn, Waiting);
    buffer.Push(4, {4});
    EXPECT_EQ(buffer.Pop().packet, std::vector<std::uint8_t>{3});
}

/// Both ends of a carrier in memory, which loses what it is told to.
struct Wire {
    std::deque<VoiceCarrier::Frame> frames;
    std::function<bool(std::uint32_t sequence)> loses = [](std::uint32_t) { return false; };
};

class MemoryCarrier final : public VoiceCarrier {
public:
    MemoryCarrier(std::shared_ptr<Wire> out, std::shared_ptr<Wire> in, std::uint32_t self)
        : _out(std::move(out)), _in(std::move(in)), _self(self) {}
    void Send(std::uint32_t sequence, std::span<const std::uint8_t> packet,
              const std::optional<Vec3>& position) override {
        // The frame owns a copy of the packet, which is only a view here. A lost one has used up
        // its number, and that is how the listener sees the gap.
        if (!_out->loses(sequence)) _out->frames.push_back({_self, sequence, {packet.begin(), packet.end()}, position});
    }
    void Receive(std::vector<Frame>& into) override {
        for (; !_in->frames.empty(); _in->frames.pop_front()) into.push_back(std::move(_in->frames.front()));
    }

private:
    std::shared_ptr<Wire> _out, _in;
    std::uint32_t _self;
};

/// A speaker with a tone and a listener on the loopback device, pumped by hand a frame at a time.
class VoiceLinkTest : public WorldTest {
protected:
    // The speaker's outgoing wire is the listener's incoming one; each gets an empty wire for the
    // other direction. The speaker sends as 7, the number that Place and the tests use.
    void SetUp() override {
        ASSERT_TRUE(output().OpenLoopback(VoiceFormat::SampleRate)) << "the sound library has no loopback device";
        speaker = std::make_unique<VoiceLink>(
            VoiceLink::Setup{.microphone = std::make_unique<ToneMicrophone>(ToneMicrophone::Setup{.realTime = false}),
                             .carrier = std::make_unique<MemoryCarrier>(wire, std::make_shared<Wire>(), 7),
                             .ownThread = false});
        listener = std::make_unique<VoiceLink>(
            VoiceLink::Setup{.carrier = std::make_unique<MemoryCarrier>(std::make_shared<Wire>(), wire, 9),
                             .output = &output(),
                             .ownThread = false});
    }
    AudioOutput& output() { return world->Service<AudioOutput>(); }
    // The position travels with the speaker's frames, while muting and fading are set at the
    // listener. Frames sent before the call keep their old position.
    void Place(float metres, bool muted = false) {
        speaker->SetPosition(Vec3(metres, 0, 0));
        listener->SetSpeaker(
            7, {.muted = muted, .positional = true, .fade = {.nearDistance = 64, .farDistance = 1024, .fade = 0.8f}});
    }
    /// How loud the second half of a second of speech is, played by frames as a sound device would take them.
    float Listen() {
        // Two channels of 50 frames. Only the second half is measured, which leaves the first for
        // filling the jitter buffer and for what is left from an earlier setting.
        std::vector<float> played(std::size_t(VoiceFormat::FrameSamples) * 2 * 50);
        for (int frame = 0; frame < 50; ++frame) {
            // The order matters: the speaker puts a frame on the wire, the listener takes it off,
            // and only then does the device ask for sound.
            speaker->Pump();
            listener->Pump();
            RunFrames();
            output().Render(std::span(played).subspan(std::size_t(frame) * VoiceFormat::FrameSamples * 2,
                                                      std::size_t(VoiceFormat::FrameSamples) * 2));
        }
        return Loudness(std::span(played).subspan(played.size() / 2));
    }

    std::shared_ptr<Wire> wire = std::make_shared<Wire>();
    std::unique_ptr<VoiceLink> speaker, listener;
};

// Full within the conversational distance, fading in a straight line to a fifth at the audible one, and silent beyond.
TEST_F(VoiceLinkTest, PlaysASpeakerFullNearbyFadingFurtherOffAndNotAtAllBeyondHearing) {
    Place(1);
    const float near = Listen();
    ASSERT_GT(near, 0.05f);
    struct Case {
        float metres, part;
    };
    // The part is 1 - 0.8 * (metres - 64) / 960 beyond 64 m: 544 m is halfway and gives 0.6, 1000
    // m gives 0.22. The comma operator places the speaker before listening.
    for (const Case test : {Case{30, 1}, Case{64, 1}, Case{544, 0.6f}, Case{1000, 0.22f}})
        EXPECT_NEAR((Place(test.metres), Listen()) / near, test.part, 0.03f) << test.metres << " m";
    Place(1100);
    EXPECT_EQ(Listen(), 0.f) << "out of hearing";
    // Six seconds carry 300 frames, five only 250, so those out of hearing are played and counted
    // too.
    EXPECT_GT(listener->GetStatistics().framesPlayed, 250u);
}

TEST_F(VoiceLinkTest, IsSilentForAMutedSpeakerAnUnknownOneOrOneThatDoesNotTransmit) {
    Place(1, true);
    EXPECT_EQ(Listen(), 0.f);
    Place(1);
    EXPECT_GT(Listen(), 0.05f);
    speaker->SetTransmitting(false);
    // Lets the frames still buffered run out, so that the next second can be exactly silent.
    Listen();
    EXPECT_EQ(Listen(), 0.f);
    speaker->SetTransmitting(true);
    listener->RemoveSpeaker(7);
    EXPECT_EQ(Listen(), 0.f);
}

TEST_F(VoiceLinkTest, GuessesLostFramesAndPlaysOn) {
    // Loses 3, 8, 13 and so on: one in five and never two in a row. That leaves about four played
    // for each guessed, above the three asked for below.
    wire->loses = [](std::uint32_t sequence) { return sequence % 5 == 3; };
    Place(1);
    EXPECT_GT(Listen(), 0.05f);
    const auto statistics = listener->GetStatistics();
    EXPECT_GT(statistics.framesGuessed, 5u);
    EXPECT_GT(statistics.framesPlayed, 3 * statistics.framesGuessed);
}

} // namespace
} // namespace Testing

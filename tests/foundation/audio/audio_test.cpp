/*
 * Checks the choice, placing, mixing and fading of sounds in scenes whose time RunFor moves on.
 * EnterScene builds the music and effects sources that the handler's static calls drive, so after
 * a Restart it has to run again before they are used. Other tests read the clips as data or listen
 * to a real mix.
 */
#include "engine/audio/audio_output.h"
#include "engine/render/camera.h"
#include "foundation/audio/audio_container.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/audio/quad_audio_controller.h"
#include "foundation/audio/teleport_audio_handler.h"
#include "support/application_test.h"
#include "support/child_process.h"

#include <thread>

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using testing::ElementsAre;
using Utils::AudioFiles;
using Utils::AudioHandler;

class AudioTest : public ApplicationTest {
protected:
    // The effects source has a child node of its own, so placing a sound moves it and leaves the
    // music where it is.
    void EnterScene() {
        Node& node = NewNode("Sound");
        music = node.Add<AudioSource>({.clip = AudioClip::Named("Music"), .volume = 0.5f, .loop = true});
        effects = node.AddChild("Effects").Add<AudioSource>({.spatial = true});
        References().audioContainer = node.Add<Utils::AudioContainer>();
        References().audioHandler =
            node.Add<AudioHandler>({.ambientAudioSource = music, .spatialAudioSource = effects});
    }
    static AudioClip::Shared Clip(AudioFiles id) { return AudioClip::Named(ToString(id)); }

    Ref<AudioSource> music, effects;
};

TEST_F(AudioTest, ASceneStartsWithTheStoredVolumesAndMutes) {
    EnterScene();
    RunFor(60s);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Volume(), 1);

    Prefs().SetFloat("musicSettings", 0.3f);
    Prefs().SetInt("musicMuted", 1);
    Restart();
    EnterScene();
    RunFor(1.1s);
    // The stored mute outweighs an explicit request to play, and it leaves the effects alone.
    AudioHandler::PlayBackgroundMusic();
    EXPECT_EQ(music->Volume(), 0.3f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(effects->IsMuted());
}

TEST_F(AudioTest, EffectsOverlapAtTheLatestPositionAndEnd) {
    AudioHandler::PlaySpatialSound(AudioFiles::Error, {}); // Harmless without a handler.
    EnterScene();
    AudioHandler::PlaySpatialSound(AudioFiles::Correct, {1, 0, 0});
    AudioHandler::PlaySpatialSound(AudioFiles::KeyboardClick, {0, 2, 0});
    // Both clips share one source, so the second call also moves the first sound. KeyboardClick is
    // over within 0.2 s, Correct between 0.2 s and 1.2 s.
    EXPECT_THAT(effects->PlayingClips(), ElementsAre(Clip(AudioFiles::Correct), Clip(AudioFiles::KeyboardClick)));
    EXPECT_THAT(effects->GetNode().Position(), Near(Vec3(0, 2, 0)));
    RunFor(0.2s);
    EXPECT_THAT(effects->PlayingClips(), ElementsAre(Clip(AudioFiles::Correct)));
    RunFor(1s);
    EXPECT_FALSE(effects->IsPlaying());
}

TEST_F(AudioTest, TheTeleportOpensAndThenLoopsEachTime) {
    Node& arc = Instantiate("Arc", Utils::TeleportAudioHandler::Build);
    for (int time = 0; time < 2; ++time) {
        RunFor(0.1s);
        EXPECT_THAT(arc.Get<AudioSource>()->PlayingClips(), ElementsAre(Clip(AudioFiles::TeleportStart)));
        RunFor(5s);
        EXPECT_THAT(arc.Get<AudioSource>()->PlayingClips(), ElementsAre(Clip(AudioFiles::TeleportLoop)));
        // Switched off and on, the node has to begin with TeleportStart again instead of resuming
        // the loop.
        arc.SetActive(false).SetActive(true);
    }
}

TEST_F(AudioTest, EverySoundIsAudibleAndBeginsAndEndsWithoutAClick) {
    std::vector<std::string> names(std::begin(Utils::AudioFileNames), std::end(Utils::AudioFileNames));
    names.emplace_back("Music");
    for (const std::string& name : names) {
        const auto clip = AudioClip::Named(name);
        ASSERT_TRUE(clip) << name;
        const auto& samples = clip->Samples();
        const int peak = *std::max_element(samples.data(), samples.data() + samples.size());
        EXPECT_GT(peak, 1500) << name;
        // A jump from the last sample to the first would click when the clip repeats. At a peak of
        // 1501 the difference must stay below 375.
        EXPECT_LT(std::abs(samples.front() - samples.back()), peak / 4) << name;
    }
}

TEST_F(AudioTest, ADamagedFileIsRefused) {
    AudioClip({1, 2, 3, 4}, 8000).Write(dataFolder / "a.wav");
    EXPECT_THAT(AudioClip::Read(dataFolder / "a.wav")->Samples(), ElementsAre(1, 2, 3, 4));
    // Behind a 44-byte header four 16-bit samples end at byte 52, so the cut to 48 removes two of
    // them.
    resize_file(dataFolder / "a.wav", 48);
    EXPECT_THROW(AudioClip::Read(dataFolder / "a.wav"), FileError);
}

/// OpenAL mixes into a file here, in real time, so this test has to wait for it.
TEST_F(AudioTest, ASoundToTheRightOfTheCameraReachesTheRightEar) {
    const Path mix = dataFolder / "mix.wav", settings = dataFolder / "alsoft.conf";
    ReplaceFile(settings, "drivers=wave\nchannels=stereo\nsample-type=int16\n[wave]\nfile=" + mix.string() + '\n');
    // OpenAL Soft reads both variables as it starts, so they have to be set before Open.
    const ScopedVariable configuration("ALSOFT_CONF", settings.string()), drivers("ALSOFT_DRIVERS", "wave");
    ASSERT_TRUE(Service<AudioOutput>().Open());
    // Turned by 90 degrees the camera looks along +x, which puts the bell at z = -1 on its right.
    NewNode("Head").SetEulerAngles({0, 90, 0}).Add<Camera>();
    NewNode("Bell")
        .SetPosition({0, 0, -1})
        .Add<AudioSource>({.clip = Clip(AudioFiles::Correct), .loop = true, .spatial = true, .playOnEnable = true});
    RunFrames();
    for (const auto enough = file_size(mix) + 40'000; file_size(mix) < enough;) std::this_thread::sleep_for(10ms);
    Restart();

    const Bytes bytes = ReadBytes(mix);
    std::array<int, 2> loudness{};
    // Left and right samples alternate: byte 100 is sample 50 and counts for index 0, byte 102 is
    // sample 51 and counts for index 1.
    for (std::size_t at = 100; at + 1 < bytes.size(); at += 2)
        loudness[at / 2 % 2] += std::abs(std::int16_t(bytes[at] | bytes[at + 1] << 8));
    EXPECT_GT(loudness[1], 2 * loudness[0]);
}

TEST_F(AudioTest, FourCornersStartAndFadeTogetherOrNotAtAll) {
    std::array<Ref<AudioSource>, 4> corners;
    for (auto& corner : corners) corner = NewNode("Corner").Add<AudioSource>();
    auto& surround = NewNode("Surround").Add<Utils::QuadAudioController>({.sources = corners});
    const auto beep = Clip(AudioFiles::Beep1);
    // Three clips for four sources are refused before the first corner starts.
    EXPECT_THROW(surround.SetAudioClipList({beep, beep, beep}, true, 1), std::out_of_range);
    EXPECT_FALSE(corners[0]->IsPlaying());

    surround.SetAudioClipList({beep, beep, beep, beep}, true, 0.8f);
    surround.FadeVolumeSequence(0.2f, 2s, Ease::Linear);
    RunFor(1s);
    for (const auto& corner : corners) {
        EXPECT_TRUE(corner->IsPlaying());
        // Halfway through a linear fade from 0.8 to 0.2 the volume is 0.5.
        EXPECT_NEAR(corner->Volume(), 0.5f, 0.02f);
    }
}

} // namespace
} // namespace Testing

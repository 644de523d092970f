#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace Mobile::UI {
class AppRatingAdditionalContent;
}

namespace Mobile::Utils {

/// Asks a returning user, at most once a run, whether to rate the application: it counts the launches and the time
/// used in the preferences, and from the sixth launch on, after ten minutes of use in earlier runs and by a draw of
/// chance, it asks in the modal panel once no finger touches the screen. An answer of Rate or Never ends the asking;
/// Later asks again some launches on. It sits on a node of the phone's scene.
class AppRatingRequestHandler final : public Engine::Component {
public:
    enum class AppRatingResponse : std::int32_t { Now = 0, Later = 1, Never = 2 };

    static constexpr const char* LAUNCH_COUNT_KEY = "AppRatingLaunchCount";
    static constexpr const char* RATING_RESPONSE_KEY = "AppRatingResponse";
    static constexpr const char* TIME_USED_KEY = "AppRatingTimeUsed";
    static constexpr int LAUNCH_COUNT_THRESHOLD = 5;
    static constexpr int LAUNCH_COUNT_LATER_DECREMENT = 3;
    static constexpr float TIME_USED_THRESHOLD = 600;
    static constexpr Engine::Seconds CheckPeriod{10};

    struct Setup {
        /// Builds the block of the three answers under a node; used once, and again if the block has gone.
        std::function<UI::AppRatingAdditionalContent&(Engine::Node&)> additionalContentTemplate;
        /// Where Rate takes the user, in the desktop's own program for it.
        std::string storePage;
    };
    explicit AppRatingRequestHandler(Setup setup) : _setup(std::move(setup)) {}

    /// The block of answers, made on first use.
    Engine::Ref<UI::AppRatingAdditionalContent> AdditionalContent();

    static void OnRateSelected(const std::string& storePage);
    static void OnLaterSelected();
    static void OnNeverSelected();
    static void OpenRating(const std::string& storePage);

private:
    void OnCreate() override { ProcessSession(); }
    void OnFrame() override;
    void OnDestroy() override;
    void ProcessSession();
    bool ShouldSchedulePopup();
    void SchedulePopup();
    void DisplayPopup();
    static bool AlreadyRatedOrSelectedNever();

    Setup _setup;
    float _time = 0;
    Engine::Ref<UI::AppRatingAdditionalContent> _additionalGuiContent;
    Engine::SerialDisposable _disposable;
};

} // namespace Mobile::Utils

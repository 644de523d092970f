/*
 * Counts launches and time used in the preferences and decides from them whether to ask for a
 * rating. The first component created in a run counts the launch and may start a repeating check;
 * the first check that finds no touch shows the question, and the answer is written back for later
 * runs to read. RatingSession is shared by the components of one run, so a scene that is loaded
 * again neither counts twice nor adds the same seconds twice. OnFrame keeps the clock that
 * OnDestroy needs to add the time used.
 */
#include "mobile_ui/rating/app_rating_request_handler.h"

#include "engine/devices/address_opener.h"
#include "engine/devices/touch.h"
#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "mobile_ui/rating/app_rating_additional_content.h"
#include "mobile_ui/ui/modal_panel.h"

#include <random>

using namespace Engine;

namespace Mobile::Utils {
namespace {

/// What a run has done already: it counts and asks once, however often the scene comes back.
struct RatingSession {
    bool sessionAlreadyProcessed = false;
    // The clock reading up to which the time used has already been added to the preferences.
    float lastTimeSnapshot = 0;
};

// The numbers are those of AppRatingResponse as they are stored. An empty name means that the
// number is no known answer, which AlreadyRatedOrSelectedNever relies on.
std::string_view NameOf(int response) {
    switch (response) {
    case 0: return "Now";
    case 1: return "Later";
    case 2: return "Never";
    default: return "";
    }
}

// Saves at once, and with it what was set just before: OnLaterSelected leaves the saving of its
// launch count to this call.
void Store(const char* key, int value) {
    Prefs().SetInt(key, value);
    Prefs().Save();
}

/// The launch count, the time used or the draw, with what it was measured against.
template <class Value, class Threshold>
bool Check(std::string_view name, Value value, Threshold threshold) {
    // The threshold itself does not pass: with a threshold of 5, launch 5 fails and launch 6
    // passes.
    const bool passed = value > threshold;
    Log::Info("{} {} > {} {}", name, value, threshold, passed ? "True" : "False");
    return passed;
}

} // namespace

void AppRatingRequestHandler::ProcessSession() {
    auto& session = Service<RatingSession>();
    if (session.sessionAlreadyProcessed) return;
    const int count = Prefs().GetInt(LAUNCH_COUNT_KEY) + 1;
    // Stored before the check below, because ShouldSchedulePopup reads the count back from the
    // preferences.
    Store(LAUNCH_COUNT_KEY, count);
    Log::Info("Launch count incremented to {}", count);
    if (ShouldSchedulePopup()) SchedulePopup();
    // Set whether or not a question was scheduled, so a component created later in the run does no
    // more than add its time.
    session.sessionAlreadyProcessed = true;
}

bool AppRatingRequestHandler::ShouldSchedulePopup() {
    Log::Info("Schedule popup check started");
    if (AlreadyRatedOrSelectedNever()) return false;
    if (!Check("CheckLaunchCount", Prefs().GetInt(LAUNCH_COUNT_KEY), LAUNCH_COUNT_THRESHOLD)) return false;
    if (!Check("CheckTimeUsed", Prefs().GetFloat(TIME_USED_KEY), TIME_USED_THRESHOLD)) return false;
    // Its own generator from the world's seed, so that a fixed seed fixes this draw whatever else draws.
    std::mt19937 random(World::Current().Seed());
    const bool lucky = std::uniform_real_distribution<float>(0, 1)(random) > 0.5f;
    Log::Info("CheckRandomCondition {}", lucky ? "True" : "False");
    return lucky;
}

bool AppRatingRequestHandler::AlreadyRatedOrSelectedNever() {
    if (!Prefs().HasKey(RATING_RESPONSE_KEY)) {
        Log::Info("AlreadyRatedOrSelectedNever - Saved value not found.");
        return false;
    }
    const int response = Prefs().GetInt(RATING_RESPONSE_KEY);
    // A stored number without a name counts as answered, so the user is not asked again.
    if (NameOf(response).empty()) {
        Log::Info("AlreadyRatedOrSelectedNever - default");
        return true;
    }
    Log::Info("AlreadyRatedOrSelectedNever - Saved value = {}", NameOf(response));
    return response != int(AppRatingResponse::Later);
}

void AppRatingRequestHandler::SchedulePopup() {
    Log::Info("Scheduling popup");
    // A tick that finds a finger on the screen is dropped and the next one, ten seconds on, tries
    // again. This goes on until DisplayPopup or OnDestroy clears the subscription.
    _disposable = Interval(CheckPeriod, TimeBase::Unscaled)
                      .Where([] { return Service<Touchscreen>().Touches().empty(); })
                      .Subscribe([this] { DisplayPopup(); });
}

Ref<UI::AppRatingAdditionalContent> AppRatingRequestHandler::AdditionalContent() {
    if (!_additionalGuiContent && _setup.additionalContentTemplate)
        _additionalGuiContent = _setup.additionalContentTemplate(GetNode());
    return _additionalGuiContent;
}

void AppRatingRequestHandler::DisplayPopup() {
    const Ref<UI::AppRatingAdditionalContent> content = AdditionalContent();
    // Returns before the subscription is cleared, so the next tick tries again.
    if (!content) return;
    // The labels and the handlers below are paired by key: the first is Never, the second Later,
    // the third Rate. Change them together.
    content->ButtonText().SetText("Never");
    content->Button2Text().SetText("Later");
    content->Button3Text().SetText("Rate");
    // Bound anew each time the question shows, so that each answer runs once.
    content->GetNode().Disposable().Clear();
    content->Button().Clicked().Subscribe([] { OnNeverSelected(); }).AddTo(content->GetNode().Disposable());
    content->Button2().Clicked().Subscribe([] { OnLaterSelected(); }).AddTo(content->GetNode().Disposable());
    // The page is copied into the handler and the answers are static methods, so a click does not
    // need this component to be alive.
    content->Button3()
        .Clicked()
        .Subscribe([page = _setup.storePage] { OnRateSelected(page); })
        .AddTo(content->GetNode().Disposable());
    if (const Ref<UI::ModalPanel> modal = UI::ModalPanel::Instance())
        modal->DisplayModalPanel({.Text = Localization::LocalizationManager::GetValue(
                                      Localization::LocalizationManager::UiTableName, "textrating"),
                                  .AdditionalContent = content});
    // Stops the ten-second check, or the question would come up again at a later tick. It is
    // stopped even when there was no modal panel to show it.
    _disposable.Clear();
}

void AppRatingRequestHandler::OnRateSelected(const std::string& storePage) {
    OpenRating(storePage);
    Store(RATING_RESPONSE_KEY, int(AppRatingResponse::Now));
}

void AppRatingRequestHandler::OnLaterSelected() {
    // Sets the count back so that some launches pass before the next question: asked at 6, it
    // falls to 3, the next two launches make 4 and 5, and the third makes 6 and passes again.
    Prefs().SetInt(LAUNCH_COUNT_KEY, Prefs().GetInt(LAUNCH_COUNT_KEY) - LAUNCH_COUNT_LATER_DECREMENT);
    Store(RATING_RESPONSE_KEY, int(AppRatingResponse::Later));
}

void AppRatingRequestHandler::OnNeverSelected() {
    Store(RATING_RESPONSE_KEY, int(AppRatingResponse::Never));
}

void AppRatingRequestHandler::OpenRating(const std::string& storePage) {
    Service<AddressOpener>().Open(storePage);
}

void AppRatingRequestHandler::OnFrame() {
    // The time used is counted up to the last frame, since OnDestroy works with this reading and
    // does not ask the clock itself.
    _time = float(Time::Now(TimeBase::Unscaled).count());
}

void AppRatingRequestHandler::OnDestroy() {
    _disposable.Clear();
    auto& session = Service<RatingSession>();
    // Only the part since the last snapshot is added. A scene left at 100 seconds adds 100; the
    // next one, left at 250, adds 150. A component that goes before its first frame still has 0
    // here and adds nothing.
    if (_time <= session.lastTimeSnapshot) return;
    Prefs().SetFloat(TIME_USED_KEY, Prefs().GetFloat(TIME_USED_KEY) + (_time - session.lastTimeSnapshot));
    session.lastTimeSnapshot = _time;
    Prefs().Save();
}

} // namespace Mobile::Utils

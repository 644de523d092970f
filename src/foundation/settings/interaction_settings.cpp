/*
 * Answers what the user may do by combining stored switches with the live state of components in
 * the scene.
 */
#include "foundation/settings/interaction_settings.h"

#include "foundation/application/osmira_application_controller.h"

using namespace Engine;

namespace OsmiraSettings {

InteractionSettings& InteractionSettings::Instance() {
    return OsmiraApplicationController::Instance()->InteractionSettings();
}

bool InteractionSettings::FlyingEnabled() const {
    if (_flyingEnabled) return true;
    // Looked up at each call, inactive components included; a scene without one counts as not in
    // ant mode.
    const auto anatomy = Find<IAntModeState>(Inactive::Include);
    return anatomy && anatomy->AntModeEnabled();
}

bool InteractionSettings::TestEnabled() const {
    // Without such a component, no quiz counts as running.
    const auto quizzes = Find<IQuizState>(Inactive::Include);
    return quizzes && quizzes->QuizRunning();
}

} // namespace OsmiraSettings

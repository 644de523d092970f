/*
 * Adds the components one after another, moving each part of the set-up into its owner.
 */
#include "foundation/application/application_core.h"

#include "foundation/settings/settings_manager.h"
#include "foundation/speech/stt_handler.h"

using namespace Engine;

void AddApplicationCore(Node& node, ApplicationCoreSetup setup) {
    auto& locator = node.Add<OsmiraApplicationController>(std::move(setup.locator));
    // Comes second because it takes a reference to the locator above.
    node.Add<ApplicationController>({.partial = locator});
    node.Add<OsmiraSettings::SettingsManager>();
    node.Add<Localization::LocalizationManager>(std::move(setup.localization));
    node.Add<STTHandler>();
}

#pragma once

#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"

struct ApplicationCoreSetup {
    OsmiraApplicationController::Setup locator;
    Localization::LocalizationManager::Setup localization;
};

/// Puts the locators, the settings and the translations on the node that is to outlive the scenes.
/// `Scenes::EnsureApplicationNode` adds what the later folders keep there.
void AddApplicationCore(Engine::Node& node, ApplicationCoreSetup setup = {});

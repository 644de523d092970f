/*
 * Declares classes by name alone, so that the locators' headers can mention them in return types
 * and references without including their definitions. Code that calls a method on what a getter
 * returns must include that class's own header, and a change to one of these classes does not by
 * itself recompile every user of the locators.
 */
#pragma once

// What the locators hand out. Most of it is defined in later folders.

class DisassembleSpherePoolHandler;
class HandMenuHandler;
class SceneSingletonReferences;
class STTHandler;
class CharacterSettings;
class InputSettings;

// clang-format off
namespace Avatars { class AvatarModelContainer; }
namespace Engine::Net { class Manager; }
namespace Labels { class LabelHandler; }
namespace Localization { class LocalizationManager; }
namespace Modules { class NetworkModuleProviderFactory; }
namespace Networking { class VrNetworkManager; }
namespace OsmiraSettings { class SettingsManager; }
namespace Pooling { class ItemPoolPresenterBehaviour; }
namespace Presenters {
class AnatomyPresenter; class InteractionPresenter; class NetworkPresenter; class PlayerHandler; class UiPresenter;
}
namespace RadialMenu { class RadialMenu; }
namespace Testing { class TestController; class TestManager; }
namespace Utils { class AudioContainer; class AudioHandler; class CaptureScreenShot; class InfomonitorHandler; }
namespace XrHandlers { class XrHandler; }
// clang-format on

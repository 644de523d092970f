// One member of a room, for tests that need several processes. It is the whole application, which keeps running while
// it waits for lines on standard input, and answers each with one line that starts with "ok" or "failed".
//
// Its arguments are the room's port, and then the scene to start in ("Observer" starts as an observer, and "desk" at
// the start menu in a window, worked by the mouse), the port on which rooms are found on the local network, where the
// school's services are ("HOST CALL-PORT RELAY-PORT SCHOOL-FILE"), "voice", and how many a room that it opens holds
// (10 unless given), all optional. Besides the commands of a journey it knows `port`, `paused`, `idle MILLISECONDS`
// (how long each frame waits for a line from then on, so that a member that only waits takes little of the machine),
// `watch PORT` (an observer joins the local room at that port of loopback, as from a list), `observers` (how many
// observers the room has here), `states` (the room list's status lines since it was last asked),
// `timeout SECONDS`, `relay HOST PORT` (host through that relay from then on), `pose NODE`, `controllers` (on or off,
// for each of this member's hands), `players` (the room's members that have a player here, by role), `anatomy` (the
// body's state, as a save slot holds it), `presented` (the name on the info monitor), `gazed` (the structures that are
// lit as pointed at, by anyone), `interaction` (whether the menu lets this user take hold of things), `screen-sleep`
// (whether the screen may sleep), `me` (the name of this member's player object), `results` (the names of the students'
// results that the teacher's quiz lists; `results page`: the page, the number of pages and the names shown), and `forge
// teacher|gather|interaction|quiz| end-quiz`, which send what only the teacher's device should, or `forge result NAME
// [SCORE]`, a quiz's result under that name, of no answers and that score (0 unless given). For scans it knows
// `share-group SECONDS MILLISECONDS` (the time-out and keep-alive of a room's data group from the next room on),
// `position NODE` (X Y Z in the world), `sharing` (the room's data group, and whether this member has loaded the room's
// scans) and `volumes`, which lists each scan in the scene as its object id, a hash of its words, its window, its
// colouring, whether its slice plane shows and whether it has the focus. For avatars it knows `restart`, `creator` (the
// avatar that the creator shows, as JSON), `stored` (the avatar that the preferences hold), `store NAME [JSON]` (stores
// that name and avatar), `language NUMBER` (stores the language of that number, for the next start) and `figure NAME`
// (the avatar of the member of that name as this one sees it: JSON, the name tag, whether that and the head show, how
// many degrees the body lags behind the head, where the head is, and how many of its hands show their laser line).
//
// A scene of "phone" or "tablet", with ":MEGABYTES" after it if it likes, starts that edition on a device of that much
// memory. Its room is worked by `mobile open` (a room on the local network, named "Room"), `mobile join` (the first
// such room of phones that it finds), `mobile leave`, `mobile room` (the room manager's state), `mobile ready` (whether
// the room has let it in), `mobile state` (what the body shows: database, systems oldest first with their levels, cap,
// hidden, faded, selected, isolated and fade-others structures, the kind of regions and the animation), `mobile do ...`
// (what the phone's screen does through the room's modules: `system NAME on|off`, `level SYSTEM N`,
// `hide|fade|select|isolate|others NAME|none`, `regions N`, `animation NAME|none`, `search NAME`) and `mobile forge
// hide NAME`, which sends what only the host's device should.
//
// With "voice" it plays into a loopback device, with the program's own music and sounds muted, which a thread of its
// own takes from in real time as a sound card would, and knows `hear` (the loudness of the loudest 20 ms since it was
// last asked), `microphone tone` (a tone in place of the microphone, from the next login), `voice` (the channel and how
// many are in it, or none), `voice kind` (whether its channel is positional or alike everywhere), `voice login` (in or
// out), `voice self` (this member's key in its channel, which each login gives anew), `voice keys` (everyone's in its
// channel), `voice place` (where the others hear this member from), `voice from X Y Z` (this member's voice from there
// in place of its camera), `voice drop channel|login` (its channel or its login lost, as when the service's process
// that held it dies), `listener` (where this member hears from), `mute on|off` (its microphone) and `localmute on|off`
// (everyone else, here alone).
//
// For tests of a whole lesson it knows `random SEED SECONDS` (a journey's random user, who stays in the room), `leave`
// (as the Log out key does), `memory` (the nodes, subscriptions and megabytes that it holds), `moved` (each structure
// taken out of the body or unfolded, each part of an unfolded one, and where), `junk truncated|oversized|random` (sends
// what no program of ours sends) and `pace` (from then on, each frame lasts as long as it would on a device).
//
// It ends when its input does, or on `quit`, as a user's quit ends the application: then the sanitizers check what
// is left. It exits with 1 once the application has logged an error that was not expected, then or before.

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "apps/drive/driver.h"
#include "apps/drive/random_user.h"
#include "apps/drive/script.h"
#include "dicom/modules/view_module_interfaces.h"
#include "dicom/scene/dicom_scene_manager.h"
#include "dicom/sharing/network_dicom_module_provider.h"
#include "dicom/sharing/shared_scan_settings.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/voice_codec.h"
#include "engine/devices/system_info.h"
#include "engine/net/manager.h"
#include "engine/net/relay/relay_transport.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/tasks/waits.h"
#include "engine/ui/graphics/text.h"
#include "foundation/application/application_controller.h"
#include "foundation/settings/preference_keys.h"
#include "mobile/modules/item_state_modules.h"
#include "mobile/networking/network_mobile_module_provider.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/connection/network_request_handler.h"
#include "rooms/sync/room_voice_handler.h"
#include "rooms/wire/room_messages.h"
#include "scenes/mobile/main_ar_scene.h"
#include "tutorials/quiz/quiz_controller.h"
#include "tutorials/quiz/quiz_score.h"
#include "vr_input/controllers/interactive_object_controller.h"
#include "vr_input/network/network_controller.h"
#include "vr_input/network/vr_network_manager.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"
#include "vr_rooms/avatars/avatar_body_behaviour.h"
#include "vr_rooms/avatars/avatar_creator.h"
#include "vr_rooms/connection/network_observer.h"
#include "vr_rooms/connection/osmira_network_player_handler.h"
#include "vr_rooms/matchmaking/vr_matchmaker_view.h"
#include "vr_rooms/sync/network_anatomy_presenter.h"
#include "vr_rooms/sync/network_ui_presenter.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/widgets/buttons/interactive_button_auto_scroll.h"
#include "vr_ui/widgets/text/presentable.h"

#include <fmt/ranges.h>
#include <poll.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using namespace Engine;

namespace {

using MobileProvider = Mobile::Networking::NetworkMobileModuleProvider;

Modules::NetworkModuleProviderFactory& Factory() {
    const auto factory = Find<Modules::NetworkModuleProviderFactory>(Inactive::Include);
    if (!factory) throw std::runtime_error("There is no phone's body here");
    return *factory;
}

const Database::AnatomyItem& MobileRecord(const std::string& name) {
    const auto& modules = Factory().ModuleProvider();
    const auto database = modules.GetModule<Modules::IAnatomyDatabaseModule>();
    for (const auto& [id, item] :
         database->GetItemsForDatabaseType(modules.GetModule<Modules::ISystemsModule>()->ActiveDatabaseType()))
        if (item.ReadableId == name) return item;
    throw std::runtime_error("There is no structure " + name);
}

Ref<Mobile::Modules::Item> MobileView(const std::string& name) {
    if (name == "none") return nullptr;
    const auto view = Mobile::Modules::FindView(
        *Factory().ModuleProvider().GetModule<Mobile::Modules::IInstanceProviderModule>(), MobileRecord(name));
    if (!view) throw std::runtime_error(name + " is not shown");
    return view;
}

/// Opens a room of phones on the local network, and says how that went.
Task<> OpenMobileRoom() {
    auto room = std::make_shared<Networking::ServerInfo>();
    room->SetName("Room")
        .SetDomainId("")
        .SetMaxConnections(10)
        .SetServerType(Networking::ServerType::LAN)
        .SetApplicationMode(Networking::ApplicationMode::Mobile);
    if (!co_await Networking::AnatomyNetworkManager::Instance()->CreateServer(room, {}))
        Log::Warning("The room could not be opened");
}

/// Joins the first room of phones on the local network that it finds within 30 s.
Task<> JoinMobileRoom() {
    const auto manager = Networking::AnatomyNetworkManager::Instance();
    auto& matchmaker = manager->GetMatchmaker(Networking::ServerType::LAN);
    if (!matchmaker.IsReady()) matchmaker.Connect();
    using Networking::Matchmaking::ServerInfoFilter;
    for (int attempt = 0; attempt < 30; ++attempt) {
        const auto list = co_await matchmaker.GetMatchList(
            {}, 0, 10,
            {ServerInfoFilter::ApplicationMode(Networking::ApplicationMode::Mobile,
                                               Networking::Matchmaking::OperationType::Equals)});
        if (list && !list->empty()) {
            if (!co_await manager->Connect(list->front(), {})) Log::Warning("The room could not be joined");
            co_return;
        }
        co_await Delay(Seconds(1), {}, TimeBase::Real);
    }
    Log::Warning("No room of phones was found");
}

/// Waits for as long as a frame lasts.
/// How long a frame waits for a line, in milliseconds: the longer, the fewer frames a member that waits runs.
int idleTime = 20;

bool HasInput() {
    pollfd input{.fd = 0, .events = POLLIN};
    return std::cin.rdbuf()->in_avail() > 0 || ::poll(&input, 1, idleTime) > 0;
}

/// Takes what the loopback device plays, in real time, as a sound card would.
class SoundCard {
public:
    explicit SoundCard(AudioOutput& output)
        : _thread([this, &output](std::stop_token stop) {
              std::vector<float> chunk(std::size_t(VoiceFormat::FrameSamples) * 2);
              for (auto next = std::chrono::steady_clock::now(); !stop.stop_requested();) {
                  output.Render(chunk);
                  double sum = 0;
                  for (const float sample : chunk) sum += double(sample) * sample;
                  const float loudness = float(std::sqrt(sum / double(chunk.size())));
                  for (float held = _loudest; loudness > held && !_loudest.compare_exchange_weak(held, loudness);) {
                  }
                  std::this_thread::sleep_until(next += std::chrono::milliseconds(20));
              }
          }) {}
    /// The loudest 20 ms since the last call.
    float Loudest() { return _loudest.exchange(0); }

private:
    std::atomic<float> _loudest = 0;
    std::jthread _thread;
};

class Peer {
public:
    Peer(int port, std::string scene, int discoveryPort, std::string services, bool voice, int roomSize)
        : _driver(OptionsFor(port, std::move(scene), discoveryPort, std::move(services), voice, roomSize)),
          _voice(voice) {
        Start();
    }

    void Run() {
        for (std::string line; !_driver.Application().GetWorld().QuitRequested(); _driver.RunFrames()) {
            if (!HasInput()) continue;
            if (!std::getline(std::cin, line)) break;
            try {
                std::cout << "ok " + Answer(line) << std::endl;
            } catch (const std::exception& error) {
                std::string reason = error.what();
                std::ranges::replace(reason, '\n', ' ');
                std::cout << "failed " << reason << std::endl;
            }
        }
        _soundCard.reset();
        _driver.Finish();
    }

private:
    void Start() {
        _driver.Application();
        if (_voice) _soundCard = std::make_unique<SoundCard>(Service<AudioOutput>());
        if (const auto network = ApplicationController::Instance()->VrNetworkManager())
            _pauses = network->ServerPaused().Subscribe([this](bool paused) { _hostPaused = paused; });
        if (const auto rooms = Networking::AnatomyNetworkManager::Instance())
            _states = rooms->StateChanged().Subscribe([this](auto state) {
                _statesSeen.emplace_back(Networking::Matchmaking::VrMatchmakerView::StatusText(state));
            });
    }

    static Launch::Options OptionsFor(int port, std::string scene, int discoveryPort, std::string services, bool voice,
                                      int roomSize) {
        // An observer watches on a flat screen, from the list where it starts.
        const bool observer = scene == "Observer";
        const bool desk = scene == "desk";
        if (desk) scene = "Login";
        Launch::Edition edition = Launch::Edition::Headset;
        std::optional<int> memory;
        if (scene.starts_with("phone") || scene.starts_with("tablet")) {
            edition = scene.starts_with("phone") ? Launch::Edition::Phone : Launch::Edition::Tablet;
            if (const std::size_t colon = scene.find(':'); colon != std::string::npos)
                memory = std::stoi(scene.substr(colon + 1));
            // Past the hub, at the body, as a user who has chosen a room would be.
            scene = Scenes::MobileSceneName;
        }
        const Device::Kind device = observer || desk                      ? Device::Kind::Window
                                    : edition != Launch::Edition::Headset ? Device::Kind::Automatic
                                                                          : Device::Kind::Simulated;
        return {.device = {.kind = device},
                .edition = edition,
                .memory = memory,
                .content = Folders::Share() / "packs/builtin",
                .scene = observer ? "" : std::move(scene),
                .observer = observer,
                .prepare = [port, discoveryPort, services, voice, roomSize](World& world) {
                    Preferences& preferences = world.GetPreferences();
                    if (voice) {
                        if (!world.Service<AudioOutput>().OpenLoopback(VoiceFormat::SampleRate))
                            throw std::runtime_error("The sound library has no loopback device");
                        // Only voices are heard.
                        preferences.SetInt("musicMuted", 1);
                        preferences.SetInt("soundsMuted", 1);
                    }
                    preferences.SetString("NetworkListenAddress", "127.0.0.1");
                    preferences.SetInt("NetworkPort", port);
                    // Every socket on the port hears a broadcast on loopback.
                    preferences.SetString("NetworkBroadcastAddress", "127.255.255.255");
                    preferences.SetInt("NetworkDiscoveryPort", discoveryPort);
                    // Named as a user is before a first room, and kept over a restart; a test that needs another
                    // name stores it.
                    if (preferences.GetString("playerName").empty()) preferences.SetString("playerName", "Student");
                    preferences.SetInt(OsmiraSettings::PreferenceKeys::RoomSize, roomSize);
                    std::istringstream where(services);
                    std::string host, authority;
                    int call = 0, relay = 0;
                    if (where >> host >> call >> relay >> authority) {
                        preferences.SetString("servicesHost", host);
                        preferences.SetInt("servicesCallPort", call);
                        preferences.SetInt("servicesRelayPort", relay);
                        preferences.SetString("servicesAuthority", authority);
                    }
                }};
    }

    std::string Answer(const std::string& line) {
        // As the Back key does: the frame loop ends, and the application with it.
        if (line == "quit") return World::Current().RequestQuit(), "";
        if (line == "port") return std::to_string(Net::ActiveServer() ? Net::ActiveServer()->Port() : 0);
        if (line == "code") {
            const auto address = Net::ActiveServer() ? Net::ActiveServer()->Address() : std::nullopt;
            return std::to_string(address ? address->code : 0);
        }
        if (line == "paused") return _hostPaused ? "yes" : "no";
        if (line.starts_with("idle ")) return idleTime = std::stoi(line.substr(5)), "";
        if (line.starts_with("watch ")) return Watch(std::stoi(line.substr(6))), "";
        if (line == "observers") return std::to_string(Net::SpawnedBehavioursOf<Networking::NetworkObserver>().size());
        if (line == "states") return fmt::format("{}", fmt::join(std::exchange(_statesSeen, {}), ", "));

        if (line == "controllers") return Controllers();
        if (line == "players") return Players();
        if (line == "me") {
            const Net::Client* client = Net::ActiveClient();
            if (!client || !client->LocalPlayer()) throw std::runtime_error("There is no player yet");
            return client->LocalPlayer()->GetNode().Name();
        }
        if (line.starts_with("position ")) {
            std::string node = line.substr(9);
            if (node.size() > 1 && node.front() == '"' && node.back() == '"') node = node.substr(1, node.size() - 2);
            const Vec3 at = Drive::FindNode(node).Position();
            return fmt::format("{:.3f} {:.3f} {:.3f}", at.x, at.y, at.z);
        }
        if (line.starts_with("pose ")) {
            const Node& node = Drive::FindNode(line.substr(5));
            const Vec3 at = node.Position(), forward = node.Forward();
            return fmt::format("{} {} {} {} {} {} {}", at.x, at.y, at.z, forward.x, forward.y, forward.z,
                               node.Scale().x);
        }
        if (line == "volumes") return Volumes();
        if (line.starts_with("mobile ")) return Mobile(line.substr(7));
        if (line == "moved") return Moved();
        if (line == "gazed") return Gazed();
        if (line == "memory")
            return fmt::format("{} {} {}", World::Current().NodeCount(), Subscription::LiveCount(),
                               Drive::HeapMegabytes());
        if (line.starts_with("random ")) return PlayAtRandom(line.substr(7)), "";
        if (line == "pace") {
            // Each frame lasts at least as long as on a device, so that the network's time-outs, which count the
            // frames' clock, pass no faster than the network's own time.
            _driver.SetFrameRunner([next = std::chrono::steady_clock::now()](Application& application) mutable {
                application.Step(Drive::Driver::FrameTime);
                constexpr std::chrono::milliseconds frame(20);
                next = std::max(next + frame, std::chrono::steady_clock::now() - 5 * frame);
                std::this_thread::sleep_until(next);
            });
            return {};
        }
        if (line == "leave") {
            Presenters::UiPresenter::Instance()->Logout();
            return {};
        }
        if (line.starts_with("junk ")) return Junk(line.substr(5)), "";
        if (line == "sharing") {
            const auto sharing = Find<Dicom::Networking::NetworkDicomModuleProvider>(Inactive::Include);
            const auto requests = Find<Networking::NetworkRequestHandler>(Inactive::Include);
            return sharing ? fmt::format("group \"{}\" initialized {} loaded {}", sharing->SharedDataGroupId(),
                                         requests && requests->Initialized(), sharing->Loaded())
                           : "none";
        }
        if (line.starts_with("share-group ")) {
            std::istringstream words(line.substr(12));
            auto& settings = Service<Dicom::Networking::SharedScanSettings>();
            if (!(words >> settings.groupTimeoutInSeconds >> settings.groupKeepAliveInterval))
                throw std::runtime_error("share-group SECONDS MILLISECONDS");
            return {};
        }
        if (line == "anatomy" || line == "presented") return Anatomy(line);
        if (line == "screen-sleep")
            return Service<SystemInfo>().GetScreenSleep() == ScreenSleep::Never ? "never" : "as the system says";
        if (line == "interaction")
            return Presenters::UiPresenter::Instance()->ReactiveUiModel().InteractionEnabled().Value() ? "yes" : "no";
        if (line.starts_with("forge ")) return Forge(line.substr(6)), "";
        if (line == "results") return Results();
        if (line == "results page") return ResultsPage();
        if (line == "restart") {
            _pauses.Clear();
            _states.Clear();
            _soundCard.reset();
            _script.RunLine(line);
            Start();
            return {};
        }
        if (line == "creator")
            return Avatars::AvatarExtensions::ToJson(Find<Avatars::AvatarCreator>(Inactive::Include)->GetAvatar());
        if (line == "stored") return Prefs().GetString("Avatar");
        if (line.starts_with("store ")) {
            const std::size_t blank = line.find(' ', 6);
            Prefs().SetString("playerName", line.substr(6, blank - 6));
            if (blank != std::string::npos) Prefs().SetString("Avatar", line.substr(blank + 1));
            return {};
        }
        if (line.starts_with("language ")) {
            Prefs().SetInt(OsmiraSettings::PreferenceKeys::Language, std::stoi(line.substr(9)));
            return {};
        }
        if (line.starts_with("figure ")) return Figure(line.substr(7));
        if (_soundCard &&
            (line == "hear" || line == "listener" || line.starts_with("voice") || line.starts_with("microphone ") ||
             line.starts_with("mute ") || line.starts_with("localmute ")))
            return Voice(line);
        if (line.starts_with("relay ")) {
            std::istringstream words(line.substr(6));
            std::string host, ticket;
            int port = 0;
            if (!(words >> host >> port >> ticket)) throw std::runtime_error("relay HOST PORT TICKET");
            Net::Manager::Instance()->GetSettings().transport =
                Net::RelayTransport(host, std::uint16_t(port), [ticket] { return ticket; });
        } else if (line.starts_with("timeout ")) {
            Net::Manager::Instance()->GetSettings().timeout = Seconds(std::stof(line.substr(8)));
        } else if (line.starts_with("code ")) {
            // What a room served through a relay asks of its members.
            Net::Manager::Instance()->GetSettings().roomCode = std::uint32_t(std::stoul(line.substr(5)));
        } else
            _script.RunLine(line);
        return {};
    }

    static std::string Mobile(const std::string& line) {
        const auto manager = Networking::AnatomyNetworkManager::Instance();
        if (line == "open") return (void)OpenMobileRoom(), "";
        if (line == "join") return (void)JoinMobileRoom(), "";
        if (line == "leave") return manager->Disconnect(), "";
        if (line == "room") return std::string(Networking::ToString(manager->CurrentState()));
        if (line == "ready") {
            const Net::Client* client = Net::ActiveClient();
            return client && client->IsConnected() ? "yes" : "no";
        }
        if (line == "state") return MobileState();
        if (line.starts_with("do ")) return MobileDo(line.substr(3)), "";
        if (line.starts_with("forge hide ")) {
            const auto provider = Find<MobileProvider>(Inactive::Include);
            Net::ActiveClient()->Send(Net::CallMessage{
                .object = provider->NetworkId(),
                .component = 0,
                .function = Net::CallName{"Mobile.Networking.NetworkMobileModuleProvider", "CmdSetItemHidden"}.Hash(),
                .arguments = Net::Encode(MobileRecord(line.substr(11)).Id, true)});
            return {};
        }
        throw std::runtime_error("Not a command of the phone's room: " + line);
    }

    static std::string MobileState() {
        const auto snapshot = Find<MobileProvider>(Inactive::Include)->TakeSnapshot(0);
        const auto& model = snapshot.Model;
        const auto& modules = Factory().ModuleProvider();
        const auto database = modules.GetModule<Modules::IAnatomyDatabaseModule>();
        const auto name = [&](const MobileProvider::OptionalItem& item) {
            return item ? database->GetItemData(item->Id).ReadableId : std::string("-");
        };
        const auto names = [&](const auto& items) {
            std::vector<std::string> all;
            for (const auto& item : items.value_or(std::vector<MobileProvider::OptionalItem>()))
                all.push_back(name(item));
            std::ranges::sort(all);
            return fmt::format("{}", fmt::join(all, ","));
        };
        std::vector<std::string> systems;
        for (const auto& system : *snapshot.Systems)
            systems.push_back(
                fmt::format("{}:{}", Database::ToString(system.SystemType), system.CurrentStructureLevel));
        return fmt::format("database {} systems {} cap {} hidden [{}] faded [{}] selected {} isolated {} others {} "
                           "regions {} animation {}",
                           int(model.ActiveDatabaseType), fmt::join(systems, " "),
                           modules.GetModule<Mobile::Modules::ICountLimitedSystemsModule>()->MaxSystemCount(),
                           names(snapshot.HiddenItems), names(snapshot.FadedItems), name(model.SelectedAnatomyItem),
                           name(model.IsolatedAnatomyItem), name(model.InverseFadedAnatomyItem),
                           int(model.ActiveSubpartType), model.AnimatedItem.value_or("-"));
    }

    static void MobileDo(const std::string& line) {
        using Mobile::Modules::Item;
        const auto& modules = Factory().NetworkModuleProvider();
        if (!modules.GetModule<Modules::ISystemsModule>()) throw std::runtime_error("The room's modules are not there");
        std::istringstream words(line);
        std::string verb, rest;
        words >> verb;
        std::getline(words >> std::ws, rest);
        const auto system = [](const std::string& name) {
            const auto found = Database::Parse<Database::SystemType>(name);
            if (!found) throw std::runtime_error("There is no system " + name);
            return *found;
        };
        if (verb == "system") {
            const std::size_t blank = rest.rfind(' ');
            (void)modules.GetModule<Modules::ISystemsModule>()->SetSystemActiveAsync(system(rest.substr(0, blank)),
                                                                                     rest.substr(blank + 1) == "on");
        } else if (verb == "level") {
            const std::size_t blank = rest.rfind(' ');
            modules.GetModule<Modules::ILevelModule>()->UpdateStructureLevel(system(rest.substr(0, blank)),
                                                                             std::stoi(rest.substr(blank + 1)));
        } else if (verb == "hide") {
            modules.GetModule<Modules::ITypedHideModule<Item>>()->SetItemHidden(*MobileView(rest), true);
        } else if (verb == "fade") {
            modules.GetModule<Modules::ITypedFadeModule<Item>>()->SetItemFaded(*MobileView(rest), true);
        } else if (verb == "select") {
            modules.GetModule<Modules::ISelectionModule<Item>>()->SetSelectedObject(MobileView(rest));
        } else if (verb == "isolate") {
            modules.GetModule<Mobile::Modules::IIsolateModule<Item>>()->SetIsolatedObject(MobileView(rest));
        } else if (verb == "others") {
            modules.GetModule<Mobile::Modules::IInverseFadeModule<Item>>()->SetInverseFadedObject(MobileView(rest));
        } else if (verb == "regions") {
            modules.GetModule<Modules::ISubpartTypeModule>()->SetSubpartType(Database::SubpartType(std::stoi(rest)));
        } else if (verb == "animation") {
            modules.GetModule<Mobile::Modules::IAnimationControllerModule>()->SetActiveAnimation(
                rest == "none" ? std::nullopt : std::optional(rest));
        } else if (verb == "search") {
            (void)modules.GetModule<Mobile::Modules::ISearchResultModule>()->ShowFoundResult(&MobileRecord(rest));
        } else {
            throw std::runtime_error("Not a change of the phone's body: " + line);
        }
    }

    static std::string Controllers() {
        const auto player = ApplicationController::Instance()->MainPlayer();
        const auto input = player ? player->InputHandler() : nullptr;
        std::string states;
        for (const auto& controller : input ? input->AvailableControllers() : decltype(input->AvailableControllers()){})
            states += controller->Enabled() ? "on " : "off ";
        return states.empty() ? "none" : states.substr(0, states.size() - 1);
    }
    /// As an observer's list would, had it shown the room of the local network at that port.
    static void Watch(int port) {
        const auto rooms = Networking::AnatomyNetworkManager::Instance();
        if (!rooms) throw std::runtime_error("There is no room manager");
        auto room = std::make_shared<Networking::ServerInfo>();
        room->SetName("Room")
            .SetUri(Net::TransportAddress{.scheme = "enet", .host = "127.0.0.1", .port = std::uint16_t(port)})
            .SetServerType(Networking::ServerType::LAN)
            .SetApplicationMode(Networking::ApplicationMode::VR);
        (void)rooms->Connect(room, {});
    }

    static std::string Players() {
        int teachers = 0, students = 0;
        for (const auto& player : Net::SpawnedBehavioursOf<Networking::OsmiraNetworkPlayerHandler>())
            ++(player->IsTeacher() ? teachers : students);
        return fmt::format("{} teacher {} students", teachers, students);
    }

    static std::string Anatomy(const std::string& what) {
        const auto presenter = Find<Presenters::AnatomyPresenter>();
        if (!presenter || !presenter->ModelLoaded()) throw std::runtime_error("The body is not loaded");
        if (what == "anatomy") return VR::Models::AnatomyModel::Of(*presenter->Model()).ToJson();
        const auto presented = presenter->PresentedInteractiveObject().Value();
        return presented ? presented->Name() : "nothing";
    }

    std::string Voice(const std::string& line) {
        if (line == "hear") return fmt::format("{:.4f}", _soundCard->Loudest());
        if (line == "listener") {
            const Vec3 at = Camera::Main()->GetNode().Position();
            return fmt::format("{} {} {}", at.x, at.y, at.z);
        }
        if (line == "microphone tone") {
            const auto voice = Find<Services::VoiceClient>();
            if (!voice) throw std::runtime_error("There is no voice client");
            voice->SetOpenMicrophone(
                [](std::string&) { return std::make_unique<ToneMicrophone>(ToneMicrophone::Setup{}); });
            return {};
        }
        if (line == "voice login") {
            const auto voice = Find<Services::VoiceClient>();
            return voice && voice->LoginState() == Services::VoiceLoginState::LoggedIn ? "in" : "out";
        }
        Ref<VoiceChat::RoomVoiceHandler> handler;
        for (const auto& candidate : Net::SpawnedBehavioursOf<VoiceChat::RoomVoiceHandler>())
            if (candidate->IsLocalPlayer()) handler = candidate;
        if (!handler) throw std::runtime_error("This member has no voice handler");
        if (line == "voice")
            return handler->Channel() && handler->Channel()->State() == Services::VoiceChannelState::Connected
                       ? fmt::format("{} {}", handler->Channel()->Name(), handler->Channel()->Participants().size())
                       : "none";
        if (line == "voice self") {
            // Each login gives its own key: a new one says that the member has logged in again.
            if (!handler->Channel() || handler->Channel()->State() != Services::VoiceChannelState::Connected)
                return "none";
            const auto self =
                std::ranges::find_if(handler->Channel()->Participants(), &Services::VoiceParticipant::IsSelf);
            return self == handler->Channel()->Participants().end() ? "none" : (*self)->Key();
        }
        if (line == "voice keys") {
            if (!handler->Channel()) return "none";
            std::vector<std::string> keys;
            for (const auto& participant : handler->Channel()->Participants()) keys.push_back(participant->Key());
            std::ranges::sort(keys);
            return fmt::format("{}", fmt::join(keys, " "));
        }
        if (line == "voice place" && handler->Channel()) {
            const auto self =
                std::ranges::find_if(handler->Channel()->Participants(), &Services::VoiceParticipant::IsSelf);
            if (self == handler->Channel()->Participants().end() || !(*self)->Position()) return "nowhere";
            const Vec3 at = *(*self)->Position();
            return fmt::format("{} {} {}", at.x, at.y, at.z);
        }
        if (line == "voice kind" && handler->Channel())
            return handler->Channel()->Kind() == Services::VoiceChannelKind::Positional ? "positional" : "alike";
        if (line.starts_with("voice from ")) {
            std::istringstream words(line.substr(11));
            Vec3 at;
            if (!(words >> at.x >> at.y >> at.z)) throw std::runtime_error("voice from X Y Z");
            if (!_voiceSource) _voiceSource = NewNode("Voice source");
            _voiceSource->SetPosition(at);
            handler->SetPositionalSceneObjectOverride(_voiceSource);
        } else if (line.starts_with("mute ")) {
            handler->SetLocalPlayerMuted(line == "mute on");
        } else if (line == "voice drop channel" && handler->Channel()) {
            Find<Services::VoiceClient>()->DisconnectAsync(handler->Channel());
        } else if (line == "voice drop login") {
            Find<Services::VoiceClient>()->Logout();
        } else if (line.starts_with("localmute ") && handler->Channel()) {
            for (const auto& participant : handler->Channel()->Participants())
                if (!participant->IsSelf()) participant->SetLocallyMuted(line == "localmute on");
        } else {
            throw std::runtime_error("Not a voice command: " + line);
        }
        return {};
    }

    static std::string Results() {
        std::vector<std::string> names;
        for (const auto& row : Find<Testing::TestScore>(Inactive::Include)
                                   ->GetNode()
                                   .GetAllInChildren<UI::InteractiveButtonAutoScroll>(Inactive::Include))
            names.push_back(row->Text()->GetText());
        return fmt::format("{}", fmt::join(names, ", "));
    }

    /// "PAGE/PAGES: NAMES" of the rows that show.
    static std::string ResultsPage() {
        const auto score = Find<Testing::TestScore>(Inactive::Include);
        std::vector<std::string> names;
        for (const auto& row : score->GetNode().GetAllInChildren<UI::InteractiveButtonAutoScroll>())
            names.push_back(row->Text()->GetText());
        return fmt::format("{}/{}: {}", score->CurrentPage() + 1, score->PageCount(), fmt::join(names, ", "));
    }

    /// What a student's program could send if it were changed to.
    static void Forge(const std::string& what) {
        if (what == "teacher") {
            ::Networking::CreatePlayerMessage claim{.SelectedRole = ::Networking::SelectedRole::Teacher};
            claim.PlayerModel.Name = "Forger";
            Net::ActiveClient()->Send(claim);
        } else if (what == "gather") {
            Find<VR::Networking::NetworkAnatomyPresenter>()->CmdCallStudents({0, 0, 3}, 180);
        } else if (what == "interaction") {
            Find<::Networking::NetworkUiPresenter>()->CmdSetInteractionEnabled(true);
        } else if (what == "quiz") {
            // As the teacher's quiz key does.
            if (!Testing::TestController::Instance()->CmdStartTest()) throw std::runtime_error("There is no quiz here");
        } else if (what == "end-quiz") {
            Find<::Networking::NetworkTestController>(Inactive::Include)->CmdCancelTest();
        } else if (what.starts_with("result ")) {
            // Nothing answered, so no point; a score is what the teacher's device checks.
            std::istringstream words(what.substr(7));
            std::string name;
            std::int32_t score = 0;
            words >> name >> score;
            Net::ActiveClient()->Send(Testing::TestScore::ResultsMessage{
                .Name = name, .Score = score, .Time = 1, .Answers = std::vector(9, Testing::NotAnswered)});
        } else {
            throw std::runtime_error("forge teacher|gather|interaction|quiz|end-quiz|result NAME [SCORE]");
        }
    }

    /// As a journey's `random`, but it stays in the room: the test leaves and joins. Afterwards its hands let go.
    void PlayAtRandom(const std::string& words) {
        std::istringstream given(words);
        std::uint32_t seed = 0;
        float seconds = 0;
        if (!(given >> seed >> seconds)) throw std::runtime_error("random SEED SECONDS");
        Drive::RandomUser(_driver, _script.GetUser(), seed,
                          {"Log out", "Leave", "Leave room", "Create room", "Join room"})
            .Play(Seconds(seconds), std::cerr);
        const bool headset = _driver.Application().GetDevice().Simulation();
        if (_driver.Options().edition != Launch::Edition::Headset) return _script.RunLine("wait 0.5");
        for (const char* control : headset
                                       ? std::initializer_list<const char*>{"right.trigger", "right.grip",
                                                                            "left.trigger", "left.grip", "left.x"}
                                       : std::initializer_list<const char*>{"MouseLeft", "MouseRight", "MouseMiddle"})
            _script.RunLine(fmt::format("release {}", control));
        _script.RunLine("wait 0.5");
    }

    /// What a changed or broken program could send in place of its messages: cut short, larger than a message may be,
    /// or noise.
    void Junk(const std::string& kind) {
        Net::Client* client = Net::ActiveClient();
        if (!client || !client->IsConnected()) throw std::runtime_error("This member is in no room");
        std::mt19937 noise(7);
        Bytes bytes;
        if (kind == "truncated") {
            const auto presenter = Find<VR::Networking::NetworkAnatomyPresenter>();
            Net::CallMessage call{presenter->NetworkId(), 0, 0, Bytes(64, 1)};
            bytes = Net::Pack(call);
            bytes.resize(bytes.size() / 2);
        } else if (kind == "oversized") {
            // A call whose arguments say that they are far larger than a message may be.
            Net::Writer writer;
            writer.Write(Net::MessageId<Net::CallMessage>, Net::ObjectId(1), std::int32_t(0), std::int32_t(0),
                         std::uint32_t(0xfffffff0));
            bytes = writer.Take();
            bytes.resize(bytes.size() + 64, 1);
        } else if (kind == "random") {
            bytes.resize(200);
            for (std::uint8_t& byte : bytes) byte = std::uint8_t(noise());
        } else {
            throw std::runtime_error("junk truncated|oversized|random");
        }
        client->SendPacked(bytes);
    }

    /// "STRING-ID X Y Z" of each structure out of its place in the body, in the order of their ids.
    static std::string Moved() {
        using Item = VR::Views::InteractiveAnatomyItemInstance;
        const auto unfolded = [](const Ref<Node>& node) {
            const Ref<Item> whole = node ? node->Get<Item>() : nullptr;
            return whole && whole->IsDisassembled();
        };
        std::vector<std::string> moved;
        for (const auto& item : FindAll<Item>())
            if (item->IsPicked() || item->IsDisassembled() || unfolded(item->GetNode().Parent())) {
                const Vec3 at = item->GetNode().Position();
                moved.push_back(fmt::format("{} {:.3f} {:.3f} {:.3f}", item->StringId(), at.x, at.y, at.z));
            }
        std::ranges::sort(moved);
        return fmt::format("{}", fmt::join(moved, " | "));
    }

    static std::string Gazed() {
        std::set<std::string> gazed;
        for (const auto& item : FindAll<VR::Views::InteractiveAnatomyItemInstance>())
            if (item->GazeCount() > 0) gazed.insert(item->Name());
        return fmt::format("{}", fmt::join(gazed, ", "));
    }

    /// "OBJECT-ID HASH MIN MAX COLOUR SLICE FOCUS" for each, oldest first, between bars.
    static std::string Volumes() {
        using namespace Dicom::Modules;
        const auto factory = Find<Modules::NetworkModuleProviderFactory>(Inactive::Include);
        if (!factory) return {};
        const Modules::ModuleProvider& modules = factory->ModuleProvider();
        std::string list;
        for (const Dicom::VolumeRef& volume :
             modules.GetModule<Dicom::Scene::IDicomSceneManager>()->GetAllInstances()) {
            std::uint64_t hash = 14695981039346656037u;
            for (const std::uint16_t word : volume->Dicom3dData()->pixelData.Words())
                hash = (hash ^ word) * 1099511628211u;
            const WindowingData window =
                modules.GetModule<IWindowingModule>()->GetWindowingData(volume).value_or(WholeWindow);
            list +=
                fmt::format("{}{} {:x} {:.4f} {:.4f} {} {} {}", list.empty() ? "" : " | ", volume->Id(), hash,
                            window.min, window.max, int(modules.GetModule<IColoringModule>()->GetColoringMode(volume)),
                            modules.GetModule<ISliceModule>()->GetSliceEnabled(volume) ? "on" : "off",
                            modules.GetModule<IFocusModule>()->FocusedObject() == volume ? "focused" : "-");
        }
        return list;
    }

    static std::string Figure(const std::string& name) {
        for (const auto& player : Net::SpawnedBehavioursOf<Networking::OsmiraNetworkPlayerHandler>()) {
            if (player->IsLocalPlayer() || player->RawName() != name) continue;
            const Node& node = player->GetNode();
            const auto rig = node.GetInChildren<Avatars::AvatarContainer>(Inactive::Include);
            const auto body = node.GetInChildren<Avatars::AvatarBodyBehaviour>(Inactive::Include);
            const auto tag = node.FindChild("Name tag");
            const auto head = node.FindChild("Head");
            if (!rig || !body || !tag || !head || !body->BodyTransform()) throw std::runtime_error("It has no figure");
            const float lag = Angle(head->Rotation(), body->BodyTransform()->Rotation());
            const Vec3 at = head->Position();
            const auto shown = [](bool active) { return active ? "shown" : "hidden"; };
            int lines = 0;
            for (const auto& hand : FindAll<NetworkController>(Inactive::Include))
                if (hand->PlayerObject() == &node)
                    if (const auto line = hand->GetNode().GetInChildren<LineRenderer>(Inactive::Include))
                        lines += line->GetNode().IsActiveInHierarchy() && line->IsEnabled();
            return fmt::format("{} {} {} {} {:.1f} {} {} {} {}", Avatars::AvatarExtensions::ToJson(rig->LastAvatar()),
                               tag->GetInChildren<Ui::Text>(Inactive::Include)->GetText(),
                               shown(tag->IsActiveInHierarchy()),
                               shown(rig->Head() && rig->Head()->IsActiveInHierarchy()), lag, at.x, at.y, at.z, lines);
        }
        std::string names;
        for (const auto& player : Net::SpawnedBehavioursOf<Networking::OsmiraNetworkPlayerHandler>())
            names +=
                fmt::format(" \"{}\"{}", player->RawName().value_or(""), player->IsLocalPlayer() ? " (this one)" : "");
        throw std::runtime_error("No member is called " + name + "; there are" + names);
    }

    Drive::Driver _driver;
    bool _voice = false;
    Drive::Script _script{_driver, std::cerr};
    SerialDisposable _pauses, _states;
    bool _hostPaused = false;
    std::vector<std::string> _statesSeen;
    std::unique_ptr<SoundCard> _soundCard;
    Ref<Node> _voiceSource;
};

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    Log::SetConsoleLevel(Log::Level::Warning);
    try {
        // Rooms of ten unless told, which a test fills and its lists count to.
        Peer(argc > 1 ? std::stoi(argv[1]) : 0, argc > 2 ? argv[2] : "Offline", argc > 3 ? std::stoi(argv[3]) : 47777,
             argc > 4 ? argv[4] : "", argc > 5 && std::string_view(argv[5]) == "voice",
             argc > 6 ? std::stoi(argv[6]) : 10)
            .Run();
    } catch (const std::exception& error) {
        std::cerr << "Ended on an error: " << error.what() << std::endl;
        return 1;
    }
}

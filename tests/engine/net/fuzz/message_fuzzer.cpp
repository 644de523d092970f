/*
 * Feeds one input of a fuzzer to a running host, first to its server and then to its client. The
 * first byte says how the others are wrapped: not at all, as the body of a message, as the
 * arguments of a call or as the changes of a component. Each input gets a world and a host of its
 * own, and the packet is handed over only once the local player exists.
 */
#include "../probe.h"
#include "engine/engine.h"
#include "engine/net/manager.h"
#include "engine/net/pose_sync.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace Engine::Net;

constexpr ObjectId Player = 1;
// The hashes are made from these names, so they have to match the ones that the components
// declare. `Packet` picks from this list with a literal 5, which has to follow its length.
constexpr CallName Calls[] = {{"Probe", "CmdSay"},
                              {"Probe", "CmdSet"},
                              {"Probe", "RpcTell"},
                              {"Probe", "TargetAnswer"},
                              {"Engine.Net.PoseSync", "CmdMove"}};
constexpr std::uint16_t Messages[] = {MessageId<CallMessage>, MessageId<ChangesMessage>, MessageId<DespawnMessage>,
                                      MessageId<JoinMessage>, MessageId<ReadyMessage>,   MessageId<SceneMessage>,
                                      MessageId<SpawnMessage>};

// A packet holds the length of the message in 32 bits, then the message itself.
Bytes Framed(ByteView message) {
    Writer packet;
    packet.Write(std::uint32_t(message.size())).Append(message);
    return packet.Take();
}

/// Chance would seldom get past the lengths and hashes, so `how` says at which depth the bytes are put in.
Bytes Packet(std::uint8_t how, ByteView bytes) {
    // The lowest two bits choose the depth, the other six what to aim at. With `how` 22, 22 % 4 is
    // 2, a call, and `which` is 5: component 1 and `Calls[2]`, which is RpcTell.
    const std::size_t which = how / 4;
    Bytes copy(bytes.begin(), bytes.end());
    switch (how % 4) {
    case 0: return copy;
    case 1: {
        Writer message;
        message.Write(Messages[which % std::size(Messages)]).Append(bytes);
        return Framed(message.Take());
    }
    case 2: return Framed(Pack(CallMessage{Player, std::int32_t(which % 2), Calls[which / 2 % 5].Hash(), copy}));
    default: return Framed(Pack(ChangesMessage{Player, {{std::uint8_t(which % 2), copy}}}));
    }
}

} // namespace

/// Refusing the input is fine. An exception that gets out, like any sanitizer report, is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte is read below as `how`, so an empty input has nothing to offer.
    if (size == 0) return 0;
    Log::SetConsoleLevel(Log::Level::Error);
    World world;
    Manager& manager =
        NewNode("Network").Add<Manager>({.listenAddress = "127.0.0.1", .port = 0, .playerTemplate = "Player"});
    manager.RegisterTemplate("Player", [](Node& node) {
        node.Add<Testing::Probe>();
        node.Add<PoseSync>({.target = node.AddChild("Body")});
    });
    manager.StartHost();
    while (!manager.GetClient()->LocalPlayer()) world.Step(20ms);

    const Bytes packet = Packet(data[0], {data + 1, size - 1});
    manager.GetServer()->Receive(*manager.GetServer()->Connections().front(), packet);
    manager.GetClient()->Receive(packet);
    // Gives whatever the packet has set off for later frames a chance to run while the world still
    // exists.
    world.Step(20ms);
    world.Step(20ms);
    return 0;
}

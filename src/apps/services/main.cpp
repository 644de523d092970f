/*
 * Runs the chosen services in one process until SIGTERM or SIGINT. The command line is bound onto
 * a ServiceHost::Setup; values that have another type or form there pass through local variables
 * and are written back after the parse. Then the stop signals are blocked, the host is built, and
 * the main thread sleeps in sigwait. Room ports that make no sense exit with 2, an exception from
 * the host with 1.
 */
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "services/server/connection_gate.h"
#include "services/server/service_host.h"

#include <CLI/CLI.hpp>
#include <malloc.h>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // A shared scan arrives in buffers of megabytes, each freed once its chunk is stored. The allocator keeps them for
    // the next rather than handing them back to the system, which would fault every page in afresh.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Free memory at the top of the heap goes back to the system only beyond 64 MiB. The threshold
    // above is needed as well: a block that reaches it gets a mapping of its own, which is
    // unmapped as soon as it is freed.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Each connection and each relay room takes a descriptor; the usual soft limit of 1,024 is too few for a school.
    Services::RaiseOpenFileLimit();
    Services::ServiceHost::Setup setup{.dataFolder = Engine::Folders::UserData() / "services"};
    setup.relaySetup.publicAddress.clear();
    std::vector<std::string> parts{"matchmaking", "relay", "shared-data", "time", "voice"};
    // The range is one option but two fields, so it travels as text: built here from the defaults,
    // shown by --help, and taken apart again after the parse.
    std::string roomPorts = fmt::format("{}-{}", setup.relaySetup.firstRoomPort, setup.relaySetup.lastRoomPort);
    Engine::Path certificate, key, authority;

    CLI::App app(
        "The services that internet rooms need, for one school or region. It logs to standard error and stops on "
        "SIGTERM.");
    app.add_option("--parts", parts, "The parts to run")
        ->delimiter(',')
        ->check(CLI::IsMember({"matchmaking", "relay", "shared-data", "time", "voice"}))
        ->capture_default_str();
    app.add_option("--listen", setup.listenAddress, "The IPv4 address to serve on")->capture_default_str();
    app.add_option("--port", setup.callPort, "The remote calls' TCP port, 0 for any free one")->capture_default_str();
    app.add_option("--voice-port", setup.voicePort, "The UDP port of the voice's speech, 0 for any free one")
        ->capture_default_str();
    app.add_option("--relay-port", setup.relaySetup.port, "The UDP port where hosts ask the relay for rooms")
        ->capture_default_str();
    app.add_option("--room-ports", roomPorts, "The UDP ports of the relay's rooms, FIRST-LAST, or 0 for any free ones")
        ->capture_default_str();
    app.add_option("--public-address", setup.relaySetup.publicAddress,
                   "The address by which members reach this machine; by default its name");
    app.add_option("--relay-loss", setup.relaySetup.loss,
                   "For tests of a poor network: the share of datagrams that the relay loses, from 0 to 1")
        ->check(CLI::Range(0.0, 1.0));
    int relayDelay = 0;
    app.add_option("--relay-delay", relayDelay,
                   "For tests of a poor network: the milliseconds for which the relay holds each packet, each way");
    app.add_option("--store", setup.store,
                   "Where the match table and the shared data live: memory, or redis://HOST:PORT")
        ->capture_default_str();
    app.add_option("--data-dir", setup.dataFolder, "Keeps the certificates and the shared data")->capture_default_str();
    app.add_option("--name", setup.names, "A name by which clients reach this machine, for a certificate made here");
    auto* given = app.add_option("--certificate", certificate, "The service's own certificate, in place of making one")
                      ->check(CLI::ExistingFile);
    app.add_option("--key", key, "Its private key")->check(CLI::ExistingFile)->needs(given);
    app.add_option("--authority", authority, "The authority that signed it")->check(CLI::ExistingFile)->needs(given);
    // This looks the two options up by name, so it has to follow their definitions. With the needs
    // above, the three files come together or not at all.
    given->needs("--key", "--authority");
    app.add_flag("--renew-credential", setup.renewCertificates,
                 "Makes the certificates and the devices' file anew: devices with the old file are refused")
        ->excludes(given);
    Services::Limits& limits = setup.limits;
    int handshake = int(limits.handshake.count());
    // Rounded up, because the value is written back even when the option is left out: a timeout of
    // 500 ms would become 1 s, where truncation would make it 0.
    int ticketSeconds = int(std::chrono::ceil<std::chrono::seconds>(setup.relaySetup.ticketTimeout).count());
    // Each option binds to the int behind the pointer and not to this table, which is gone by the
    // time of the parse. PositiveNumber refuses 0, so that is no way to lift a limit.
    for (const auto& [name, value, what] : std::initializer_list<std::tuple<const char*, int*, const char*>>{
             {"--connections-per-address", &limits.connectionsPerAddress, "Remote calls' connections from one address"},
             {"--connections", &limits.connections, "Remote calls' connections in all"},
             {"--handshake-seconds", &handshake, "How long a connection may take to show the credential"},
             {"--ticket-seconds", &ticketSeconds, "How long a member of a relay's room may take to show its ticket"},
             {"--sessions-per-address", &limits.sessionsPerAddress, "Matchmaking sessions from one address"},
             {"--sessions-per-credential", &limits.sessionsPerCredential, "Matchmaking sessions under one credential"},
             {"--matches-per-session", &limits.matchesPerSession, "Matches that one session holds"},
             {"--keys-per-match", &limits.keysPerMatch, "Keys of one match's data"},
             {"--bytes-per-value", &limits.bytesPerValue, "Bytes of one value of a match's data"},
             {"--bytes-per-match", &limits.bytesPerMatch, "Bytes of one match's data"},
             {"--list-bytes", &limits.listBytes, "Bytes of one answer of the match list"},
             {"--groups-per-address", &limits.groupsPerAddress, "Shared-data groups held from one address"},
             {"--uploads-per-address", &limits.uploadsPerAddress, "Shared-data uploads at once from one address"}})
        app.add_option(name, *value, what)->check(CLI::PositiveNumber)->capture_default_str()->group("Limits");
    app.add_option("--bytes-per-group", limits.bytesPerGroup, "Bytes of shared data in one group")
        ->check(CLI::PositiveNumber)
        ->capture_default_str()
        ->group("Limits");
    app.add_option("--disk-bytes", limits.diskBytes, "Bytes of shared data on disk in all")
        ->check(CLI::PositiveNumber)
        ->capture_default_str()
        ->group("Limits");
    // The macro returns from main on --help or a wrong argument, so nothing below sees a half-read
    // setup.
    CLI11_PARSE(app, argc, argv);
    setup.relaySetup.delay = std::chrono::milliseconds(relayDelay);
    limits.handshake = std::chrono::seconds(handshake);
    setup.relaySetup.ticketTimeout = std::chrono::seconds(ticketSeconds);

    const auto on = [&](std::string_view part) { return std::ranges::find(parts, part) != parts.end(); };
    // All five flags are written, so --parts relay,time turns the other three off whatever the
    // setup's defaults are. A part named twice counts once.
    setup.matchmaking = on("matchmaking");
    setup.sharedData = on("shared-data");
    setup.time = on("time");
    setup.relay = on("relay");
    setup.voice = on("voice");
    if (setup.relaySetup.publicAddress.empty()) setup.relaySetup.publicAddress = Services::MachineName();
    // Unless the text is 0, both numbers must be read before either is compared: 47820 alone
    // yields one and is refused, as is 47899-47820, which runs backwards. The bound of 65535 keeps
    // the casts to 16 bits from losing anything.
    if (roomPorts == "0") {
        setup.relaySetup.firstRoomPort = setup.relaySetup.lastRoomPort = 0;
    } else if (int first, last; std::sscanf(roomPorts.c_str(), "%d-%d", &first, &last) == 2 && 0 < first &&
                                first <= last && last < 65536) {
        setup.relaySetup.firstRoomPort = std::uint16_t(first);
        setup.relaySetup.lastRoomPort = std::uint16_t(last);
    } else {
        std::cerr << "--room-ports takes FIRST-LAST, such as 47820-47899, or 0\n";
        return 2;
    }
    // Testing one path is enough, as the options require each other. The three variables share a
    // type, so a change in their order would still compile and mix them up.
    if (!certificate.empty()) setup.certificates = Services::Certificates{authority, certificate, key};

    // The parts' threads inherit this mask, so that only the wait below takes the signals.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    // A signal that comes while the host is still starting stays pending, and sigwait then returns
    // at once.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    try {
        // The host lives to the end of this block, so it is torn down after the signal and before
        // main returns.
        Services::ServiceHost host(std::move(setup));
        for (const std::string& line : host.Describe()) std::cout << line << '\n';
        // endl flushes, so a program that reads through a pipe sees the lines now and not when the
        // buffer fills.
        std::cout << "Ready" << std::endl;
        int signal = 0;
        sigwait(&stops, &signal);
        Engine::Log::Info("Stopping");
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return 1;
    }
    return 0;
}

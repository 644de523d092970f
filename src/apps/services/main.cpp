#include "engine/core/files.h"
#include "engine/core/log.h"
#include "services/server/service_host.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    Services::ServiceHost::Setup setup{.dataFolder = Engine::Folders::UserData() / "services"};
    std::vector<std::string> parts{"matchmaking", "time"};
    Engine::Path certificate, key, authority;

    CLI::App app(
        "The services that internet rooms need, for one school or region. It logs to standard error and stops on "
        "SIGTERM.");
    app.add_option("--parts", parts, "The parts to run")
        ->delimiter(',')
        ->check(CLI::IsMember({"matchmaking", "time"}))
        ->capture_default_str();
    app.add_option("--listen", setup.listenAddress, "The IPv4 address to serve on")->capture_default_str();
    app.add_option("--port", setup.callPort, "The remote calls' TCP port, 0 for any free one")->capture_default_str();
    app.add_option("--time-port", setup.timePort, "The network time's TCP port")->capture_default_str();
    app.add_option("--store", setup.store, "Where the match table lives: memory, or redis://HOST:PORT")
        ->capture_default_str();
    app.add_option("--data-dir", setup.dataFolder, "Keeps the certificates")->capture_default_str();
    app.add_option("--name", setup.names, "A name by which clients reach this machine, for a certificate made here");
    auto* given = app.add_option("--certificate", certificate, "The service's own certificate, in place of making one")
                      ->check(CLI::ExistingFile);
    app.add_option("--key", key, "Its private key")->check(CLI::ExistingFile)->needs(given);
    app.add_option("--authority", authority, "The authority that signed it")->check(CLI::ExistingFile)->needs(given);
    given->needs("--key", "--authority");
    CLI11_PARSE(app, argc, argv);

    const auto on = [&](std::string_view part) { return std::ranges::find(parts, part) != parts.end(); };
    setup.matchmaking = on("matchmaking");
    setup.time = on("time");
    if (!certificate.empty()) setup.certificates = Services::Certificates{authority, certificate, key};

    // The parts' threads inherit this mask, so that only the wait below takes the signals.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    try {
        Services::ServiceHost host(std::move(setup));
        for (const std::string& line : host.Describe()) std::cout << line << '\n';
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

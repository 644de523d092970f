#pragma once

#include "engine/net/behaviour.h"
#include "engine/net/client.h"
#include "engine/net/server.h"
#include "engine/net/session.h"
#include "engine/net/transport.h"
#include "engine/reactive/subject.h"

namespace Engine::Net {

/// Starts and ends this program's part in a room, and moves the messages: in before each frame, and out after it.
/// A world has one, which outlives scenes. Follow its mode through `Service<NetworkSession>().ModeProperty()`; when
/// that changes, the new `Server` and `Client` exist and have not handled anything yet.
class Manager : public Component {
public:
    using Setup = Settings;
    /// Throws if the world has one already.
    explicit Manager(Setup settings);
    ~Manager() override;

    /// Empty if there is none.
    static Ref<Manager> Instance();
    Settings& GetSettings() { return _settings; }

    /// Every member registers the same templates under the same names, before it joins.
    void RegisterTemplate(std::string name, Template build) { _templates[std::move(name)] = std::move(build); }
    bool HasTemplate(const std::string& name) const { return _templates.contains(name); }
    /// A node built from the template, with an `Identity`, ready for `Server::Spawn`.
    Node& Instantiate(const std::string& templateName);
    /// The scene's `StartPosition`s in turn, from the first in each room. Empty if it has none.
    Ref<Node> NextStartPosition();

    /// Each throws a `std::runtime_error`, and stays offline, if the address or port will not do. In a room already,
    /// each logs a warning and does nothing. A client that is not answered, or loses its server, stops by itself.
    void StartServer();
    void StartHost();
    void StartClient();
    /// Leaves or closes the room. Harmless when offline, and safe inside a handler.
    void Stop();

    /// Fires once the server's transport knows where members reach it, on a host as on a server alone: at the first
    /// frame with a direct transport, and once the relay has given a room with one that serves through a relay.
    Observable<TransportAddress> ServerPrepared() const { return _serverPrepared; }

    /// Why the room that this device last called turned it away, such as `Refusals::Full`, until it calls again; empty
    /// if it did not.
    const std::string& Refusal() const { return _refusal; }

    /// Null unless that side runs.
    Server* GetServer() const { return _server.get(); }
    Client* GetClient() const { return _client.get(); }

    /// Sends what is waiting now, for when no frame may follow.
    void Flush();
    /// On a host, runs `then` once its own client has heard all that its server has sent it so far; elsewhere at
    /// once. A host makes the room's changes as its client hears them, so only then does it stand where the server
    /// does. Dropped unrun if the room ends first.
    void AfterHostHeard(std::function<void()> then);

private:
    void OnCreate() final;
    void OnQuit() final { Leave(); }
    void AfterDestroy() final { Leave(); }

    bool CanStart() const;
    const TransportFactory& Transports() const;
    void Begin(SessionMode mode);
    void Leave();
    void Poll();

    Settings _settings;
    std::map<std::string, Template> _templates;
    std::unique_ptr<Server> _server;
    std::unique_ptr<Client> _client;
    /// Sides that have been stopped, perhaps from inside their own handlers, wait here for the next frame.
    std::vector<std::unique_ptr<Object>> _stopped;
    std::size_t _startPositionsGiven = 0;
    bool _leaving = false;
    Subject<TransportAddress> _serverPrepared;
    std::string _refusal;

    friend class Server;
    friend class Client;
};

/// Null unless that side runs in the current world.
Server* ActiveServer();
Client* ActiveClient();
/// The node of the spawned object with that number, or none.
Ref<Node> FindObject(ObjectId id);
/// The spawned objects by number: the server's, or where none runs, the client's.
std::vector<Ref<Identity>> SpawnedObjects();

/// Every networked component of type T on the spawned objects, object by object, each in the order of its components.
template <class T>
std::vector<Ref<T>> SpawnedBehavioursOf() {
    std::vector<Ref<T>> found;
    for (const Ref<Identity>& object : SpawnedObjects())
        for (const Ref<Behaviour>& behaviour : object->Behaviours())
            if (Ref<T> wanted = behaviour.template As<T>()) found.push_back(std::move(wanted));
    return found;
}

} // namespace Engine::Net

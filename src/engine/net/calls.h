#pragma once

#include "engine/net/behaviour.h"
#include "engine/net/connection.h"

#include <optional>
#include <utility>

// Remote calls. Each is a member of a `Behaviour` that says, once, its wire name, its arguments and the method that
// receives it; calling the member sends it:
//
//     Net::Command<float> _cmdDim{*this, {"Lamps.Lamp", "CmdDim"}, &Lamp::OnDimRequested, Net::From::Anyone};
//     Net::Broadcast<float> _rpcDim{*this, {"Lamps.Lamp", "RpcDim"}, &Lamp::Dim};
namespace Engine::Net {

/// Whose commands the server accepts.
enum class From { Owner, Anyone };
/// Which of the ready members a broadcast reaches.
enum class To { All, AllButOwner };

/// What the three kinds of call share.
class RemoteCall {
public:
    RemoteCall(const RemoteCall&) = delete;
    RemoteCall& operator=(const RemoteCall&) = delete;

    std::int32_t Hash() const { return _hash; }
    /// Each refuses a call that is meant for the other side.
    void ReceiveOnServer(Connection& sender, ByteView arguments) const;
    void ReceiveOnClient(Connection& server, ByteView arguments) const;

protected:
    enum class Kind { OwnerCommand, OpenCommand, Broadcast, Targeted };
    using Receiver = std::function<void(Connection& sender, ByteView arguments)>;

    RemoteCall(Behaviour& owner, CallName name, Kind kind, Receiver receive);

    /// All of the arguments are read before the method runs.
    template <class... Args, class Owner, class Method>
    static Receiver Deliver(Owner& owner, Method method) {
        return [&owner, method](Connection& sender, ByteView arguments) {
            std::apply(
                [&](Args&&... values) {
                    if constexpr (std::is_invocable_v<Method, Owner&, Connection&, Args...>)
                        std::invoke(method, owner, sender, std::move(values)...);
                    else
                        std::invoke(method, owner, std::move(values)...);
                },
                Decode<std::tuple<Args...>>(arguments));
        };
    }

    // Each logs a warning, and sends nothing, where its side is not active.
    void SendToServer(Bytes arguments) const;
    void SendToMembers(To audience, Bytes arguments) const;
    void SendToMember(Connection& member, Bytes arguments) const;
    /// A place among what goes to the member, or none where this is not the server or the member is not ready.
    std::optional<std::uint64_t> KeepPlace(Connection& member) const;
    void SendInPlace(Connection& member, std::uint64_t place, Bytes arguments) const;

private:
    CallMessage Envelope(Bytes arguments) const;

    Behaviour& _owner;
    CallName _name;
    std::int32_t _hash;
    Kind _kind;
    Receiver _receive;
};

/// From a member to the server. The method may take the sender, a `Connection&`, before the arguments.
template <class... Args>
class Command final : RemoteCall {
public:
    template <class Owner, class Method>
    Command(Owner& owner, CallName name, Method method, From from = From::Owner)
        : RemoteCall(owner, name, from == From::Owner ? Kind::OwnerCommand : Kind::OpenCommand,
                     Deliver<Args...>(owner, method)) {}

    void operator()(const Args&... values) const { SendToServer(Encode(values...)); }
};

/// From the server to the ready members, among them a host's own client.
template <class... Args>
class Broadcast final : RemoteCall {
public:
    template <class Owner, class Method>
    Broadcast(Owner& owner, CallName name, Method method, To audience = To::All)
        : RemoteCall(owner, name, Kind::Broadcast, Deliver<Args...>(owner, method)), _audience(audience) {}

    void operator()(const Args&... values) const { SendToMembers(_audience, Encode(values...)); }
    /// To one ready member alone, as it would have had it: for one that became ready after the broadcasts it needs.
    void ToMember(Connection& member, const Args&... values) const { SendToMember(member, Encode(values...)); }

private:
    To _audience;
};

template <class... Args>
class TargetedCall;

/// An answer to one member that arrives where its place was kept, ahead of what was sent after. One that is dropped
/// unsent leaves its place empty. It must not outlive its call.
template <class... Args>
class Reply {
public:
    Reply() = default;
    Reply(Reply&& other) noexcept
        : _call(other._call), _member(std::exchange(other._member, {})), _place(other._place) {}
    Reply& operator=(Reply other) noexcept {
        std::swap(_call, other._call), std::swap(_member, other._member), std::swap(_place, other._place);
        return *this;
    }
    ~Reply() {
        if (const Ref<Connection> member = std::exchange(_member, {})) member->Fill(_place, {});
    }

    explicit operator bool() const { return bool(_member); }
    void operator()(const Args&... values) {
        if (const Ref<Connection> member = std::exchange(_member, {})) _call->Answer(*member, _place, values...);
    }

private:
    friend class TargetedCall<Args...>;
    Reply(const TargetedCall<Args...>& call, Connection& member, std::uint64_t place)
        : _call(&call), _member(member), _place(place) {}

    const TargetedCall<Args...>* _call = nullptr;
    Ref<Connection> _member;
    std::uint64_t _place = 0;
};

/// From the server to one member.
template <class... Args>
class TargetedCall final : RemoteCall {
public:
    template <class Owner, class Method>
    TargetedCall(Owner& owner, CallName name, Method method)
        : RemoteCall(owner, name, Kind::Targeted, Deliver<Args...>(owner, method)) {}

    void operator()(Connection& member, const Args&... values) const { SendToMember(member, Encode(values...)); }
    /// Keeps the place of an answer to `member` among what goes to it now, for an answer made later.
    [[nodiscard]] Reply<Args...> Later(Connection& member) const {
        const std::optional<std::uint64_t> place = KeepPlace(member);
        return place ? Reply<Args...>(*this, member, *place) : Reply<Args...>();
    }

private:
    friend class Reply<Args...>;
    void Answer(Connection& member, std::uint64_t place, const Args&... values) const {
        SendInPlace(member, place, Encode(values...));
    }
};

} // namespace Engine::Net

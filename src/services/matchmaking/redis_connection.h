#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct redisContext; // NOLINT(readability-identifier-naming): the library's
struct redisReply;   // NOLINT(readability-identifier-naming): the library's

namespace Services {

/// One connection to a Redis server, which reconnects once when a command finds it broken. Not safe on its own: its
/// owner holds a lock around each call.
class RedisConnection {
public:
    struct FreeReply {
        void operator()(redisReply* reply) const;
    };
    using Reply = std::unique_ptr<redisReply, FreeReply>;

    /// "redis://HOST:PORT". Throws `std::invalid_argument` for another form, `std::runtime_error` if the server does
    /// not answer.
    explicit RedisConnection(const std::string& address);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    /// Throws `std::runtime_error` for an error reply, and when the server cannot be reached after one attempt to
    /// reconnect.
    Reply Command(std::initializer_list<std::string_view> arguments);
    Reply Command(const std::vector<std::string>& arguments);
    /// Sends all, then reads all the replies.
    std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    /// The value of a string key, read from the socket straight into `into`, whose room it keeps: a value of megabytes
    /// is neither gathered by the library nor copied out of its reply. False, and `into` as it was, for no such key.
    /// Throws as `Command` does.
    bool GetInto(std::string_view key, std::string& into);

    const std::string& Host() const { return _host; }
    int Port() const { return _port; }

private:
    Reply Send(const std::vector<const char*>& texts, const std::vector<std::size_t>& lengths);
    /// One attempt of `GetInto`: whether the key was there, or nothing when the connection broke, and `problem` what
    /// broke it.
    std::optional<bool> TryGetInto(std::string_view key, std::string& into, std::string& problem);
    void Connect();

    std::string _host;
    int _port = 6379;
    redisContext* _context = nullptr;
};

/// The text of a string or status reply.
std::string_view Text(const redisReply& reply);

} // namespace Services

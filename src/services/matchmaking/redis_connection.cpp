/*
 * Talks to Redis over one blocking hiredis connection, which is dropped after a failure and opened
 * again when next needed. `Command` and `GetInto` try a second time on a new connection, while
 * `Pipeline` does not. `GetInto` sends through hiredis but reads the reply from the socket itself,
 * so that a large value goes straight into the caller's string; this needs the earlier replies to
 * have been collected. A null `_context` tells the next call to connect, so a path that frees it
 * must also set it. Nothing here takes a lock, and a hiredis context serves one thread at a time.
 */
#include "services/matchmaking/redis_connection.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace Services {
namespace {

/// Reads one reply from the socket of a blocking connection, whose time-out the library has set: its first line
/// through a small buffer, and the rest straight into the place that it goes. Redis sends nothing but replies, and
/// this is the only one asked for, so whatever the buffer holds past the line belongs to it.
class ReplyReader {
public:
    explicit ReplyReader(int socket) : _socket(socket) {}

    /// The first line, without its end.
    bool Line(std::string& line) {
        for (;;) {
            // Searches all that is held, since the line's end may be split between two reads.
            const std::string_view held(_buffer.data(), _held);
            if (const auto end = held.find("\r\n"); end != std::string_view::npos) {
                line = held.substr(0, end);
                // For `$5\r\nhello\r\n` the end is at 2, so the value starts at 4.
                _taken = end + 2;
                return true;
            }
            // Must come before the read: with no room left, a read of 0 bytes returns 0 and would
            // pass for a closed connection.
            if (_held == _buffer.size()) {
                problem = "a reply's first line is too long";
                return false;
            }
            const auto got = Receive(_buffer.data() + _held, _buffer.size() - _held, 0);
            if (got <= 0) return false;
            _held += std::size_t(got);
        }
    }

    /// Exactly `size` bytes.
    bool Exactly(char* into, std::size_t size) {
        // What came in with the first line goes first. For 1000 bytes after `$1000\r\n` in a full
        // buffer, that is 256 - 7 = 249, and the other 751 come from the socket.
        const std::size_t early = std::min(size, _held - _taken);
        std::copy_n(_buffer.data() + _taken, early, into);
        _taken += early;
        for (std::size_t got = early; got < size;) {
            const auto read = Receive(into + got, size - got, MSG_WAITALL);
            if (read <= 0) return false;
            got += std::size_t(read);
        }
        return true;
    }

    /// Why a read failed.
    std::string problem;

private:
    ssize_t Receive(char* into, std::size_t size, int flags) {
        for (;;) {
            const ssize_t read = ::recv(_socket, into, size, flags);
            if (read > 0) return read;
            if (read < 0 && errno == EINTR) continue;
            // With a receive time-out set on the socket, running out of time shows as EAGAIN.
            problem = read == 0                                 ? "the server closed the connection"
                      : errno == EAGAIN || errno == EWOULDBLOCK ? "no answer in time"
                                                                : std::strerror(errno);
            return read;
        }
    }

    int _socket;
    std::array<char, 256> _buffer{};
    std::size_t _held = 0, _taken = 0;
};

} // namespace

void RedisConnection::FreeReply::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

std::string_view Text(const redisReply& reply) {
    return {reply.str, std::size_t(reply.len)};
}

RedisConnection::RedisConnection(const std::string& address) {
    if (!address.starts_with("redis://"))
        throw std::invalid_argument(fmt::format("The store \"{}\" is not redis://HOST:PORT", address));
    const std::string_view rest = std::string_view(address).substr(std::string_view("redis://").size());
    const auto colon = rest.rfind(':');
    _host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view port = rest.substr(colon + 1);
        if (std::from_chars(port.data(), port.data() + port.size(), _port).ec != std::errc() || _port <= 0 ||
            _port > 65535)
            throw std::invalid_argument(fmt::format("The store \"{}\" has no port that can be used", address));
    }
    if (_host.empty()) throw std::invalid_argument(fmt::format("The store \"{}\" names no host", address));
    Connect();
}

RedisConnection::~RedisConnection() {
    if (_context) redisFree(_context);
}

void RedisConnection::Connect() {
    if (_context) redisFree(_context);
    _context = redisConnectWithTimeout(_host.c_str(), _port, timeval{.tv_sec = 5, .tv_usec = 0});
    if (!_context || _context->err) {
        // The text lives in the context, so it is copied before the context is freed.
        const std::string problem = _context ? _context->errstr : "no memory";
        if (_context) redisFree(_context);
        _context = nullptr;
        throw std::runtime_error(fmt::format("Redis at {}:{} does not answer: {}", _host, _port, problem));
    }
    // The time-out above covers connecting alone; this one covers later reads and writes, the
    // reads of `ReplyReader` included.
    const timeval timeout{.tv_sec = 5, .tv_usec = 0};
    redisSetTimeout(_context, timeout);
}

RedisConnection::Reply RedisConnection::Command(std::initializer_list<std::string_view> arguments) {
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    for (const std::string_view argument : arguments) {
        // Pointers and lengths go on as they are, so an argument may hold zero bytes and need not
        // end in one.
        texts.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    return Send(texts, lengths);
}

RedisConnection::Reply RedisConnection::Command(const std::vector<std::string>& arguments) {
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    for (const std::string& argument : arguments) {
        texts.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    return Send(texts, lengths);
}

// A null reply means a broken connection: the first time it is replaced and the command sent
// again, the second time this throws. A command whose reply was lost may thus run twice. An error
// reply leaves the connection usable and is thrown without a retry.
RedisConnection::Reply RedisConnection::Send(const std::vector<const char*>& texts,
                                             const std::vector<std::size_t>& lengths) {
    for (int attempt = 0;; ++attempt) {
        if (!_context) Connect();
        Reply reply(static_cast<redisReply*>(
            redisCommandArgv(_context, int(texts.size()), const_cast<const char**>(texts.data()), lengths.data())));
        if (reply && reply->type == REDIS_REPLY_ERROR)
            throw std::runtime_error(
                fmt::format("Redis refused {}: {}", std::string_view(texts[0], lengths[0]), Text(*reply)));
        if (reply) return reply;
        const std::string problem = _context->errstr;
        redisFree(_context);
        _context = nullptr;
        if (attempt > 0) throw std::runtime_error(fmt::format("Redis at {}:{} failed: {}", _host, _port, problem));
    }
}

bool RedisConnection::GetInto(std::string_view key, std::string& into) {
    for (int attempt = 0;; ++attempt) {
        if (!_context) Connect();
        std::string problem;
        if (const std::optional<bool> found = TryGetInto(key, into, problem)) return *found;
        // An unfinished reply may still be on its way, and the next command would take it for its
        // own, so the connection is dropped.
        redisFree(_context);
        _context = nullptr;
        if (attempt > 0) throw std::runtime_error(fmt::format("Redis at {}:{} failed: {}", _host, _port, problem));
    }
}

// Gives true for a value, false for a missing key, and nothing where the connection cannot be used
// further; `into` may then be partly filled. An error reply throws instead.
std::optional<bool> RedisConnection::TryGetInto(std::string_view key, std::string& into, std::string& problem) {
    const std::array<const char*, 2> texts{"GET", key.data()};
    const std::array<std::size_t, 2> lengths{3, key.size()};
    redisAppendCommandArgv(_context, int(texts.size()), const_cast<const char**>(texts.data()), lengths.data());
    for (int sent = 0; !sent;)
        if (redisBufferWrite(_context, &sent) != REDIS_OK) {
            problem = _context->errstr;
            return std::nullopt;
        }
    ReplyReader reader(_context->fd);
    std::string line;
    if (!reader.Line(line)) {
        problem = reader.problem;
        return std::nullopt;
    }
    // An error is the whole reply, so the connection can go on.
    if (line.starts_with('-')) throw std::runtime_error(fmt::format("Redis refused GET: {}", line.substr(1)));
    std::int64_t size = 0;
    if (!line.starts_with('$') || std::from_chars(line.data() + 1, line.data() + line.size(), size).ec != std::errc() ||
        size < -1) {
        problem = fmt::format("a GET was answered with \"{}\"", line);
        return std::nullopt;
    }
    // `$-1` stands for a missing key, while `$0` is an empty value and gives true.
    if (size == -1) return false;
    into.resize(std::size_t(size));
    // The two bytes after the value have to be read too, or the next reply would begin with them.
    std::array<char, 2> end{};
    if (!reader.Exactly(into.data(), into.size()) || !reader.Exactly(end.data(), end.size())) {
        problem = reader.problem;
        return std::nullopt;
    }
    if (std::string_view(end.data(), end.size()) != "\r\n") {
        problem = "a value ended without its line's end";
        return std::nullopt;
    }
    return true;
}

// Queues all commands and then reads one reply for each, in the same order, so `replies[i]`
// answers `commands[i]`. An error reply is returned like any other, for the caller to look at. A
// broken connection throws without a retry; some of the commands may have run by then.
std::vector<RedisConnection::Reply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    if (!_context) Connect();
    for (const auto& command : commands) {
        std::vector<const char*> texts;
        std::vector<std::size_t> lengths;
        for (const std::string& argument : command) {
            texts.push_back(argument.data());
            lengths.push_back(argument.size());
        }
        redisAppendCommandArgv(_context, int(texts.size()), texts.data(), lengths.data());
    }
    std::vector<Reply> replies;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(_context, &reply) != REDIS_OK) {
            const std::string problem = _context->errstr;
            redisFree(_context);
            _context = nullptr;
            throw std::runtime_error(fmt::format("Redis at {}:{} failed: {}", _host, _port, problem));
        }
        replies.emplace_back(static_cast<redisReply*>(reply));
    }
    return replies;
}

} // namespace Services

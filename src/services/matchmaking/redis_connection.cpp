#include "services/matchmaking/redis_connection.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>

#include <charconv>
#include <stdexcept>

namespace Services {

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
        const std::string problem = _context ? _context->errstr : "no memory";
        if (_context) redisFree(_context);
        _context = nullptr;
        throw std::runtime_error(fmt::format("Redis at {}:{} does not answer: {}", _host, _port, problem));
    }
    const timeval timeout{.tv_sec = 5, .tv_usec = 0};
    redisSetTimeout(_context, timeout);
}

RedisConnection::Reply RedisConnection::Command(std::initializer_list<std::string_view> arguments) {
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    for (const std::string_view argument : arguments) {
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

#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

/// JSON that comes from a file or a peer. Copying, printing and comparing a value recurse once per level of nesting, so
/// text that nests without bound (a damaged file, a forged message) would overflow the stack; it is refused instead.
namespace Engine {

/// Far deeper than anything the programs write.
constexpr int MaxJsonDepth = 64;

/// Where the text first nests deeper than `maxDepth`, counting brackets outside strings.
std::optional<std::size_t> FindTooDeepJson(std::string_view text, int maxDepth = MaxJsonDepth);

/// Throws `nlohmann::json::parse_error` for text that is not JSON or nests too deep; or, without exceptions, gives a
/// discarded value.
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text, bool allowExceptions = true) {
    if (const auto at = FindTooDeepJson(text)) {
        if (!allowExceptions) return Json(Json::value_t::discarded);
        throw Json::parse_error::create(
            101, *at + 1, "syntax error: it nests deeper than " + std::to_string(MaxJsonDepth) + " levels", nullptr);
    }
    return Json::parse(text, nullptr, allowExceptions);
}

} // namespace Engine

#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Works the application as a user would, from scripts (docs/journeys.md) or from code.
namespace Drive {

/// A step could not be done, or an expectation does not hold.
class Failure : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The failure that is the application's own.
class LoggedError : public Failure {
public:
    using Failure::Failure;
};

/// The words of one line of a script, taken from the left. Each call throws a `Failure` if the line does not fit.
class Words {
public:
    /// Double quotes group words, a backslash in them escapes the next character, and # starts a comment.
    explicit Words(std::string_view line);

    bool Empty() const { return _next == _words.size(); }
    /// Takes the next word if it is `keyword`. A quoted word is never a keyword.
    bool Take(std::string_view keyword);
    /// Takes the next word if it is any of these.
    std::optional<std::string_view> TakeAny(std::initializer_list<std::string_view> keywords);
    /// The value that goes with the next word.
    template <class T>
    T OneOf(std::initializer_list<std::pair<std::string_view, T>> choices) {
        std::string expected;
        for (const auto& [keyword, value] : choices) {
            if (Take(keyword)) return value;
            expected.append(expected.empty() ? "expected " : " or ").append(keyword);
        }
        throw Failure(expected);
    }
    bool NextIs(std::string_view keyword) const;
    void Require(std::string_view keyword);
    /// `what` says what is missing, if it is.
    std::string Text(std::string_view what);
    float Number();
    /// A whole number from 0, exactly as written: a seed too large for `Number` keeps its last digits.
    std::uint32_t Whole();
    Engine::Vec2 Vector2();
    Engine::Vec3 Vector3();
    /// The number after `keyword`, if that comes next.
    float NumberAfter(std::string_view keyword, float otherwise) { return Take(keyword) ? Number() : otherwise; }
    void End() const;

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };
    std::vector<Word> _words;
    std::size_t _next = 0;
};

} // namespace Drive

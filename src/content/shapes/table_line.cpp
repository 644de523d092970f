/*
 * Breaks the text of a table into logical lines, and each line into words and options. SplitLines
 * strips comments and joins continued lines, remembering where each began; TableLine then splits
 * the text at spaces outside quotation marks. Its readers remove what they take, so that Finish,
 * called last, finds only what nobody understood. Errors go through Fail, which puts the line's
 * place in front.
 */
#include "content/shapes/table_line.h"

#include "engine/text/numbers.h"

#include <utility>

namespace Content {

TableError::TableError(std::string_view where, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", where, problem)) {}

std::string_view Trimmed(std::string_view text) {
    // The carriage return is trimmed too, so files with Windows line endings read alike. The
    // result is a view into `text`, whose start SplitLines compares with the line's.
    const auto first = text.find_first_not_of(" \t\r");
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<SourceLine> SplitLines(std::string_view text, std::string_view fileName) {
    std::vector<SourceLine> lines;
    std::istringstream stream{std::string(text)};
    bool continues = false;
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        // The comment goes before the trimming, so the spaces in front of it go too. A `#` inside
        // quotation marks also starts a comment.
        const std::string_view words = Trimmed(std::string_view(line).substr(0, line.find('#')));
        // Only the first of several joined lines sets the place and the indentation.
        if (!continues && !words.empty())
            lines.push_back({.where = fmt::format("{}:{}", fileName, number), .indented = words.data() != line.data()});
        // The backslash is cut off and a space put in its place, so words on either side stay
        // apart. A blank or comment-only line after it ends the continuation.
        continues = words.ends_with('\\');
        if (!words.empty()) lines.back().text += words.substr(0, words.size() - continues);
        if (continues) lines.back().text += ' ';
    }
    return lines;
}

TableLine::TableLine(std::string_view text, std::string where) : _where(std::move(where)) {
    std::string word;
    bool quoted = false;
    // The added space flushes the last word. `bone "left hand" size=3` gives the words `bone` and
    // `left hand`, and the option `size` with the value `3`.
    for (const char c : std::string(text) + ' ') {
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted || (c != ' ' && c != '\t')) {
            word += c;
        } else if (const auto equals = word.find('='); equals != std::string::npos) {
            // Split at the first equals sign, so a value may contain others.
            const std::string key = word.substr(0, equals);
            if (!_options.emplace(key, word.substr(equals + 1)).second) Fail(fmt::format("'{}' is given twice", key));
            word.clear();
        } else if (!word.empty()) {
            _words.push_back(std::exchange(word, {}));
        }
    }
    if (quoted) Fail("a quotation is not closed");
}

// Never returns, and callers such as Number rely on that when they dereference a value straight
// after the check.
void TableLine::Fail(std::string_view problem) const {
    throw TableError(_where, problem);
}

void TableLine::Finish() const {
    if (!_words.empty()) Fail(fmt::format("unexpected '{}'", _words.front()));
    if (!_options.empty()) Fail(fmt::format("unknown option '{}'", _options.begin()->first));
}

// Takes whatever stands first, flags included, so a flag that may precede the words must be taken
// before them.
std::string TableLine::Word(std::string_view what) {
    if (_words.empty()) Fail(fmt::format("{} is missing", what));
    std::string word = std::move(_words.front());
    _words.erase(_words.begin());
    return word;
}

bool TableLine::Flag(std::string_view word) {
    // Removes every occurrence, so a repeated flag counts once.
    return std::erase(_words, word) > 0;
}

std::optional<std::string> TableLine::Option(std::string_view key) {
    const auto found = _options.find(key);
    if (found == _options.end()) return std::nullopt;
    // Extracting the node removes the option, so a second request finds nothing and Finish does
    // not report it.
    return std::move(_options.extract(found).mapped());
}

Attributes TableLine::TakeOptions() {
    return std::exchange(_options, {});
}

std::optional<float> TableLine::NumberOption(std::string_view key) {
    const auto text = Option(key);
    return text ? std::optional(Number(*text)) : std::nullopt;
}

std::optional<Vec3> TableLine::VectorOption(std::string_view key) {
    const auto text = Option(key);
    return text ? std::optional(Vector(*text)) : std::nullopt;
}

std::optional<Color> TableLine::ColourOption(std::string_view key) {
    const auto text = Option(key);
    return text ? std::optional(Colour(*text)) : std::nullopt;
}

std::vector<float> TableLine::Numbers(std::string_view text) const {
    std::vector<float> numbers;
    // With `<=`, the empty piece after a trailing comma still goes to Number instead of being
    // dropped.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        numbers.push_back(Number(text.substr(start, end - start)));
        start = end + 1;
    }
    return numbers;
}

float TableLine::Number(std::string_view text) const {
    const auto number = Engine::ParseNumber<float>(text);
    if (!number || !std::isfinite(*number)) Fail(fmt::format("'{}' is not a number", text));
    return *number;
}

Vec3 TableLine::Vector(std::string_view text) const {
    const std::vector<float> numbers = Numbers(text);
    if (numbers.size() != 3) Fail(fmt::format("'{}' should be x,y,z", text));
    return {numbers[0], numbers[1], numbers[2]};
}

Vec3 TableLine::Size(std::string_view text) const {
    const Vec3 size = text.find(',') == std::string_view::npos ? Vec3(Number(text)) : Vector(text);
    if (std::min({size.x, size.y, size.z}) <= 0) Fail(fmt::format("the size '{}' is not positive", text));
    return size;
}

Color TableLine::Colour(std::string_view text) const {
    // The length is checked first, because a shorter text such as `ff80` is also a valid
    // hexadecimal number.
    const auto rgb = text.size() == 6 ? Engine::ParseNumber<std::uint32_t>(text, 16) : std::nullopt;
    if (!rgb) Fail(fmt::format("'{}' should be a colour, rrggbb", text));
    return Color::Hex(*rgb);
}

} // namespace Content

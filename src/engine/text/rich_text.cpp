/*
 * Turns marked-up text into a flat list of characters that each carry the style in force where
 * they stood. ParseRichText cuts the text at its brackets and hands the Parser plain stretches and
 * tag candidates in turn; what the Parser refuses as a tag goes back in as ordinary text, so
 * malformed markup stays visible. Open sizes and colours are stacks and bold is a depth, which
 * lets closing tags restore the state around them. Take empties the Parser, so it comes last.
 */
#include "engine/text/rich_text.h"

#include "engine/text/numbers.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <map>

namespace Engine {
namespace {

constexpr char32_t ObjectCharacter = 0xFFFC;
constexpr float LargestSize = 10000;

/// The icons of the controller buttons, by sprite number.
// clang-format off
constexpr std::string_view ButtonIcons[] = {
    "select_all", "play_arrow", "open_with", "select_all", "play_arrow", "touch_app", "radio_button_unchecked", "close",
    "crop_square", "change_history", "looks_one", "looks_one", "looks_two", "looks_two", "home", "select_all",
    "play_arrow", "menu", "gamepad", "gamepad", "control_camera", "control_camera"};
// clang-format on

std::optional<Color> ParseColor(std::string_view text) {
    static const std::map<std::string_view, Color> named = {
        {"white", Colors::White}, {"black", Colors::Black}, {"grey", Colors::Grey}, {"red", Colors::Red},
        {"green", Colors::Green}, {"blue", Colors::Blue},   {"cyan", Colors::Cyan}, {"yellow", Colors::Yellow}};
    if (const auto found = named.find(text); found != named.end()) return found->second;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    const auto digits = ParseNumber<std::uint32_t>(text.substr(1), 16);
    if (!digits) return std::nullopt;
    // With nine characters the last two digits are the alpha: #ff800080 gives the colour 0xff8000
    // and the alpha 128 / 255, about 0.5.
    return text.size() == 7 ? Color::Hex(*digits) : Color::Hex(*digits >> 8, float(*digits & 255) / 255);
}

std::optional<Glyph> ParseSprite(std::string_view text) {
    const auto number = ParseNumber<std::size_t>(text);
    // Text that is no number, and also a negative one, is looked up as an icon's name; a number
    // past the table shows help_outline.
    if (!number) return Font::Icons().Ligature(text);
    return Icon(*number < std::size(ButtonIcons) ? ButtonIcons[*number] : "help_outline");
}

class Parser {
public:
    Parser(float size, bool bold) : _sizes{size}, _boldDepth(bold) {}

    void AddText(std::string_view text) {
        for (char32_t character : Utf8::Decode(text))
            if (character != '\r') Add(character);
    }

    /// Takes what stands between the brackets. False if that is no tag.
    bool AddTag(std::string_view tag) {
        if (const auto equals = tag.find('='); equals != tag.npos)
            return Open(tag.substr(0, equals), tag.substr(equals + 1));
        if (tag == "b") {
            ++_boldDepth;
        } else if (tag == "/b") {
            // The floor keeps a stray closing tag from cancelling a later opening one. Text that
            // starts out bold has depth 1, so a single closing tag makes it regular.
            _boldDepth = std::max(_boldDepth - 1, 0);
        } else if (tag == "/size") {
            // The bottom entry is the base size and stays, since Add reads the back and
            // percentages read the front.
            if (_sizes.size() > 1) _sizes.pop_back();
        } else if (tag == "/color") {
            if (_colors.size() > 1) _colors.pop_back();
        } else if (tag == "br") {
            Add('\n');
        } else {
            return false;
        }
        return true;
    }

    std::vector<StyledCharacter> Take() { return std::move(_characters); }

private:
    bool Open(std::string_view name, std::string_view value) {
        if (name == "size") {
            const bool relative = value.ends_with('%');
            const auto size = ParseNumber<float>(value.substr(0, value.size() - relative));
            // In this negated form the test also refuses nan, which from_chars can parse.
            if (!size || !(*size > 0 && *size < LargestSize)) return false;
            // A percentage refers to the base size, not the enclosing one: 120% in a text of size
            // 24 is 28.8, even inside a tag of size 40.
            _sizes.push_back(relative ? _sizes.front() * *size / 100 : *size);
        } else if (const auto color = name == "color" ? ParseColor(value) : std::nullopt) {
            _colors.push_back(color);
        } else if (const auto icon = name == "sprite" ? ParseSprite(value) : std::nullopt) {
            Add(ObjectCharacter, *icon);
        } else {
            return false;
        }
        return true;
    }

    void Add(char32_t character, Glyph icon = {}) {
        _characters.push_back({character, _boldDepth > 0, _sizes.back(), _colors.back(), icon});
    }

    std::vector<StyledCharacter> _characters;
    std::vector<float> _sizes;
    std::vector<std::optional<Color>> _colors{std::nullopt};
    int _boldDepth;
};

} // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, float size, bool bold) {
    Parser parser(size, bold);
    for (auto close = text.find('>'); close != text.npos; close = text.find('>')) {
        // Searching backwards pairs a close with the nearest open, so an earlier lone one stays
        // text. With no open, rfind gives npos and min turns that into close: "1 > 0" adds "1 "
        // and then ">" alone.
        const auto open = std::min(text.rfind('<', close), close);
        parser.AddText(text.substr(0, open));
        if (open == close || !parser.AddTag(text.substr(open + 1, close - open - 1)))
            parser.AddText(text.substr(open, close - open + 1));
        text.remove_prefix(close + 1);
    }
    parser.AddText(text);
    return parser.Take();
}

std::vector<StyledCharacter> ParsePlainText(std::string_view text, float size, bool bold) {
    Parser parser(size, bold);
    parser.AddText(text);
    return parser.Take();
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const StyledCharacter& styled : ParseRichText(text, 1, false))
        if (!styled.icon) plain += Utf8::Encode(styled.character);
    return plain;
}

} // namespace Engine

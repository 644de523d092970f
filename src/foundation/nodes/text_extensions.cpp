/*
 * Searches text without regard to case and replaces pairs of strings.
 */
#include "foundation/nodes/text_extensions.h"

#include "engine/text/unicode.h"

namespace Extensions {

bool ContainsIgnoringCase(std::string_view source, std::string_view value) {
    return Engine::Unicode::ToLower(source).find(Engine::Unicode::ToLower(value)) != std::string::npos;
}

std::string ReplaceAll(std::string text, const std::vector<std::pair<std::string_view, std::string_view>>& pairs) {
    for (const auto& [from, to] : pairs) {
        // An empty string is found at every position, so the loop below would not end.
        if (from.empty()) continue;
        // Resumes behind the inserted text, so replacing "a" by "aa" ends.
        for (auto at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace Extensions

#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Latin names put together as anatomists do, for the structures that no list of terms names: "Lateral branch of
/// superior cerebellar artery" is the lateral branch, "Ramus lateralis", of the artery, in the genitive.
namespace Content::Latin {

/// "Arteria cerebri media" gives "arteriae cerebri mediae": the head and the adjectives that agree with it change,
/// and the genitives that follow it do not.
std::string Genitive(std::string_view nominative);
/// "Arteria digitalis" gives "Arteriae digitales".
std::string Plural(std::string_view nominative);

/// The Latin of an English name in lower case and without a side, or nothing. `find` gives the Latin of a shorter
/// name, sides and all, if any list has it or it can be put together.
std::string Compose(std::string_view english, const std::function<std::string(std::string_view)>& find);

} // namespace Content::Latin

#pragma once

#include "content/names/term.h"

#include <optional>
#include <string>
#include <string_view>

/// Taking "left" and "right" out of an English name, and putting them into its translations.
namespace Content {

enum class NamedSide { Left, Right };

struct SidedName {
    NamedSide side;
    /// The name without the side, in lower case.
    std::string bare;
    /// The side is that of the whole, as in "Head of left femur".
    bool ofWhole;
};

/// Nothing for a name without a side, or with two ("Left branch of right hepatic artery").
std::optional<SidedName> SplitSide(std::string_view english);

/// The wording with the side in its place and form. A Latin or Spanish gender that is not given is read from the noun;
/// where none can be told, the side is abbreviated.
std::string WithSide(const Wording& wording, TermLanguage language, const SidedName& name);

} // namespace Content

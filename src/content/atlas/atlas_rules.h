#pragma once

#include "content/model/body_model.h"
#include "engine/core/files.h"

#include <functional>
#include <map>

namespace Content {

/// Says which system, colour and place each of the atlas's structures gets, mostly by the data's own trees.
/// assets/body/atlas/rules.txt holds the rules and explains them.
class AtlasRules {
public:
    /// Throws `Engine::FileError`, naming the line, for a rule that cannot be understood.
    explicit AtlasRules(const Engine::Path& file);

    /// Applies every rule that matches, in order. `twin` is the built-in structure of the same name, or null.
    void Classify(Structure& structure, const Structure* twin) const;
    /// The built-in structures for which the atlas has something better under another name, and for which sex it has.
    std::map<std::string, Sex> Superseded(const BodyModel& atlas, const BodyModel& builtin) const;

private:
    using Effect = std::function<void(Structure&, const Structure* twin)>;
    struct Rule {
        std::vector<Effect> effects;
        std::vector<std::string> patterns;
        std::vector<std::string> supersedes;
    };

    static Rule ReadHeading(const std::string& line);
    static Effect ReadEffect(const std::string& key, const std::string& value);

    std::vector<Rule> _rules;
};

} // namespace Content

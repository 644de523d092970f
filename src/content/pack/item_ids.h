#pragma once

#include "content/model/body_model.h"

#include <unordered_set>

namespace Content {

/// Numbers the rows of the item tables. Saves and peers name structures by these ids, so each is a hash of the
/// structure's string id and does not depend on what else the pack holds, short of a clash. The pack build owns one.
class ItemIds {
public:
    /// Numbers the structures that have no number yet; in a clash the earlier call wins. Every build begins with the
    /// built-in body, which is how its structures keep their ids in the atlas pack.
    void Reserve(const BodyModel& body);

    /// The id of the structure's row for one of its systems.
    std::int32_t Of(const Structure& structure, SystemType system, Database::DatabaseVariant variant) const;

private:
    std::unordered_map<std::string, std::int32_t> _offsets;
    std::unordered_set<std::int32_t> _taken;
};

} // namespace Content

/*
 * Tests one row of an item table against the rules for its own fields, for the rows that share its
 * StringId, and for its place in the tree. The three checks run one after another on a short-lived
 * `Rules` object and add a sentence to its list for each rule that fails. A failed rule does not
 * stop the rest, so one call reports several faults of a row. An empty list means that the row
 * passed.
 */
#include "content/check/item_rules.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/pack_rules.h"
#include "content/model/body_model.h"

#include <algorithm>

namespace Content {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;
using Database::AnatomyItem;

// Says which item types may stand directly under which. A Composite may hold further Composites,
// while a SubPart or Hole holds nothing and falls to the default.
bool MayHold(ItemType parent, ItemType child) {
    switch (parent) {
    case ItemType::Composite: return child != ItemType::SubPart && child != ItemType::Hole;
    case ItemType::Leaf: return child == ItemType::Hole;
    case ItemType::DetailPart: return child == ItemType::Leaf || child == ItemType::SubpartParent;
    case ItemType::SubpartParent: return child == ItemType::SubPart || child == ItemType::Hole;
    default: return false;
    }
}

// Holds references to the row and its tables, so it must not outlive the call that makes it.
struct Rules {
    const AnatomyItem& item;
    const Database::IAnatomyDatabaseData& data;
    std::vector<std::string> broken;

    // The rule's text is built by the caller even when the rule holds; only a broken one is kept.
    void Require(bool holds, std::string rule) {
        if (!holds) broken.push_back(std::move(rule));
    }

    void CheckFields(Database::DatabaseVariant variant) {
        const auto systems = Helpers::GetSystemTypes(Helpers::GetDatabaseType(variant));
        Require(Helpers::GetDatabaseVariantFromItemId(item.Id) == variant,
                "its id must lie in the block of " + ToString(variant));
        Require(!item.StringId.empty() && StringIdOf(item.StringId) == item.StringId,
                "a StringId may have only a-z and 0-9");
        // For example, an item "rib" breaks this rule as soon as some row has the StringId
        // "ribdesc".
        Require(!data.GetAnatomyItemsByStringId().contains(item.StringId + "desc"),
                "the key of its description is another item's StringId");
        Require(std::ranges::count(systems, item.SystemType) > 0, "its system does not belong in " + ToString(variant));
        // Comparing the two booleans tests both directions: a microanatomy row with a location
        // fails, and so does any other row without one.
        Require(Helpers::IsMicroanatomySystem(item.SystemType) == (item.LocationType == LocationType::None),
                "microanatomy, and nothing else, has the location None");
        Require(Database::PackRules::IsSoundLevel(item.StructureLevel), std::string(Database::PackRules::LevelRule));
        Require(item.SystemType != SystemType::Skeletal || item.StructureLevel <= 1, "the skeleton stays at level 1");
        Require(item.Transparency >= 0 && item.Transparency <= 1, "transparency lies between 0 and 1");
    }

    void CheckSharing() {
        const auto& rows = data.GetAnatomyItemsByStringId().at(item.StringId);
        // The first row sets the pattern for the rows after it and is not compared with itself. It
        // is recognised by address, so `item` must be the table's own row and not a copy.
        const AnatomyItem& first = *rows[0];
        if (&first == &item) return;
        const auto hasLevels = [this](const AnatomyItem& row) {
            return Helpers::IsLevelable(data.GetAnatomySystems().at(row.SystemType));
        };
        // The count includes this row, so 1 means that no other row has its system. With rows of
        // systems A, B, A, the third is reported; the first has already returned above.
        Require(std::ranges::count(rows, item.SystemType, &AnatomyItem::SystemType) == 1,
                "a StringId has one row for each system");
        Require(item.LocationType == first.LocationType && item.ItemType == first.ItemType,
                "rows that share a StringId share their location and type");
        // Only later rows get this far, so a skeletal row here is by definition not the first.
        Require(item.SystemType != SystemType::Skeletal, "the skeletal row must come first");
        Require(hasLevels(item) == hasLevels(first), "a system with levels shares no mesh with one without");
    }

    void CheckTree() {
        // Holes do not count as pieces: a DetailPart with one Leaf and one Hole has one piece and
        // fails, while one with two Leaves passes.
        const auto pieces =
            std::ranges::count_if(item.Children, [](const auto* child) { return child->ItemType != ItemType::Hole; });
        Require(item.ItemType != ItemType::DetailPart || pieces >= 2, "a DetailPart has two or more children");
        Require(item.ItemType != ItemType::SubpartParent || pieces >= 1, "a SubpartParent has SubPart children");
        if (item.ItemType == ItemType::Composite) {
            const auto hasMeshHere = [this](const auto* other) {
                return other->ItemType != ItemType::Composite && other->LocationType == item.LocationType;
            };
            Require(std::ranges::any_of(item.SystemGroup->AnatomyItems, hasMeshHere),
                    "a Composite stands at a location that has meshes");
        }
        const AnatomyItem* parent = item.Parent;
        // A row without a parent ends here, because the rules below read the parent.
        if (!parent) {
            Require(item.ItemType != ItemType::SubPart && item.ItemType != ItemType::Hole,
                    "a SubPart or Hole needs a parent");
            return;
        }
        Require(MayHold(parent->ItemType, item.ItemType),
                "a " + ToString(parent->ItemType) + " cannot hold a " + ToString(item.ItemType));
        // A Composite does not bind its children to its own level, group or location; the last two
        // rules are for parents that have a mesh.
        if (parent->ItemType == ItemType::Composite) return;
        Require(item.StructureLevel == parent->StructureLevel, "a child takes its parent's level");
        Require(item.SystemGroup == parent->SystemGroup && item.LocationType == parent->LocationType,
                "a child lies in its parent's model part");
    }
};

} // namespace

std::vector<std::string> BrokenItemRules(const AnatomyItem& item, const Database::IAnatomyDatabaseData& data,
                                         Database::DatabaseVariant variant) {
    Rules rules{item, data};
    rules.CheckFields(variant);
    rules.CheckSharing();
    rules.CheckTree();
    // A member is not moved implicitly on return, so without the move the list would be copied.
    return std::move(rules.broken);
}

} // namespace Content

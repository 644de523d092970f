/*
 * Walks through one content pack and gathers broken rules as lines of text, along with counts of
 * items, meshes and triangles. CheckPack opens the pack and runs a PackCheck, whose steps share
 * state and so depend on their order. The texts supply the keys that items and animations are
 * looked up in, and the item tables supply the male bones that the subparts are then held against.
 * A table that cannot be read is reported once, and the later steps take care not to blame the
 * rows that refer to it.
 */
#include "content/check/pack_check.h"

#include "anatomy_data/database/anatomy_database_data.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/content_pack.h"
#include "anatomy_data/pack/pack_rules.h"
#include "content/check/item_rules.h"
#include "content/check/model_rules.h"
#include "engine/assets/png.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Content {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;
namespace PackKeys = Database::PackKeys;
using Database::DatabaseVariant;
using Database::EducationLevel;
using Database::TableError;

class PackCheck {
public:
    PackCheck(const Database::ContentPack& pack, CheckReport& report) : _pack(pack), _report(report), _models(pack) {}

    // Run once per object: a second call would find its own keys in _textKeys and report each as
    // used twice.
    void Run() {
        for (const auto level : {EducationLevel::University, EducationLevel::HighSchool})
            Attempt([&] { CheckTexts(level); });
        Attempt([&] {
            // GetSubparts is called here only to see whether it throws, and the flag turns true
            // only when both calls return. Rows that the first call loaded stay in place if the
            // second throws, so CheckSubparts can still go through them.
            _subparts = _pack.ReadSubparts();
            _subparts.GetSubparts();
            _subpartsAreSound = true;
        });
        for (const auto& entry : Helpers::DatabaseVariants)
            if (entry.variant != DatabaseVariant::None)
                Attempt([&] { CheckVariant(entry.variant, entry.educationLevel); });
        // This must follow the variants. Run earlier, it would take their item tables for
        // unreadable and let a subpart without a bone pass.
        CheckSubparts();
        Attempt([&] { CheckAnimations(); });
    }

private:
    /// Whatever cannot even be read is one problem, and the other checks go on.
    template <class Check>
    void Attempt(Check check) {
        // Only std::runtime_error and its subclasses become problems here; other exceptions leave
        // Run. Problems reported before the throw are kept.
        try {
            check();
        } catch (const std::runtime_error& error) {
            _report.problems.push_back(error.what());
        }
    }

    void Report(const std::string& source, std::size_t index, std::string_view problem) {
        // The TableError is built for its message and not thrown, so one row can break several
        // rules and the loop goes on.
        _report.problems.push_back(TableError(source, index, problem).what());
    }

    void CheckTexts(EducationLevel level) {
        const std::string source = _pack.File(PackKeys::Texts(level));
        const auto rows = _pack.ReadTexts(level);
        // The level gets its entry only after ReadTexts has returned. If that throws, the level
        // stays absent, and HasText then answers true for every key instead of reporting each item
        // as nameless.
        auto& keys = _textKeys[level];
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const auto& row = rows[index];
            // The parameter is unsigned because std::isupper is undefined for negative values,
            // which the bytes of accented letters can be as plain char.
            const auto isForbidden = [](unsigned char c) {
                return std::isupper(c) || std::string_view("_.,/' ").find(c) != std::string_view::npos;
            };
            if (row.id.empty() || std::ranges::any_of(row.id, isForbidden))
                Report(source, index, "an id must be in lower case, without _ . , / ' or spaces");
            if (!keys.insert(row.id).second) Report(source, index, fmt::format("the key \"{}\" is used twice", row.id));
            if (row.eng.empty()) Report(source, index, "a text must exist in English");
            // At this point keys holds the ids up to and including this row. With "femur" above
            // it, "femurdesc" counts as a description and needs all four other languages; without
            // it, the row is passed over.
            CheckDescription(source, index, row, keys);
        }
        // Testing for no rows first keeps rows[0] valid. English is left out because the loop has
        // already asked it of each row.
        if (rows.empty() || rows[0].sk.empty() || rows[0].cz.empty() || rows[0].de.empty() || rows[0].es.empty())
            Report(source, 0, "the first row must fill all five languages");
    }

    /// A structure's or an animation's description, which follows its name, is read in every language.
    void CheckDescription(const std::string& source, std::size_t index, const Database::TextRow& row,
                          const std::set<std::string>& keys) {
        constexpr std::string_view Suffix = "desc";
        if (!row.id.ends_with(Suffix) || !keys.contains(row.id.substr(0, row.id.size() - Suffix.size()))) return;
        std::vector<std::string_view> missing;
        for (const auto& [text, language] : {std::pair{&row.sk, "Slovak"}, std::pair{&row.cz, "Czech"},
                                             std::pair{&row.de, "German"}, std::pair{&row.es, "Spanish"}})
            if (text->empty()) missing.push_back(language);
        if (!missing.empty())
            Report(source, index, fmt::format("{}: the description lacks {}", row.id, fmt::join(missing, ", ")));
    }

    /// A table of texts that could not be read has been reported already.
    bool HasText(EducationLevel level, const std::string& key) const {
        return !_textKeys.contains(level) || _textKeys.at(level).contains(key);
    }

    void CheckVariant(DatabaseVariant variant, EducationLevel level) {
        const auto table = _pack.ReadItems(variant);
        const Database::AnatomyDatabaseData data(table.GetAllItems(), std::int32_t(variant));
        // Reached only if the table was read and the database built from it. CheckSubparts relies
        // on this to tell a missing bone from an unreadable table.
        _readVariants.insert(variant);
        std::size_t index = 0;
        for (const auto& [id, item] : data.GetAnatomyItems()) {
            for (const std::string& rule : BrokenItemRules(item, data, variant))
                Report(table.Source(), index, fmt::format("{}: {}", item.StringId, rule));
            if (!HasText(level, item.StringId))
                Report(table.Source(), index, item.StringId + ": it has no name among the texts");
            if (item.SystemType == SystemType::Skeletal &&
                Helpers::GetDatabaseType(variant) == Database::DatabaseType::Male)
                _maleBones.insert(id);
            ++_report.counts[variant][item.SystemType].items;
            ++index;
        }
        // The torso is looked at only when MissingBody has nothing to report, and only if there is
        // a first group to look at.
        const auto skeleton = data.GetSystemGroupsForSystem(SystemType::Skeletal);
        if (const auto missing = Database::PackRules::MissingBody(data, variant))
            _report.problems.push_back(table.Source() + ": " + *missing);
        else if (!skeleton.empty() && !Helpers::HasLocation(*skeleton[0], LocationType::Torso))
            _report.problems.push_back(table.Source() + ": the skeleton's first group must have a torso");
        // Unsound subparts have been reported by Run, so the models are then checked against an
        // empty table and GetSubparts is not called again.
        static const Database::SubpartsByItemId none;
        _models.CheckVariant(data, _subpartsAreSound ? _subparts.GetSubparts() : none, _report.problems,
                             _report.counts[variant]);
    }

    void CheckSubparts() {
        std::set<std::int32_t> ids;
        for (std::size_t index = 0; index < _subparts.Rows().size(); ++index) {
            const auto& row = _subparts.Rows()[index];
            const auto require = [&](bool holds, std::string_view rule) {
                if (!holds) Report(_subparts.Source(), index, rule);
            };
            // A subpart names only an item id, from which its variant follows. If the pack has
            // that variant's table but it could not be read, nobody knows whether the bone exists,
            // and the subpart is given the benefit of the doubt. If the pack has no such table,
            // the bone is plainly missing and is reported.
            const auto variant = Helpers::GetDatabaseVariantFromItemId(row.AnatomyItemId);
            const bool isUnreadable = _pack.Find(PackKeys::Items(variant)) && !_readVariants.contains(variant);
            require(ids.insert(row.Id).second, "its id is used twice");
            require(isUnreadable || _maleBones.contains(row.AnatomyItemId),
                    "a subpart must belong to an item of the male skeleton");
            require(row.ColorId != Helpers::NoSubpart && row.SubpartType != SubpartType::None,
                    "a subpart needs a layer and a colour id below 255");
            require(!row.EnglishName.empty(), "a subpart needs a name");
        }
    }

    void CheckAnimations() {
        const auto table = _pack.ReadAnimations();
        bool hasPreloaded = false;
        std::size_t index = 0;
        for (const auto& [id, animation] : table.GetAllItems()) {
            const std::string& name = animation.StringId;
            hasPreloaded |= name == "forearmsupination";
            for (const auto level : {EducationLevel::University, EducationLevel::HighSchool})
                if (!HasText(level, name) || !HasText(level, name + "desc"))
                    Report(table.Source(), index,
                           fmt::format("{}: it lacks a name or description for {}", name, ToString(level)));
            // Icon and model each get their own Attempt, so a runtime_error from one still leaves
            // the other to be checked.
            Attempt([&] { Engine::ReadPng(_pack.File(PackKeys::AnimationIcon(name))); });
            Attempt([&] {
                const Engine::Path file = _pack.File(PackKeys::AnimationModel(name));
                if (ModelFile::Read(file).clipCount != 1) throw Engine::FileError(file, "must have exactly one clip");
            });
            ++index;
        }
        // An empty table ends up here too, but an unreadable one does not, since ReadAnimations
        // has then already thrown.
        if (!hasPreloaded) _report.problems.push_back(table.Source() + ": forearmsupination must exist");
    }

    const Database::ContentPack& _pack;
    CheckReport& _report;
    ModelRules _models;
    Database::SerializableSubpartDatabase _subparts;
    bool _subpartsAreSound = false;
    std::map<EducationLevel, std::set<std::string>> _textKeys;
    std::set<DatabaseVariant> _readVariants;
    // Ids of the skeletal items in the male variants that could be read.
    std::set<std::int32_t> _maleBones;
};

} // namespace

CheckReport CheckPack(const Engine::Path& folder) {
    CheckReport report;
    // The report lives outside the try block, so whatever was found before a FileError is still
    // returned with it.
    try {
        const Database::ContentPack pack(folder);
        PackCheck(pack, report).Run();
    } catch (const Engine::FileError& error) {
        report.problems.push_back(error.what());
    }
    // Variants share files, and so find the same faults in them.
    report.problems = Helpers::DistinctBy(report.problems, std::identity());
    return report;
}

std::string CheckReport::CountsAsText() const {
    const auto line = [](std::string_view name, const Counts& counts) {
        // Two spaces and 18 columns for the name match the 20 of the heading below, which keeps
        // the numbers under their titles.
        return fmt::format("  {:<18}{:>7}{:>8}{:>11}{:>11}\n", name, counts.items, counts.meshes, counts.triangles,
                           counts.coarseTriangles);
    };
    std::string text;
    for (const auto& [variant, systems] : counts) {
        text += fmt::format("{:<20}{:>7}{:>8}{:>11}{:>11}\n", ToString(variant), "items", "meshes", "triangles",
                            "coarsest");
        Counts total;
        for (const auto& [system, own] : systems) {
            text += line(ToString(system), own);
            total = {total.items + own.items, total.meshes + own.meshes, total.triangles + own.triangles,
                     total.coarseTriangles + own.coarseTriangles};
        }
        text += line("all", total);
    }
    return text;
}

} // namespace Content

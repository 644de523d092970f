/*
 * Reads the shipped body tables folder by folder, and checks that the listed systems are well
 * filled and that each structure has a Latin name.
 */
#include "content/names/terminology.h"
#include "content/shapes/body_table.h"
#include "content/tissue/tissue_keywords.h"

namespace Content {
namespace {

TEST(TissueTables, CoverTheirSystemsAndHaveLatinNames) {
    const Engine::Path folder = Engine::Folders::Assets() / "body";
    const Terminology terminology(folder / "terms");
    const std::map<std::string, std::vector<std::string>> systemsByFolder{
        {"tissue",
         {"Muscular", "Nervous", "Arteries", "Veins", "Respiratory", "Digestive", "Reproductive", "Lymphatic",
          "Integumentary", "Endocrine", "Brain", "Sensoric"}},
        {"micro",
         {"Eye", "Ear", "SkinDetail", "Tooth", "BloodVessels", "BoneCrossSection", "LymphNode", "PherinealNerve",
          "SkeletalMuscle"}}};
    for (const auto& [name, systems] : systemsByFolder) {
        // A new table for each folder keeps the counts apart, and the keywords are added before
        // the folder is read because its lines use them.
        BodyTable table;
        AddTissueKeywords(table);
        table.ReadFolder(folder / name);
        std::map<std::string, int> counts;
        for (const TableEntry& entry : table.Structures()) {
            ++counts[entry.Attribute("system")];
            EXPECT_NE(terminology.Find(entry.name).latin, "") << entry.name;
        }
        // A system that no entry names is counted as 0 here and fails. A system missing from the
        // list above goes unnoticed.
        for (const std::string& system : systems) EXPECT_GE(counts[system], 8) << system;
    }
}

} // namespace
} // namespace Content

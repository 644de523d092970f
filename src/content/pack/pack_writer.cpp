/*
 * Writes a pack folder: the tables, the models, the animations and, last, the manifest. Going
 * through the variants writes their item tables and also collects what later steps need: the
 * planned models, the subparts and the structures to name at each level. Models and animations are
 * then written in parallel from what has been collected. Each file except the manifest itself is
 * entered in the manifest under a key, with its path relative to the folder.
 */
#include "content/pack/pack_writer.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/pack_tables.h"
#include "content/pack/animation_model.h"
#include "content/pack/item_ids.h"
#include "content/pack/variant_layout.h"
#include "content/pipeline/progress.h"
#include "content/surfaces/body_surfaces.h"
#include "content/surfaces/subpart_palette.h"
#include "engine/assets/png.h"
#include "engine/core/workers.h"

#include <fmt/format.h>

#include <algorithm>

namespace Content {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;
namespace PackKeys = Database::PackKeys;
using Database::DatabaseVariant;
using Database::EducationLevel;

/// A subpart's id is its item's id times this, plus its colour id.
constexpr std::int32_t SubpartIdsPerItem = 1000;

// Holds references to the body, the ids, the folder and the progress, so it must not outlive them;
// WritePack uses it as a temporary.
class PackWriter {
public:
    PackWriter(const BodyModel& body, const ItemIds& ids, Database::PackManifest manifest, const Engine::Path& folder,
               Progress& progress)
        : _body(body),
          _ids(ids),
          _manifest(std::move(manifest)),
          _folder(folder),
          _progress(progress),
          _palette(body),
          _surfaces(body, _palette, progress) {}

    // The order matters: AddVariant collects what the later steps write, and the manifest must
    // wait until they have all added their files to it.
    void Write() {
        for (const auto& entry : Helpers::DatabaseVariants)
            if (entry.variant != DatabaseVariant::None) AddVariant(entry.variant);
        WriteTable(PackKeys::Subparts, "tables/subparts.tsv",
                   ToTable(Database::SerializableSubpartDatabase(_subparts)));
        WriteTexts(EducationLevel::University);
        WriteTexts(EducationLevel::HighSchool);
        WriteModels();
        WriteAnimations();
        Engine::ReplaceFile(_folder / Database::PackManifest::FileName, _manifest.ToJson());
    }

private:
    // A model that is written once, however many spawnable ids lead to it.
    struct PlannedModel {
        std::string file;
        VariantLayout::Part part;
    };

    void WriteTable(const std::string& key, const std::string& file, const Database::TextTable& table) {
        _manifest.files[key] = file;
        Engine::ReplaceFile(_folder / file, table.ToText());
    }

    void AddVariant(DatabaseVariant variant) {
        const VariantLayout layout(_body, _surfaces, _ids, variant);
        WriteTable(PackKeys::Items(variant), fmt::format("tables/{}.tsv", ToString(variant)), ToTable(layout.items));
        for (const auto& [id, part] : layout.parts) _manifest.files[id] = PlanModel(id, part);

        const auto type = Helpers::GetDatabaseType(variant);
        // A variant that is not the University one of its type has its structures named in the
        // HighSchool texts.
        const bool isUniversity = variant == Helpers::GetDatabaseVariant(EducationLevel::University, type);
        for (const Structure* structure : layout.structures) {
            // Keyed by string id, so a structure that several variants of a level hold gets its
            // texts only once.
            _named[isUniversity ? EducationLevel::University : EducationLevel::HighSchool]
                  [StringIdOf(structure->name)] = structure;
            // Only the Male variants add subparts. A bone that is in the variants of both
            // education levels adds its subparts for each, under the item id of that variant.
            if (type == Database::DatabaseType::Male && structure->systems[0] == SystemType::Skeletal)
                AddSubparts(*structure, variant);
        }
    }

    /// The file for a part; variants share one wherever they hold the same structures.
    std::string PlanModel(const std::string& spawnableId, const VariantLayout::Part& part) {
        // Structures are compared by address and in order, which works because all variants point
        // into the same body. One structure more or less makes a separate file.
        for (const auto& [file, planned] : _models)
            if (planned.systems == part.systems && planned.location == part.location &&
                planned.structures == part.structures)
                return file;
        // Only the first and last segments of the id go into the path: a/b/c becomes
        // models/a/c.glb. These two must therefore be enough to tell different models apart.
        const std::string_view id = spawnableId;
        _models.push_back(
            {fmt::format("models/{}/{}.glb", id.substr(0, id.find('/')), id.substr(id.rfind('/') + 1)), part});
        return _models.back().file;
    }

    void AddSubparts(const Structure& structure, DatabaseVariant variant) {
        const std::int32_t itemId = _ids.Of(structure, SystemType::Skeletal, variant);
        for (std::size_t index = 0; index < structure.subparts.size(); ++index) {
            const PaintedSubpart& subpart = structure.subparts[index];
            const auto colorId = SubpartPalette::ColorId(index);
            // Item 12 with colour id 3 gives 12 * 1000 + 3 = 12003. Colour ids must stay below
            // 1000, or the subparts of one item would run into those of the next, and item ids up
            // to about 2.1 million fit into 32 bits.
            _subparts.push_back({itemId * SubpartIdsPerItem + colorId, colorId, itemId, subpart.layer, subpart.name,
                                 subpart.latinName});
        }
    }

    void WriteTexts(EducationLevel level) {
        std::vector<Database::TextRow> rows;
        // A text without English takes the fallback, and if that is empty too, the row is left out
        // along with its other languages. The row count serves as the id, so ids run from 0
        // without gaps.
        const auto add = [&rows](const std::string& id, const Text& text, const std::string& fallback = "") {
            const std::string& english = text.eng.empty() ? fallback : text.eng;
            if (!english.empty())
                rows.push_back({std::int32_t(rows.size()), id, english, text.sk, text.cz, text.de, text.es});
        };
        add("contentlanguage", {"English", "Slovenčina", "Čeština", "Deutsch", "Español"});
        // The map is sorted by string id, so the order of the rows does not depend on the order in
        // which variants added them.
        for (const auto& [id, structure] : _named[level]) {
            add(id, structure->displayName, structure->name);
            add(id + "desc", structure->description);
            // A row of synonyms has an English cell like any other: the English name, where English has none.
            if (const Text& synonyms = structure->synonyms;
                !(synonyms.sk + synonyms.cz + synonyms.de + synonyms.es).empty())
                add(id + "syn", synonyms,
                    structure->displayName.eng.empty() ? structure->name : structure->displayName.eng);
        }
        for (const Animation& animation : _body.Animations()) {
            add(animation.id, animation.displayName);
            add(animation.id + "desc", animation.description);
        }
        WriteTable(PackKeys::Texts(level), fmt::format("tables/Texts{}.tsv", ToString(level)), ToTable(rows));
    }

    /// The same for all the systems of a body: the centre of the region's bones, or of whatever else it has.
    Vec3 RegionCenter(const VariantLayout::Part& part) const {
        const bool isMicroanatomy = Helpers::IsMicroanatomySystem(part.systems[0]);
        // A microanatomy part is centred on its own system instead of the bones.
        const SystemType preferred = isMicroanatomy ? part.systems[0] : SystemType::Skeletal;
        std::optional<Bounds> ofPreferred, ofAll;
        // Goes through the whole body and not just the part's structures, so variants that hold
        // different structures still agree on the centre.
        for (const Structure& structure : _body.Structures()) {
            const auto surface = structure.location == part.location ? _surfaces.Of(structure) : nullptr;
            if (!surface) continue;
            auto& region = structure.systems[0] == preferred ? ofPreferred : ofAll;
            // WriteModels must have filled the bounds before, or at() throws.
            const Bounds bounds = _bounds.at(&structure);
            region = region.value_or(bounds);
            region->Encapsulate(bounds);
        }
        // Bones win over everything else, even if they cover only a little of the region. A region
        // with no surface at all gets the centre of default bounds.
        return ofPreferred.value_or(ofAll.value_or(Bounds())).Center();
    }

    // Adds the structure and then, depth first, its children within the part. Each parent is thus
    // in the list before its children, as writing the GLB requires, and its index is taken before
    // the push so that the children can refer to it.
    void AddNodes(ModelFile& model, const VariantLayout::Part& part, const Structure& structure, int parent) const {
        const int index = int(model.nodes.size());
        model.nodes.push_back(
            {StringIdOf(structure.name), parent, _bounds.at(&structure).Center(), _surfaces.Of(structure)});
        for (const Structure* child : part.structures)
            if (child->parent == structure.name) AddNodes(model, part, *child, index);
    }

    ModelFile MakeModel(const PlannedModel& planned) const {
        const auto& part = planned.part;
        // Node 0 has no surface and stands at the centre of the region. A part without structures
        // still gives a file, with this node alone.
        ModelFile model{
            .nodes = {{.name = Engine::Path(planned.file).stem().string(), .position = RegionCenter(part)}}};
        if (part.systems[0] == SystemType::Skeletal) model.subpartPalette = _palette.ToImage();
        for (const Structure* structure : part.structures) {
            const Structure* parent = _body.Find(structure->parent);
            // Only a structure whose parent has no surface starts a branch under the root. The
            // others are reached through their parent by AddNodes, which looks within the part, so
            // parent and child have to be in the same one.
            if (!parent || !_surfaces.Of(*parent)) AddNodes(model, part, *structure, 0);
        }
        return model;
    }

    void WriteModels() {
        _progress.Begin("Writing models", _models.size());
        // Filled before the parallel loop starts, because its tasks read this map at the same time
        // and nothing may be inserted meanwhile.
        for (const Structure& structure : _body.Structures())
            if (const auto surface = _surfaces.Of(structure)) _bounds[&structure] = surface->GetBounds();
        Engine::ParallelFor(_models.size(), [this](std::size_t i) {
            Engine::ReplaceFile(_folder / _models[i].file, MakeModel(_models[i]).ToGlb());
            _progress.Step();
        });
    }

    void WriteAnimations() {
        const auto& animations = _body.Animations();
        std::vector<Database::SerializableAnimationDatabase::SerializableAnimationItem> rows;
        for (const Animation& animation : animations) {
            // Animation ids start at 1, unlike those of the text rows.
            rows.push_back({std::int32_t(rows.size()) + 1, animation.id});
            _manifest.files[PackKeys::AnimationModel(animation.id)] = "animations/" + StringIdOf(animation.id) + ".glb";
            _manifest.files[PackKeys::AnimationIcon(animation.id)] = "animations/" + StringIdOf(animation.id) + ".png";
        }
        WriteTable(PackKeys::Animations, "tables/animations.tsv",
                   ToTable(Database::SerializableAnimationDatabase(rows)));

        _progress.Begin("Writing animations", animations.size());
        // All paths are in the manifest by now, and the tasks look them up with at(), since
        // operator[] could insert and disturb the other threads.
        Engine::ParallelFor(animations.size(), [&](std::size_t i) {
            const Animation& animation = animations[i];
            const ModelFile model = MakeAnimationModel(animation, _body, _surfaces);
            Engine::ReplaceFile(_folder / _manifest.files.at(PackKeys::AnimationModel(animation.id)), model.ToGlb());
            Engine::WritePng(_folder / _manifest.files.at(PackKeys::AnimationIcon(animation.id)),
                             DrawAnimationIcon(animation, model), Engine::PngChannels::Rgba);
            _progress.Step();
        });
    }

    const BodyModel& _body;
    const ItemIds& _ids;
    Database::PackManifest _manifest;
    const Engine::Path& _folder;
    Progress& _progress;
    // Must stay above the surfaces: members are initialized in the order of their declaration, and
    // the surfaces are constructed from the palette.
    const SubpartPalette _palette;
    const BodySurfaces _surfaces;

    // Only structures with a surface have an entry.
    std::unordered_map<const Structure*, Bounds> _bounds;
    std::vector<PlannedModel> _models;
    std::vector<Database::Subpart> _subparts;
    std::map<EducationLevel, std::map<std::string, const Structure*>> _named;
};

} // namespace

void WritePack(const BodyModel& body, const ItemIds& ids, Database::PackManifest manifest, const Engine::Path& folder,
               Progress& progress) {
    PackWriter(body, ids, std::move(manifest), folder, progress).Write();
}

} // namespace Content

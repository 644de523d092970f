/*
 * Turns the atlas's archive of OBJ files into a body with one structure for each name. The files
 * are first parsed in parallel into entries sorted by file id, and then joined one by one, so the
 * result does not depend on how the threads ran. Names and kinds come from the concept trees where
 * a mesh brings none, and files that share a name become pieces of one mesh. The structures still
 * have no system or location.
 */
#include "content/atlas/atlas_meshes.h"

#include "content/atlas/atlas_files.h"
#include "content/atlas/concept_tree.h"
#include "content/atlas/obj_file.h"
#include "content/atlas/zip_archive.h"
#include "content/model/frame.h"
#include "content/pipeline/progress.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

#include <algorithm>
#include <map>

namespace Content {
namespace {

// A failed read leaves its message in `problem`, which is how the workers report to the loop that
// joins the meshes. Empty means that the mesh can be used.
struct Entry {
    std::size_t index;
    ObjFile file;
    std::string problem;
};

/// By file id.
std::map<std::string, Entry> ReadEntries(const Engine::Path& path, Progress& progress) {
    // The nodes of a map stay where they are as it grows, so `work` can hold pointers to them.
    std::map<std::string, Entry> entries;
    std::vector<Entry*> work;
    const ZipArchive listing(path);
    for (std::size_t index = 0; index < listing.EntryCount(); ++index) {
        const Engine::Path name = listing.EntryName(index);
        if (name.extension() != ".obj") continue;
        // The key drops the directory and the extension. If two entries share an id, the first in
        // the archive is kept.
        if (const auto [entry, isNew] = entries.try_emplace(name.stem(), Entry{index}); isNew)
            work.push_back(&entry->second);
    }

    progress.Begin("Reading the atlas", work.size());
    constexpr std::size_t batches = 32;
    // Each batch takes every 32nd file: batch 1 reads 1, 33, 65 and so on. This spreads large
    // neighbours over the batches, and no two batches touch the same entry.
    Engine::ParallelFor(std::min(batches, work.size()), [&](std::size_t batch) {
        // Opened once per batch, so that threads do not share the state of one open archive.
        const ZipArchive archive(path);
        for (std::size_t i = batch; i < work.size(); i += batches) {
            try {
                Mesh& mesh = (work[i]->file = ObjFile::Parse(archive.ReadEntry(work[i]->index))).mesh;
                mesh.Transform(AtlasToPack());
                // A negative volume means that the triangles face inwards. This is tested after
                // the transform, since one that mirrors would turn them round.
                if (mesh.Volume() < 0) mesh.Flip();
            } catch (const std::runtime_error& error) {
                work[i]->problem = error.what();
            }
            progress.Step();
        }
    });
    progress.End();
    return entries;
}

std::string Capitalised(std::string name) {
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

/// The data holds a few meshes twice, at different resolutions, and two copies of a surface would flicker.
bool IsRepeatOf(const Mesh& mesh, const Mesh& earlier) {
    const Bounds a = mesh.GetBounds(), b = earlier.GetBounds();
    // Adds up how far the two opposite corners of the bounds have moved. For a mesh with a
    // diagonal of 0.1, a sum below 0.003 counts as the same surface.
    return glm::distance(a.min, b.min) + glm::distance(a.max, b.max) < 0.03f * glm::length(a.Size());
}

} // namespace

BodyModel ReadAtlasMeshes(const Engine::Path& dataFolder, Progress& progress) {
    const ConceptTree isA(dataFolder / AtlasFiles::IsAElements, dataFolder / AtlasFiles::IsARelations);
    const ConceptTree partOf(dataFolder / AtlasFiles::PartOfElements, dataFolder / AtlasFiles::PartOfRelations);
    const auto entries = ReadEntries(dataFolder / AtlasFiles::Meshes, progress);

    auto missing = isA.FileIds();
    std::erase_if(missing, [&](const std::string& id) { return entries.contains(id); });
    // The published archive has always lacked a few of the meshes that its tables list: nothing for a user to mend.
    if (!missing.empty()) Engine::Log::Info("The atlas's archive lacks these meshes: {}", fmt::join(missing, ", "));

    BodyModel body;
    // Keyed by the address of the structure, so structures must not move in memory while more are
    // added.
    std::multimap<const Structure*, const Mesh*> pieces;
    for (const auto& [id, entry] : entries) {
        const auto kinds = isA.ConceptsOf(id);
        // The concepts are sorted with the most specific first, so the first one is the closest
        // name for the mesh.
        const std::string name = entry.file.name.empty() && !kinds.empty() ? Capitalised(kinds[0]) : entry.file.name;
        if (!entry.problem.empty() || StringIdOf(name).empty()) {
            Engine::Log::Warning("Skipping the mesh {}.obj: {}", id,
                                 entry.problem.empty() ? "it has no name" : entry.problem);
            continue;
        }
        Structure* structure = body.Find(name);
        if (!structure) {
            // Only the first file of a name sets the concepts; later files add nothing but their
            // mesh.
            structure = &body.Add({.name = name, .highSchool = false, .isA = kinds, .partOf = partOf.ConceptsOf(id)});
            // A structure's own name among its concepts says nothing of its place. Comparing ids
            // also catches names that differ in spelling but share an id.
            for (auto* concepts : {&structure->isA, &structure->partOf})
                std::erase_if(*concepts,
                              [&](const std::string& other) { return StringIdOf(other) == StringIdOf(name); });
        }
        const auto [first, last] = pieces.equal_range(structure);
        // Compares with each earlier piece and not with the joined mesh, whose bounds grow beyond
        // those of its parts.
        if (std::any_of(first, last, [&](const auto& piece) { return IsRepeatOf(entry.file.mesh, *piece.second); }))
            continue;
        pieces.emplace(structure, &entry.file.mesh);
        structure->mesh.Append(entry.file.mesh);
    }
    if (body.Structures().empty()) throw Engine::FileError(dataFolder / AtlasFiles::Meshes, "holds no usable mesh");
    return body;
}

} // namespace Content

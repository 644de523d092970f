/*
 * Builds, downloads, checks and previews content packs from the command line, with one subcommand
 * for each job. Each command struct registers its options and a callback with the shared CLI11 app
 * in its constructor, and the options write straight into the struct's members. Parsing fills
 * those members and then calls the callback, so the work itself runs inside app.parse. Failures
 * travel as exceptions: main turns parse errors into CLI11's exit codes and other standard
 * exceptions into exit code 1.
 */
#include "anatomy_data/pack/content_pack.h"
#include "content/atlas/atlas_download.h"
#include "content/atlas/atlas_files.h"
#include "content/check/pack_check.h"
#include "content/pipeline/pack_build.h"
#include "content/pipeline/progress.h"
#include "content/preview/pack_preview.h"
#include "engine/assets/png.h"
#include "engine/core/log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>

namespace {

using Engine::Path;
using Engine::Vec3;

// The app keeps references to the members and the callback captures this, so the object must stay
// in place until parsing has ended. A copy or a move would leave the app writing into the old one.
struct BuildCommand {
    /// Tells ./run that there is no atlas to build, which is no fault.
    static constexpr int NoDataExitCode = 3;

    std::string pack, folder;
    std::vector<std::string> dataFolders;
    bool force = false;

    explicit BuildCommand(CLI::App& app) {
        auto& command = *app.add_subcommand("build", "Build a pack, unless it is up to date");
        command.add_option("pack", pack)->required()->check(CLI::IsMember({"builtin", "atlas"}));
        command.add_option("--out", folder, "The pack's folder; by default where the application looks for it");
        command.add_option("--data", dataFolders, "Where to look for the atlas data before the download cache");
        command.add_flag("--force", force, "Build it even if it is up to date");
        command.callback([this] { Run(); });
    }

    Path FindAtlasData() const {
        std::vector<Path> candidates(dataFolders.begin(), dataFolders.end());
        // The cache goes last, behind the folders of --data, in keeping with that option's help.
        candidates.push_back(Content::AtlasFiles::CacheFolder());
        if (const auto found = Content::AtlasFiles::Find(candidates)) return *found;
        std::cerr << "The atlas data is not here; ./run --atlas downloads it for a far more detailed body.\n";
        // A CLI::RuntimeError is a ParseError, so main's first handler gets it, and app.exit
        // returns its code without printing anything. That is why the message goes out before the
        // throw.
        throw CLI::RuntimeError(NoDataExitCode);
    }

    void Run() const {
        const Path target = folder.empty() ? Engine::Folders::Share() / "packs" / pack : Path(folder);
        // FindAtlasData is called for the atlas alone, so a builtin build needs no data and cannot
        // end with NoDataExitCode.
        const auto recipe = pack == "atlas" ? Content::AtlasRecipe(FindAtlasData()) : Content::BuiltinRecipe();
        Content::Progress progress(stderr);
        // When BuildPack returns false nothing is printed, and the program still ends with exit
        // code 0.
        if (BuildPack(recipe, target, progress, force)) std::cerr << "Built " << target.string() << '\n';
    }
};

struct DownloadCommand {
    // Set before the constructor's body runs, so that capture_default_str finds the cache folder
    // to show in the help. The mirror stays empty unless the option or the environment variable
    // sets it, and the option wins over the variable.
    std::string folder = Content::AtlasFiles::CacheFolder(), mirror;

    explicit DownloadCommand(CLI::App& app) {
        auto& command = *app.add_subcommand("download", "Download the open data that the atlas is built from");
        command.add_option("--to", folder)->capture_default_str();
        command.add_option("--mirror", mirror, "The address of a copy to use in place of the publishers'")
            ->envname("OSMIRA_ATLAS_MIRROR");
        command.callback([this] {
            Content::Progress progress(stderr);
            DownloadAtlas(folder, mirror, progress);
        });
    }
};

struct CheckCommand {
    std::string folder;

    explicit CheckCommand(CLI::App& app) {
        auto& command = *app.add_subcommand("check", "Verify a pack and count what it holds");
        command.add_option("pack", folder, "The pack's folder; by default the one that the application uses");
        command.callback([this] { Run(); });
    }

    void Run() const {
        const auto report = Content::CheckPack(folder.empty() ? Database::ContentPack::DefaultFolder() : Path(folder));
        std::cout << report.CountsAsText();
        for (const std::string& problem : report.problems) std::cout << problem << '\n';
        // The throw comes after all the problems are printed, and gives a caller exit code 1 to go
        // by. With two problems, standard output holds the counts and two lines, and standard
        // error ends with "problems found: 2".
        if (!report.problems.empty())
            throw std::runtime_error(fmt::format("problems found: {}", report.problems.size()));
        std::cout << "The pack is sound.\n";
    }
};

struct PreviewCommand {
    // The keys are also the words that --views accepts, so the at() in Run finds every view. The
    // directions need not have unit length: the oblique one is about 1.03 long.
    const std::map<std::string, Vec3> directions{{"front", {0, 0, 1}},
                                                 {"back", {0, 0, -1}},
                                                 {"left", {-1, 0, 0}},
                                                 {"right", {1, 0, 0}},
                                                 {"top", {0, 1, 0}},
                                                 {"bottom", {0, -1, 0}},
                                                 {"oblique", {-0.6f, 0.25f, 0.8f}}};
    std::string folder, picture, variant = "UniversityMale";
    // Values from the command line replace the default views and do not add to them: "--views
    // top,left" draws two.
    std::vector<std::string> systems, views{"front", "left", "back"};
    Content::PreviewSetup setup;

    explicit PreviewCommand(CLI::App& app) {
        auto& command = *app.add_subcommand("preview", "Draw some of a pack into a PNG file");
        command.add_option("pack", folder, "The pack's folder")->required();
        command.add_option("picture", picture, "The file to write")->required();
        command.add_option("--variant", variant, "UniversityFemale, UniversityMicro, HighSchoolMale, ...");
        command.add_option("--systems", systems, "Skeletal,Muscular,...; all by default")->delimiter(',');
        command.add_option("--views", views, "Drawn side by side")->delimiter(',')->check(CLI::IsMember(directions));
        command.add_option("--level", setup.level, "Peel off the levels above this one");
        command.add_option("--only", setup.only, "Draw just the structures with these words in their names")
            ->delimiter(',');
        command.add_option("--focus", setup.focus, "Frame the structures with these words in their names")
            ->delimiter(',');
        command.add_option("--subparts", setup.subpartLayer, "Colour this layer of painted subparts")
            ->check(CLI::Range(0, 2));
        command.add_option("--error", setup.error, "Use the level of detail with this error, in metres");
        command.add_option("--height", setup.height, "In pixels")->check(CLI::Range(16, 4000));
        command.callback([this] { Run(); });
    }

    // The names are turned into enum values and directions here, after parsing. They are appended
    // to setup, so Run is meant to be called once for each object.
    void Run() {
        setup.variant = Database::ParseMember<Database::DatabaseVariant>(variant);
        for (const auto& system : systems) setup.systems.push_back(Database::ParseMember<Database::SystemType>(system));
        for (const auto& view : views) setup.views.push_back(directions.at(view));
        Engine::WritePng(picture, DrawPreview(Database::ContentPack(folder), setup));
    }
};

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Builds and checks Osmira's content packs.");
    // Exactly one subcommand must be given; none or two is a parse error.
    app.require_subcommand(1);
    BuildCommand build(app);
    DownloadCommand download(app);
    CheckCommand check(app);
    PreviewCommand preview(app);
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Show the whole log, and not only warnings and errors");
    // CLI11 runs this once the flags are known and before the subcommand's own callback, so the
    // log level is set before any work begins.
    app.parse_complete_callback([&verbose] {
        if (!verbose) Engine::Log::SetConsoleLevel(Engine::Log::Level::Warning);
    });
    try {
        app.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& error) {
        // ParseError derives from std::exception, so this handler has to come first. A request for
        // help arrives here too, and exit prints the help and returns 0 for it.
        return app.exit(error);
    } catch (const std::exception& error) {
        std::cerr << "osmira-content: " << error.what() << '\n';
        return 1;
    }
}

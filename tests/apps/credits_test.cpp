/*
 * Starts the application on a stand-alone pack folder, made of links to the built-in pack's files
 * and a manifest with one credit of its own, and checks by script that the Credits page shows that
 * entry.
 */
#include "anatomy_data/pack/pack_manifest.h"
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "support/test_support.h"

#include <sstream>

namespace {

TEST(Credits, NameTheAuthorsThatThePackGives) {
    // The built-in pack under a manifest that credits someone.
    const Engine::Path builtin = Engine::Folders::Share() / "packs/builtin";
    const Testing::TemporaryFolder pack;
    // The manifest is left out of the links, because the one written below takes that name in the
    // temporary folder.
    for (const auto& entry : std::filesystem::directory_iterator(builtin))
        if (entry.path().filename() != Database::PackManifest::FileName)
            std::filesystem::create_symlink(entry.path(), pack / entry.path().filename());
    auto manifest = Database::PackManifest::Read(builtin);
    // The entry's three parts are the three texts that the script looks for.
    manifest.credits = {{"Drawings of the ear", "A. Vesalius", "Public domain"}};
    Engine::ReplaceFile(pack / Database::PackManifest::FileName, manifest.ToJson());

    Drive::Driver driver({.content = pack.Path()});
    std::ostringstream output;
    std::istringstream lines(R"(wait 1.6
                                click Credits
                                wait until text containing "A. Vesalius"
                                wait until text "Public domain"
                                expect text "Drawings of the ear")");
    Drive::Script(driver, output).Run(lines, "credits");
    driver.Finish();
}

} // namespace

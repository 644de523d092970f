/*
 * Downloads the atlas's source files that a folder still lacks, one after another, with libcurl.
 * Each is written under a temporary name, checked if it is an archive, and renamed only when
 * complete, so the presence of a file is enough to skip it on the next call. Failures of any stage
 * end up as one FileError, which stops the run for a required file and becomes a warning for an
 * optional one.
 */
#include "content/atlas/atlas_download.h"

#include "content/atlas/atlas_files.h"
#include "content/atlas/zip_archive.h"
#include "content/pipeline/progress.h"
#include "engine/core/log.h"

#include <curl/curl.h>

#include <fstream>
#include <memory>

namespace Content {
namespace {

namespace fs = std::filesystem;

constexpr long PatienceSeconds = 30;

// Returning anything but the full byte count makes libcurl abort the transfer with a write error,
// so a full disk ends the download.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* stream) {
    return static_cast<std::ofstream*>(stream)->write(data, std::streamsize(size * count)) ? size * count : 0;
}

int OnProgress(void* progress, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
    // The total is 0 while the server has not announced a length. A result other than 0 would
    // cancel the transfer.
    static_cast<Progress*>(progress)->Set(done, total);
    return 0;
}

void Transfer(const std::string& url, const Engine::Path& file, Progress& progress) {
    std::ofstream stream(file, std::ios::binary);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> owner(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = owner.get();
    if (!stream || !curl) throw std::runtime_error("it cannot be written");
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A mirror may be reached by plain http, but a redirect is followed only to https.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, PatienceSeconds);
    // Gives up when less than one byte a second arrives for 30 seconds. There is no limit on the
    // whole transfer, so a slow but steady one can finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, PatienceSeconds);
    // The buffer must outlive the transfer. It starts empty, so that an error for which libcurl
    // writes no text falls back on the general one.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &stream);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    if (const CURLcode result = curl_easy_perform(curl); result != CURLE_OK)
        throw std::runtime_error(*error ? error : curl_easy_strerror(result));
    // The last bytes may still sit in the stream's buffer, and failing to write them would
    // otherwise go unnoticed.
    if (!stream.flush()) throw std::runtime_error("it cannot be written");
}

void Fetch(const std::string& url, const Engine::Path& file, Progress& progress) {
    const Engine::Path partial = file.string() + ".partial";
    fs::create_directories(file.parent_path());
    try {
        Transfer(url, partial, progress);
        // A server that announces no length can stop half way without an error.
        if (file.extension() == ".zip") ZipArchive{partial};
        // Both names are in the same folder, so this is a plain rename and no half-copied file can
        // appear under the final name.
        fs::rename(partial, file);
    } catch (const std::exception& error) {
        fs::remove(partial);
        throw Engine::FileError(file, fmt::format("could not be downloaded from {}: {}", url, error.what()));
    }
}

} // namespace

void DownloadAtlas(const Engine::Path& folder, const std::string& mirror, Progress& progress) {
    for (const auto& [file, url, required] : AtlasFiles::Sources()) {
        if (fs::exists(folder / file)) continue;
        progress.Begin(file);
        try {
            Fetch(mirror.empty() ? url : mirror + '/' + file, folder / file, progress);
        } catch (const Engine::FileError& error) {
            // Closes the progress of the failed file before the error leaves or the loop goes on.
            progress.End();
            if (required) throw;
            Engine::Log::Warning("The atlas will do without {}", error.what());
        }
    }
    progress.End();
}

} // namespace Content

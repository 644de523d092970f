#include "foundation/services/http_probe.h"

#include "engine/tasks/waits.h"

#include <curl/curl.h>

using namespace Engine;

namespace Utils {
namespace {

constexpr long TimeoutSeconds = 5;

/// Only the headers matter, so the first bytes of the body end the transfer.
std::size_t RefuseBody(char*, std::size_t, std::size_t, void*) {
    return 0;
}

std::optional<std::string> Probe(const std::string& url) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> owner(curl_easy_init(), curl_easy_cleanup);
    CURL* const curl = owner.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, RefuseBody);

    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK && result != CURLE_WRITE_ERROR)
        throw std::runtime_error(fmt::format("{}: {}", url, curl_easy_strerror(result)));
    curl_header* date = nullptr;
    if (curl_easy_header(curl, "date", 0, CURLH_HEADER, -1, &date) != CURLHE_OK) return std::nullopt;
    return date->value;
}

} // namespace

Task<std::optional<std::string>> ProbeAsync(std::string url) {
    // Not on a worker: a slow server would hold up the loading of models, and every frame of a fixed clock.
    co_return co_await RunDetached([url = std::move(url)] { return Probe(url); });
}

} // namespace Utils

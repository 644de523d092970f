#include "dicom/reader/dicom_element_tag.h"
#include "dicom/samples/dicom_writer.h"
#include "dicom/samples/sample_scans.h"
#include "dicom/volume/dicom_3d_data_serializer.h"
#include "dicom/volume/series_import.h"
#include "engine/scene/world.h"
#include "redis_server.h"
#include "services/server/certificates.h"
#include "services/shared_data/shared_data_client.h"
#include "suite.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <numeric>
#include <thread>

namespace {

using namespace Dicom::Scene;
namespace fs = std::filesystem;

constexpr int Runs = 9;

/// The most memory that this process has held.
double PeakBytes() {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;)
        if (word == "VmHWM:") status >> kilobytes;
    return kilobytes * 1024;
}

/// The peak says nothing in a process that has run other suites.
void ReportContent(IDicom3dData& volume, bool alone) {
    const auto words = volume.pixelData.Words();
    const std::int64_t sum = std::accumulate(words.begin(), words.end(), volume.dataOffset * std::ssize(words));
    Bench::Report("dicom.columns", volume.columns);
    Bench::Report("dicom.rows", volume.rows);
    Bench::Report("dicom.slices", volume.count);
    Bench::Report("dicom.min", volume.minValue + volume.dataOffset);
    Bench::Report("dicom.max", volume.maxValue + volume.dataOffset);
    Bench::Report("dicom.sum", double(sum));
    if (alone) Bench::Report("dicom.peak_vs_voxels", PeakBytes() / double(words.size_bytes()));
}

void Measure(const fs::path& folder, bool alone) {
    const SeriesImport::DicomReader reader;
    ReportContent(SeriesImport::LoadFirstSeries(reader, folder), alone);

    const double loading = Bench::MedianMs(Runs, [&] { SeriesImport::LoadFirstSeries(reader, folder); });
    const double reading = Bench::MedianMs(Runs, [&] {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) Engine::ReadBytes(entry.path());
    });
    Bench::Report("dicom.ms", loading);
    Bench::Report("dicom.vs_read", loading / reading);
}

/// The sample chest CT, on disk for as long as this lives.
struct SampleFolder {
    const fs::path path = Engine::NextFreePath(fs::temp_directory_path() / fmt::format("osmira-bench-{}", ::getpid()));

    SampleFolder() {
        for (const auto& file : Dicom::Samples::ChestCt()) Engine::ReplaceFile(path / file.name, file.content);
    }
    ~SampleFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

/// 3,000 small slices of one study, in `seriesCount` series, on disk for as long as this lives.
struct ManySlices {
    const fs::path path = Engine::NextFreePath(fs::temp_directory_path() / fmt::format("osmira-slices-{}", ::getpid()));

    explicit ManySlices(int seriesCount) {
        fs::create_directories(path);
        using namespace Tarvik::Dicom::Reader::Model;
        constexpr int Slices = 3000, Side = 16;
        const std::vector<std::uint16_t> pixels(Side * Side, 100);
        for (int i = 0; i < Slices; ++i) {
            const int series = i % seriesCount, slice = i / seriesCount;
            ::Dicom::Samples::DicomWriter writer(DicomTransferSyntax::LittleEndianExplicitVr);
            writer.Text(Tags::Modality, DicomVr::CS, "MR")
                .Text(Tags::StudyInstanceUID, DicomVr::UI, "1.2.3")
                .Text(Tags::SeriesInstanceUID, DicomVr::UI, fmt::format("1.2.3.{}", series))
                .Text(Tags::ImagePositionPatient, DicomVr::DS, fmt::format("0\\0\\{}", slice))
                .Word(Tags::SamplesPerPixel, 1)
                .Word(Tags::Rows, Side)
                .Word(Tags::Columns, Side)
                .Text(Tags::PixelSpacing, DicomVr::DS, "1\\1")
                .Word(Tags::BitsAllocated, 16)
                .Word(Tags::BitsStored, 16)
                .Word(Tags::HighBit, 15)
                .Word(Tags::PixelRepresentation, 0);
            std::ofstream(path / fmt::format("{:04}.dcm", i), std::ios::binary)
                << writer.Words(Tags::PixelData, DicomVr::OW, pixels).File();
        }
    }
    ~ManySlices() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

/// A folder is read once however many series it holds.
void MeasureListing() {
    const SeriesImport::DicomReader reader;
    const auto listing = [&](int seriesCount) {
        const ManySlices folder(seriesCount);
        return Bench::MedianMs(3, [&] { SeriesImport::ListSeries(reader, folder.path, "1.2.3"); });
    };
    const double one = listing(1);
    Bench::Report("dicom.listing_ms", one);
    Bench::Report("dicom.listing_100_vs_1", listing(100) / one);
}

// --- Sharing a volume with a room ---

/// Steps the world as the application's frames do, a millisecond apart rather than without a pause, so that the
/// main thread does not take a core from the transfer's own threads.
template <class T>
T Await(Engine::World& world, Engine::Task<T> task) {
    while (!task.IsCompleted()) {
        world.Step(std::chrono::milliseconds{1});
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return task.Result();
}

/// Seconds that `work` takes.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A transfer's time, a plain copy's, and the transfer's speed against the copy's.
struct Compared {
    double seconds;
    double plainSeconds;
    double vsPlain;
};

/// Runs `shared` and `plain`, each giving the seconds it took, in pairs back to back, the first of each pair taking
/// turns, so that both meet the same load on a busy machine: the median of each one's times, and the median of the
/// pairs' ratios. A first pair, untimed, warms both.
Compared Compare(int pairs, const std::function<double()>& shared, const std::function<double()>& plain) {
    shared();
    plain();
    std::vector<double> times, plainTimes, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double ours = 0, theirs = 0;
        if (pair % 2 == 0) {
            ours = shared();
            theirs = plain();
        } else {
            theirs = plain();
            ours = shared();
        }
        times.push_back(ours);
        plainTimes.push_back(theirs);
        ratios.push_back(theirs / ours);
    }
    const auto median = [](std::vector<double>& values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    return {median(times), median(plainTimes), median(ratios)};
}

void Check(bool done, const char* what) {
    if (!done) throw std::runtime_error(fmt::format("The TLS copy failed to {}", what));
}

/// Copies `bytes` over one TLS connection on loopback, with the service's own certificate, from client to server or
/// back: what any transfer of them costs at the least. Timed from the end of the handshake, as the shared transfers
/// go over a connection already open.
double TlsCopySeconds(const Engine::Bytes& bytes, const Services::Certificates& tls, bool upload) {
    const auto context = [](const SSL_METHOD* method) {
        return std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>(SSL_CTX_new(method), SSL_CTX_free);
    };
    const auto server = context(TLS_server_method()), client = context(TLS_client_method());
    Check(SSL_CTX_use_certificate_chain_file(server.get(), tls.certificate.c_str()) == 1 &&
              SSL_CTX_use_PrivateKey_file(server.get(), tls.key.c_str(), SSL_FILETYPE_PEM) == 1 &&
              SSL_CTX_load_verify_locations(client.get(), tls.authority.c_str(), nullptr) == 1,
          "read the certificates");
    SSL_CTX_set_verify(client.get(), SSL_VERIFY_PEER, nullptr);

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof where;
    Check(::bind(listener, reinterpret_cast<sockaddr*>(&where), size) == 0 && ::listen(listener, 1) == 0 &&
              ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size) == 0,
          "listen");
    const auto send = [&bytes](SSL* ssl) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const int written =
                SSL_write(ssl, bytes.data() + sent, int(std::min<std::size_t>(bytes.size() - sent, 1 << 20)));
            Check(written > 0, "send");
            sent += std::size_t(written);
        }
    };
    const auto receive = [&bytes](SSL* ssl) {
        std::vector<std::uint8_t> buffer(1 << 20);
        for (std::size_t got = 0; got < bytes.size();) {
            const int read = SSL_read(ssl, buffer.data(), int(buffer.size()));
            Check(read > 0, "receive");
            got += std::size_t(read);
        }
    };

    double seconds = 0;
    std::thread serving([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        SSL* ssl = SSL_new(server.get());
        SSL_set_fd(ssl, connection);
        if (SSL_accept(ssl) == 1) {
            if (upload) {
                receive(ssl);
                // The sender counts until all has arrived, and must not close before that.
                SSL_write(ssl, "!", 1);
            } else {
                // As a download, which starts when the client asks.
                char asked = 0;
                if (SSL_read(ssl, &asked, 1) == 1) send(ssl);
            }
        }
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(connection);
    });
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    Check(::connect(connection, reinterpret_cast<sockaddr*>(&where), size) == 0, "connect");
    SSL* ssl = SSL_new(client.get());
    SSL_set_fd(ssl, connection);
    SSL_set1_host(ssl, "127.0.0.1");
    Check(SSL_connect(ssl) == 1, "shake hands");
    const auto start = std::chrono::steady_clock::now();
    if (upload) {
        send(ssl);
        char done = 0;
        Check(SSL_read(ssl, &done, 1) == 1, "hear that all has arrived");
    } else {
        Check(SSL_write(ssl, "?", 1) == 1, "ask");
        receive(ssl);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SSL_free(ssl);
    ::close(connection);
    serving.join();
    ::close(listener);
    return seconds;
}

/// Our shared-data service as a school runs it, a process of its own, on loopback for as long as this lives.
class ServiceProcess {
public:
    /// With a store, the shared data is in it, for every process that names it.
    ServiceProcess(const fs::path& folder, const Services::Certificates& tls, const std::string& store = "memory") {
        const std::vector<std::string> words{
            (fs::read_symlink("/proc/self/exe").parent_path() / "osmira-services").string(),
            "--parts",
            "shared-data",
            "--listen",
            "127.0.0.1",
            "--port",
            "0",
            "--data-dir",
            folder.string(),
            "--certificate",
            tls.certificate.string(),
            "--key",
            tls.key.string(),
            "--authority",
            tls.authority.string(),
            "--store",
            store};
        std::vector<char*> arguments;
        for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        int output[2];
        if (::pipe(output) != 0) throw std::runtime_error("No pipe for the shared-data service");
        posix_spawn_file_actions_t piped;
        posix_spawn_file_actions_init(&piped);
        posix_spawn_file_actions_adddup2(&piped, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&piped, output[0]);
        const int status = posix_spawn(&_process, arguments[0], &piped, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&piped);
        ::close(output[1]);
        _output = ::fdopen(output[0], "r");
        if (status != 0) throw std::runtime_error(fmt::format("{} cannot be started", words[0]));
        // It names its port, then says that it is ready.
        constexpr std::string_view Serving = "Shared data on 127.0.0.1:";
        for (std::array<char, 512> line{}; std::fgets(line.data(), int(line.size()), _output);) {
            const std::string_view text(line.data());
            if (text.starts_with(Serving)) _port = std::uint16_t(std::atoi(text.data() + Serving.size()));
            if (text.starts_with("Ready")) break;
        }
        if (_port == 0) throw std::runtime_error("The shared-data service did not start");
    }
    ~ServiceProcess() {
        ::kill(_process, SIGTERM);
        ::waitpid(_process, nullptr, 0);
        if (_output) std::fclose(_output);
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    std::uint16_t Port() const { return _port; }

private:
    pid_t _process = 0;
    std::FILE* _output = nullptr;
    std::uint16_t _port = 0;
};

/// A volume goes up to the shared-data service on loopback, and comes down, as a room's members move it: the bench is
/// the member, the service its own process.
void MeasureSharing(IDicom3dData& volume) {
    const auto bytes = std::make_shared<const Engine::Bytes>(TarvikDicom3dDataSerializer().Serialize(volume));
    const fs::path folder =
        Engine::NextFreePath(fs::temp_directory_path() / fmt::format("osmira-share-{}", ::getpid()));
    {
        Engine::World world({.waitForWorkers = false});
        const auto tls = Services::Certificates::MakeIfMissing(folder / "tls", {"127.0.0.1"});
        const ServiceProcess service(folder, tls);
        const Services::SharedDataControllerClientFactory factory(
            {.address = fmt::format("127.0.0.1:{}", service.Port()), .authority = tls.device});
        const auto client = factory.Create();
        const std::string group = Await(world, client->CreateDataGroup(600));
        constexpr int Pairs = 9;
        const Compared up = Compare(
            Pairs,
            [&] {
                std::string id;
                const double seconds =
                    Seconds([&] { id = Await(world, client->AddNewDataAsync(group, bytes, {}, {}, 9'000'000)); });
                Await(world, client->DeleteData(id));
                return seconds;
            },
            [&] { return TlsCopySeconds(*bytes, tls, true); });
        const std::string id = Await(world, client->AddNewDataAsync(group, bytes, {}, {}, 9'000'000));
        const Compared down = Compare(
            Pairs, [&] { return Seconds([&] { Await(world, client->GetData(id)); }); },
            [&] { return TlsCopySeconds(*bytes, tls, false); });
        const double megabytes = double(bytes->size()) / 1e6;
        Bench::Report("share.megabytes", megabytes);
        Bench::Report("share.upload_mb_per_s", megabytes / up.seconds);
        Bench::Report("share.download_mb_per_s", megabytes / down.seconds);
        Bench::Report("share.plain_upload_mb_per_s", megabytes / up.plainSeconds);
        Bench::Report("share.plain_download_mb_per_s", megabytes / down.plainSeconds);
        Bench::Report("share.upload_vs_tls", up.vsPlain);
        Bench::Report("share.download_vs_tls", down.vsPlain);
    }
    {
        // Two processes on one Redis: up through the one, down through the other.
        Engine::World world({.waitForWorkers = false});
        const auto tls = Services::Certificates::MakeIfMissing(folder / "tls", {"127.0.0.1"});
        const Bench::RedisServer redis;
        const ServiceProcess one(folder / "one", tls, redis.Address()), other(folder / "other", tls, redis.Address());
        const auto client = [&](const ServiceProcess& service) {
            return Services::SharedDataControllerClientFactory(
                       {.address = fmt::format("127.0.0.1:{}", service.Port()), .authority = tls.device})
                .Create();
        };
        const auto uploader = client(one), downloader = client(other);
        const std::string group = Await(world, uploader->CreateDataGroup(600));
        const std::string id = Await(world, uploader->AddNewDataAsync(group, bytes, {}, {}, 9'000'000));
        const Compared down = Compare(
            9, [&] { return Seconds([&] { Await(world, downloader->GetData(id)); }); },
            [&] { return TlsCopySeconds(*bytes, tls, false); });
        Bench::Report("share.download_mb_per_s_other_process", double(bytes->size()) / 1e6 / down.seconds);
        Bench::Report("share.download_vs_tls_other_process", down.vsPlain);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

/// The sample head MR, as one volume.
Dicom3dData SampleHeadMr() {
    const fs::path path = Engine::NextFreePath(fs::temp_directory_path() / fmt::format("osmira-mr-{}", ::getpid()));
    for (const auto& file : Dicom::Samples::HeadMr()) Engine::ReplaceFile(path / file.name, file.content);
    Dicom3dData volume = SeriesImport::LoadFirstSeries(SeriesImport::DicomReader(), path);
    std::error_code ignored;
    fs::remove_all(path, ignored);
    return volume;
}

const Bench::Suite suite("dicom", [](Bench::Suite::Arguments arguments) {
    if (arguments.empty()) {
        Measure(SampleFolder().path, false);
        MeasureListing();
        MeasureSharing(SampleHeadMr());
    } else {
        Measure(arguments.front(), true);
        MeasureSharing(SeriesImport::LoadFirstSeries(SeriesImport::DicomReader(), arguments.front()));
    }
});

} // namespace

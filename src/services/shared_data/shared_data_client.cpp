#include "services/shared_data/shared_data_client.h"

#include "services/contract/shared_data.grpc.pb.h"

#include <grpcpp/grpcpp.h>

namespace Services {

using namespace Engine;

namespace {

namespace proto = osmira::services;
using Stub = proto::SharedDataController::Stub;

/// The largest block that a download takes, as the service stores none larger.
constexpr std::int64_t LargestBlock = std::int64_t(1) << 30;

/// What a call's thread shares with the client: the contexts of the calls under way, so that `Dispose` can end them.
struct Calls {
    std::mutex mutex;
    std::set<grpc::ClientContext*> open;
    bool disposed = false;
};

/// A call's context, known to `Calls` while it lives.
class CallContext {
public:
    CallContext(const std::shared_ptr<Calls>& calls, Seconds timeout) : _calls(calls) {
        _context.set_deadline(std::chrono::system_clock::now() +
                              std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
        const std::scoped_lock lock(_calls->mutex);
        if (_calls->disposed) _context.TryCancel();
        _calls->open.insert(&_context);
    }
    ~CallContext() {
        const std::scoped_lock lock(_calls->mutex);
        _calls->open.erase(&_context);
    }
    grpc::ClientContext* operator->() { return &_context; }
    grpc::ClientContext* get() { return &_context; }

private:
    std::shared_ptr<Calls> _calls;
    grpc::ClientContext _context;
};

void Check(const grpc::Status& status, std::string_view what, const std::string& address) {
    if (status.ok()) return;
    const std::string& detail = status.error_message();
    switch (status.error_code()) {
    case grpc::StatusCode::DEADLINE_EXCEEDED:
        throw SharedDataError(fmt::format("{}: the shared-data service at {} did not answer in time", what, address));
    case grpc::StatusCode::UNAVAILABLE:
        if (detail.find("CERTIFICATE_VERIFY_FAILED") != std::string::npos ||
            detail.find("certificate verify failed") != std::string::npos ||
            detail.find("Handshake") != std::string::npos)
            throw SharedDataError(
                fmt::format("{}: the certificate of the shared-data service at {} is not trusted", what, address));
        throw SharedDataError(
            fmt::format("{}: the shared-data service at {} cannot be reached ({})", what, address, detail));
    case grpc::StatusCode::CANCELLED: throw OperationCancelled();
    default: throw SharedDataError(fmt::format("{}: {}", what, detail));
    }
}

class SharedDataControllerClient final : public ISharedDataControllerClient {
public:
    SharedDataControllerClient(const SharedDataControllerClientFactory::Setup& setup,
                               std::shared_ptr<grpc::Channel> channel)
        : _setup(setup), _stub(proto::SharedDataController::NewStub(channel)) {}
    ~SharedDataControllerClient() override { Dispose(); }

    Task<std::string> CreateDataGroup(int timeoutSeconds) override {
        proto::CreateDataGroupRequest request;
        request.set_timeout_seconds(timeoutSeconds);
        return Unary<proto::DataGroupId>("Creating a data group", &Stub::CreateDataGroup, std::move(request),
                                         _setup.requestTimeout,
                                         [](proto::DataGroupId& reply) { return std::move(*reply.mutable_id()); });
    }

    Task<> KeepDataGroupAlive(std::string groupId) override {
        proto::DataGroupId request;
        request.set_id(std::move(groupId));
        return Unary<proto::DataDone>("Keeping a data group alive", &Stub::KeepDataGroupAlive, std::move(request),
                                      _setup.requestTimeout, [](proto::DataDone&) {});
    }

    Task<std::string> AddNewDataAsync(std::string groupId, std::shared_ptr<const Bytes> block, Progress progress,
                                      CancellationToken cancellation, int largestChunk) override {
        if (largestChunk <= 0) throw std::invalid_argument("A chunk holds at least one byte");
        return RunDetached([stub = _stub, calls = _calls, setup = _setup, groupId = std::move(groupId),
                            block = std::move(block), progress = std::move(progress), cancellation,
                            largestChunk]() -> std::string {
            const std::size_t length = block ? block->size() : 0;
            if (length == 0) return {};
            CallContext context(calls, setup.transferTimeout);
            proto::DataId reply;
            const auto writer = stub->AddNewDataInChunks(context.get(), &reply);
            proto::DataChunk chunk;
            chunk.set_group_id(groupId);
            const std::size_t step = std::size_t(largestChunk);
            for (std::size_t offset = 0; offset < length; offset += step) {
                if (cancellation.IsCancellationRequested()) {
                    context->TryCancel();
                    writer->Finish();
                    throw OperationCancelled();
                }
                const std::size_t size = std::min(length - offset, step);
                chunk.set_chunk(block->data() + offset, size);
                chunk.set_is_last(offset + step >= length);
                // A refused chunk ends the call; its reason comes with `Finish`.
                if (!writer->Write(chunk)) break;
                if (progress) progress(int((offset + size) * 100 / length));
            }
            writer->WritesDone();
            Check(writer->Finish(), "Uploading data", setup.address);
            return reply.id();
        });
    }

    Task<> DeleteData(std::string dataId) override {
        proto::DataId request;
        request.set_id(std::move(dataId));
        return Unary<proto::DataDone>("Deleting data", &Stub::DeleteData, std::move(request), _setup.requestTimeout,
                                      [](proto::DataDone&) {});
    }

    Task<std::shared_ptr<const Bytes>> GetData(std::string dataId) override {
        return RunDetached([stub = _stub, calls = _calls, setup = _setup,
                            dataId = std::move(dataId)]() -> std::shared_ptr<const Bytes> {
            CallContext context(calls, setup.transferTimeout);
            proto::DataId request;
            request.set_id(dataId);
            const auto reader = stub->GetData(context.get(), request);
            // The pieces go straight into their place in the block, whose size the first one gives.
            Bytes block;
            std::optional<std::int64_t> size;
            std::string fault;
            proto::DataBlock piece;
            while (fault.empty() && reader->Read(&piece)) {
                if (!size) {
                    size = piece.size();
                    if (*size < 0 || *size > LargestBlock) {
                        fault = fmt::format("a block of {} bytes", *size);
                        break;
                    }
                    block.reserve(std::size_t(*size));
                }
                const std::string& data = piece.data();
                if (std::int64_t(block.size() + data.size()) > *size)
                    fault = fmt::format("more than the {} bytes that it said", *size);
                else
                    block.insert(block.end(), data.begin(), data.end());
            }
            if (!fault.empty()) {
                context->TryCancel();
                reader->Finish();
                throw SharedDataError(
                    fmt::format("Downloading data: the shared-data service at {} sent {}", setup.address, fault));
            }
            Check(reader->Finish(), "Downloading data", setup.address);
            if (!size || std::int64_t(block.size()) != *size)
                throw SharedDataError(fmt::format(
                    "Downloading data: the shared-data service at {} ended the block early", setup.address));
            return std::make_shared<const Bytes>(std::move(block));
        });
    }

    void Dispose() override {
        const std::scoped_lock lock(_calls->mutex);
        for (grpc::ClientContext* context : _calls->open) context->TryCancel();
    }

private:
    template <class Request, class Reply>
    using Method = grpc::Status (Stub::*)(grpc::ClientContext*, const Request&, Reply*);

    /// Runs one call on a thread of its own and converts its answer there.
    template <class Reply, class Request, class Convert>
    Task<std::invoke_result_t<Convert, Reply&>> Unary(std::string what, Method<Request, Reply> method, Request request,
                                                      Seconds timeout, Convert convert) {
        return RunDetached([stub = _stub, calls = _calls, address = _setup.address, what = std::move(what), method,
                            request = std::move(request), timeout, convert] {
            CallContext context(calls, timeout);
            Reply reply;
            Check(((*stub).*method)(context.get(), request, &reply), what, address);
            return convert(reply);
        });
    }

    SharedDataControllerClientFactory::Setup _setup;
    std::shared_ptr<Stub> _stub;
    std::shared_ptr<Calls> _calls = std::make_shared<Calls>();
};

} // namespace

SharedDataControllerClientFactory::SharedDataControllerClientFactory(Setup setup) : _setup(std::move(setup)) {
    const auto colon = _setup.address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == _setup.address.size())
        throw SharedDataError(fmt::format("The shared-data service's address \"{}\" is not HOST:PORT", _setup.address));
    std::string authority;
    try {
        authority = ReadText(_setup.authority);
    } catch (const std::exception& error) {
        throw SharedDataError(
            fmt::format("The shared-data service cannot be trusted without its authority: {}", error.what()));
    }
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, 10'000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10'000);
    // A scan is tens of megabytes: large frames and a wide window carry it at the speed of the connection.
    arguments.SetInt(GRPC_ARG_HTTP2_MAX_FRAME_SIZE, 16 * 1024 * 1024 - 1);
    arguments.SetInt(GRPC_ARG_HTTP2_STREAM_LOOKAHEAD_BYTES, 64 * 1024 * 1024);
    // A download's pieces are 4 MiB, a little more with their framing.
    arguments.SetMaxReceiveMessageSize(8 * 1024 * 1024);
    _channel =
        grpc::CreateCustomChannel(_setup.address, grpc::SslCredentials({.pem_root_certs = authority}), arguments);
}

std::unique_ptr<ISharedDataControllerClient> SharedDataControllerClientFactory::Create() const {
    return std::make_unique<SharedDataControllerClient>(_setup, _channel);
}

} // namespace Services

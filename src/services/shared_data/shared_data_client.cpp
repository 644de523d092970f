#include "services/shared_data/shared_data_client.h"

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "services/client/device_credential.h"
#include "services/contract/shared_data.grpc.pb.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/support/proto_buffer_reader.h>
#include <sys/mman.h>

#include <future>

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
    case grpc::StatusCode::NOT_FOUND: throw SharedDataNotFound(fmt::format("{}: {}", what, detail));
    default: throw SharedDataError(fmt::format("{}: {}", what, detail));
    }
}

/// One chunk of `block` as the call carries it. Its bytes go out from the block itself, which the message holds on to
/// until the library has sent them, rather than through a copy into a message and a second into its serialised form.
grpc::ByteBuffer ChunkOf(const std::string& groupId, const std::shared_ptr<const Bytes>& block, std::size_t offset,
                         std::size_t size, bool isLast) {
    proto::DataChunk head;
    head.set_group_id(groupId);
    head.set_is_last(isLast);
    // The fields of a message may come in any order, so the chunk's follows the others, written by its number.
    std::string chunkField;
    {
        google::protobuf::io::StringOutputStream text(&chunkField);
        google::protobuf::io::CodedOutputStream coded(&text);
        coded.WriteTag(google::protobuf::internal::WireFormatLite::MakeTag(
            proto::DataChunk::kChunkFieldNumber,
            google::protobuf::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
        coded.WriteVarint64(size);
    }
    auto* keeper = new std::shared_ptr<const Bytes>(block);
    const grpc::Slice slices[] = {
        grpc::Slice(head.SerializeAsString()),
        grpc::Slice(chunkField),
        // The library only reads the bytes; it lets go of the block once it has sent them.
        grpc::Slice(
            const_cast<std::uint8_t*>(block->data() + offset), size,
            [](void* kept) { delete static_cast<std::shared_ptr<const Bytes>*>(kept); }, keeper),
    };
    return grpc::ByteBuffer(slices, std::size(slices));
}

/// A downloaded block of tens of megabytes fills fresh memory, which the system clears as it is first written: a page
/// fault every 4 KB, and the clearing. Huge pages make that one fault every 2 MB, and a thread of its own faults them
/// in ahead of the pieces, so that the call's thread, which also reads and deciphers them, does not wait for the
/// clearing. Only hints: where the system has neither, the block is filled as before. The block must outlive what this
/// gives, whose end waits for that thread.
std::future<void> PrepareRoom(Bytes& block) {
    constexpr std::uintptr_t HugePage = 2 << 20, Page = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(block.data()), end = start + block.capacity();
    const auto first = (start + HugePage - 1) & ~(HugePage - 1), last = end & ~(HugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    try {
        return std::async(std::launch::async, [from = start & ~(Page - 1), end] {
            ::madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the call's thread meets each page as it comes.
        return {};
    }
}

/// A streamed call of its messages' serialised forms, made on a queue of its own so that the calling thread waits for
/// each step as on a plain call.
class StreamedCall {
public:
    StreamedCall(const std::shared_ptr<grpc::Channel>& channel, grpc::ClientContext* context, std::string_view method)
        : _context(context),
          _stub(channel),
          _call(_stub.PrepareCall(
              context, fmt::format("/{}/{}", proto::SharedDataController::service_full_name(), method), &_queue)) {
        _call->StartCall(this);
        _open = Wait();
    }
    ~StreamedCall() {
        if (!_finished) {
            _context->TryCancel();
            Finish();
        }
        _queue.Shutdown();
        void* tag = nullptr;
        bool ok = false;
        while (_queue.Next(&tag, &ok)) continue;
    }

    /// False once the call has ended, when the service refused a chunk or the connection went.
    bool Write(const grpc::ByteBuffer& chunk) {
        if (!_open) return false;
        _call->Write(chunk, this);
        return _open = Wait();
    }
    /// Sends the one request of a call whose answer is a stream, and says that no more comes.
    bool Ask(const grpc::ByteBuffer& request) {
        if (!Write(request)) return false;
        _asked = true;
        _call->WritesDone(this);
        return _open = Wait();
    }
    /// The answer's next message; false at its end, or once the call has ended.
    bool Read(grpc::ByteBuffer& message) {
        if (!_open) return false;
        _call->Read(&message, this);
        return _open = Wait();
    }
    /// Ends the call, and gives an upload's answer when the service stored the block.
    grpc::Status Finish(proto::DataId* reply = nullptr) {
        _finished = true;
        bool answered = false;
        grpc::ByteBuffer answer;
        if (_open && !_asked) {
            _call->WritesDone(this);
            Wait();
            _call->Read(&answer, this);
            answered = Wait();
        }
        grpc::Status status;
        _call->Finish(&status, this);
        Wait();
        if (!status.ok() || !reply) return status;
        if (!answered || !grpc::SerializationTraits<proto::DataId>::Deserialize(&answer, reply).ok())
            return {grpc::StatusCode::INTERNAL, "The service's answer to the upload cannot be read"};
        return status;
    }

private:
    bool Wait() {
        void* tag = nullptr;
        bool ok = false;
        return _queue.Next(&tag, &ok) && ok;
    }

    grpc::ClientContext* _context;
    grpc::GenericStub _stub;
    grpc::CompletionQueue _queue;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> _call;
    bool _open = false, _asked = false, _finished = false;
};

/// Adds a download's piece, as the call carries it, to the end of `block`, straight from the library's buffers, and
/// gives the block's size where no piece before it did. False for a piece that cannot be read.
bool AddPiece(grpc::ByteBuffer& piece, Bytes& block, std::optional<std::int64_t>& size) {
    using google::protobuf::internal::WireFormatLite;
    grpc::ProtoBufferReader stream(&piece);
    google::protobuf::io::CodedInputStream coded(&stream);
    while (const std::uint32_t tag = coded.ReadTag()) {
        const int field = WireFormatLite::GetTagFieldNumber(tag);
        if (field == proto::DataBlock::kSizeFieldNumber &&
            WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_VARINT) {
            std::uint64_t said = 0;
            if (!coded.ReadVarint64(&said)) return false;
            if (!size) size = std::int64_t(said);
        } else if (field == proto::DataBlock::kDataFieldNumber &&
                   WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            std::uint32_t left = 0;
            if (!coded.ReadVarint32(&left)) return false;
            while (left > 0) {
                const void* data = nullptr;
                int held = 0;
                if (!coded.GetDirectBufferPointer(&data, &held) || held <= 0) return false;
                const auto taken = std::min(left, std::uint32_t(held));
                const auto* bytes = static_cast<const std::uint8_t*>(data);
                block.insert(block.end(), bytes, bytes + taken);
                coded.Skip(int(taken));
                left -= taken;
            }
        } else if (!WireFormatLite::SkipField(&coded, tag)) {
            return false;
        }
    }
    return coded.ConsumedEntireMessage();
}

class SharedDataControllerClient final : public ISharedDataControllerClient {
public:
    SharedDataControllerClient(const SharedDataControllerClientFactory::Setup& setup,
                               std::shared_ptr<grpc::Channel> channel)
        : _setup(setup), _channel(channel), _stub(proto::SharedDataController::NewStub(channel)) {}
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
        return RunDetached([channel = _channel, calls = _calls, setup = _setup, groupId = std::move(groupId),
                            block = std::move(block), progress = std::move(progress), cancellation,
                            largestChunk]() -> std::string {
            const std::size_t length = block ? block->size() : 0;
            if (length == 0) return {};
            CallContext context(calls, setup.transferTimeout);
            StreamedCall upload(channel, context.get(), "AddNewDataInChunks");
            const std::size_t step = std::size_t(largestChunk);
            for (std::size_t offset = 0; offset < length; offset += step) {
                if (cancellation.IsCancellationRequested()) {
                    context->TryCancel();
                    upload.Finish();
                    throw OperationCancelled();
                }
                const std::size_t size = std::min(length - offset, step);
                // A refused chunk ends the call; its reason comes with `Finish`.
                if (!upload.Write(ChunkOf(groupId, block, offset, size, offset + step >= length))) break;
                if (progress) progress(int((offset + size) * 100 / length));
            }
            proto::DataId reply;
            Check(upload.Finish(&reply), "Uploading data", setup.address);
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
        return RunDetached([channel = _channel, calls = _calls, setup = _setup,
                            dataId = std::move(dataId)]() -> std::shared_ptr<const Bytes> {
            CallContext context(calls, setup.transferTimeout);
            proto::DataId request;
            request.set_id(dataId);
            grpc::ByteBuffer asked;
            bool ignored = false;
            grpc::SerializationTraits<proto::DataId>::Serialize(request, &asked, &ignored);
            StreamedCall download(channel, context.get(), "GetData");
            download.Ask(asked);
            // The pieces go straight into their place in the block, whose size the first one gives.
            Bytes block;
            std::optional<std::int64_t> size;
            std::string fault;
            std::future<void> room;
            for (grpc::ByteBuffer piece; fault.empty() && download.Read(piece);) {
                const bool first = !size;
                if (!AddPiece(piece, block, size)) {
                    fault = "a piece that cannot be read";
                    break;
                }
                // An empty block's piece says nothing of its size.
                if (first) {
                    if (!size) size = 0;
                    if (*size < 0 || *size > LargestBlock) {
                        fault = fmt::format("a block of {} bytes", *size);
                        break;
                    }
                    block.reserve(std::size_t(*size));
                    room = PrepareRoom(block);
                }
                if (std::ssize(block) > *size) fault = fmt::format("more than the {} bytes that it said", *size);
            }
            if (!fault.empty()) {
                context->TryCancel();
                download.Finish();
                throw SharedDataError(
                    fmt::format("Downloading data: the shared-data service at {} sent {}", setup.address, fault));
            }
            Check(download.Finish(), "Downloading data", setup.address);
            if (!size || std::ssize(block) != *size)
                throw SharedDataError(fmt::format(
                    "Downloading data: the shared-data service at {} ended the block early", setup.address));
            return std::make_shared<const Bytes>(std::move(block));
        });
    }

    void Dispose() override {
        const std::scoped_lock lock(_calls->mutex);
        // Also a call whose thread has not yet begun it.
        _calls->disposed = true;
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
    std::shared_ptr<grpc::Channel> _channel;
    std::shared_ptr<Stub> _stub;
    std::shared_ptr<Calls> _calls = std::make_shared<Calls>();
};

} // namespace

SharedDataControllerClientFactory::SharedDataControllerClientFactory(Setup setup) : _setup(std::move(setup)) {
    const auto colon = _setup.address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == _setup.address.size())
        throw SharedDataError(fmt::format("The shared-data service's address \"{}\" is not HOST:PORT", _setup.address));
    std::shared_ptr<grpc::ChannelCredentials> credentials;
    try {
        credentials = DeviceCredential::Read(_setup.authority).ChannelCredentials();
    } catch (const std::exception& error) {
        throw SharedDataError(
            fmt::format("The shared-data service cannot be called without the school's file: {}", error.what()));
    }
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, 10'000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10'000);
    // A scan is tens of megabytes: large frames and a wide window carry it at the speed of the connection.
    arguments.SetInt(GRPC_ARG_HTTP2_MAX_FRAME_SIZE, 16 * 1024 * 1024 - 1);
    arguments.SetInt(GRPC_ARG_HTTP2_STREAM_LOOKAHEAD_BYTES, 64 * 1024 * 1024);
    // A download's pieces are 4 MiB, a little more with their framing.
    arguments.SetMaxReceiveMessageSize(8 * 1024 * 1024);
    _channel = grpc::CreateCustomChannel(_setup.address, credentials, arguments);
}

std::unique_ptr<ISharedDataControllerClient> SharedDataControllerClientFactory::Create() const {
    return std::make_unique<SharedDataControllerClient>(_setup, _channel);
}

} // namespace Services

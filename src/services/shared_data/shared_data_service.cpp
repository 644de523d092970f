#include "services/shared_data/shared_data_service.h"

#include "engine/core/log.h"
#include "services/server/answer.h"

namespace Services {
namespace {

using namespace osmira::services;

constexpr auto SweepPeriod = std::chrono::seconds(5);

/// Answers the call with what `work` does, or with the reason it was refused.
grpc::ServerUnaryReactor* Answer(grpc::CallbackServerContext* context, const std::function<void()>& work) {
    grpc::ServerUnaryReactor* reactor = context->DefaultReactor();
    try {
        work();
        reactor->Finish(grpc::Status::OK);
    } catch (...) {
        reactor->Finish(StatusOf(std::current_exception(), context->peer()));
    }
    return reactor;
}

} // namespace

grpc::Status StatusOf(const std::exception_ptr& error, const std::string& peer) {
    try {
        std::rethrow_exception(error);
    } catch (const RefusedCall& refused) {
        return {StatusCodeOf(refused.reason), refused.what()};
    } catch (const std::exception& failed) {
        Engine::Log::Warning("A shared-data call from {} failed: {}", peer, failed.what());
    }
    return {grpc::StatusCode::UNAVAILABLE, "The shared data cannot be stored"};
}

/// The chunks of one block, read in order from one call; the last one is answered with the block's id.
class SharedDataService::ChunkReader final : public grpc::ServerReadReactor<DataChunk> {
public:
    ChunkReader(SharedDataStore& table, Context* context, DataId* reply)
        : _table(table), _peer(context->peer()), _reply(reply) {
        _upload.address = AddressOf(*context);
        StartRead(&_chunk);
    }

private:
    void OnReadDone(bool ok) override {
        if (!ok) return End(grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "The block ended before its last chunk"));
        try {
            const auto id = _table.AddChunk(_upload, _chunk.group_id(), _chunk.chunk(), _chunk.is_last());
            if (id) {
                _reply->set_id(*id);
                return End(grpc::Status::OK);
            }
        } catch (...) {
            return End(StatusOf(std::current_exception(), _peer));
        }
        StartRead(&_chunk);
    }
    void OnDone() override { delete this; }
    void End(const grpc::Status& status) {
        if (!status.ok()) Engine::Log::Guarded("Abandoning an upload", [&] { _table.Abandon(_upload); });
        Finish(status);
    }

    SharedDataStore& _table;
    std::string _peer;
    DataId* _reply;
    DataChunk _chunk;
    SharedDataStore::Upload _upload;
};

/// Sends one block in pieces, read from the store as the call goes on. Each goes once the one before has gone, so a
/// block is never held whole in memory here, and the client fills its copy as the pieces come, with no copy of the
/// whole in between. Fewer and larger ones leave the connection idle less often between two.
class SharedDataService::BlockWriter final : public grpc::ServerWriteReactor<DataBlock> {
public:
    BlockWriter(SharedDataStore& table, Context* context, const DataId& request) : _peer(context->peer()) {
        try {
            _reading = table.Open(request.id());
            _piece.set_size(_reading.size);
        } catch (...) {
            Finish(StatusOf(std::current_exception(), _peer));
            return;
        }
        // Even an empty block has a first piece, which gives its size.
        WriteNext();
    }

private:
    void WriteNext() {
        std::string& data = *_piece.mutable_data();
        // The piece that has gone lends its room to the next.
        if (_sent < _reading.size &&
            (!_reading.next(data) || data.empty() || _sent + std::ssize(data) > _reading.size)) {
            Engine::Log::Warning("A block of shared data for {} could not be read", _peer);
            Finish(grpc::Status(grpc::StatusCode::UNAVAILABLE, "The shared data cannot be read"));
            return;
        }
        _sent += std::ssize(data);
        StartWrite(&_piece);
    }
    void OnWriteDone(bool ok) override {
        // The client has gone, or cancelled; the call ends with that.
        if (!ok) return Finish(grpc::Status(grpc::StatusCode::CANCELLED, "The download was cut off"));
        if (_sent == _reading.size) return Finish(grpc::Status::OK);
        _piece.clear_size();
        WriteNext();
    }
    void OnDone() override { delete this; }

    std::string _peer;
    SharedDataStore::Reading _reading;
    std::int64_t _sent = 0;
    DataBlock _piece;
};

SharedDataService::SharedDataService(std::unique_ptr<SharedDataStore> store)
    : _store(std::move(store)), _table(*_store), _sweeper([this] { RemoveLapsed(); }) {}

SharedDataService::~SharedDataService() {
    {
        const std::scoped_lock lock(_mutex);
        _closed = true;
        _wake.notify_all();
    }
    _sweeper.join();
}

void SharedDataService::RemoveLapsed() {
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, SweepPeriod, [this] { return _closed; })) {
        lock.unlock();
        Engine::Log::Guarded("Removing lapsed data groups", [&] { _table.RemoveLapsed(); });
        lock.lock();
    }
}

grpc::ServerUnaryReactor* SharedDataService::CreateDataGroup(Context* context, const CreateDataGroupRequest* request,
                                                             DataGroupId* reply) {
    return Answer(context, [&] { reply->set_id(_table.CreateGroup(request->timeout_seconds(), AddressOf(*context))); });
}

grpc::ServerUnaryReactor* SharedDataService::KeepDataGroupAlive(Context* context, const DataGroupId* request,
                                                                DataDone*) {
    return Answer(context, [&] { _table.KeepAlive(request->id()); });
}

grpc::ServerReadReactor<DataChunk>* SharedDataService::AddNewDataInChunks(Context* context, DataId* reply) {
    return new ChunkReader(_table, context, reply);
}

grpc::ServerWriteReactor<DataBlock>* SharedDataService::GetData(Context* context, const DataId* request) {
    return new BlockWriter(_table, context, *request);
}

grpc::ServerUnaryReactor* SharedDataService::DeleteData(Context* context, const DataId* request, DataDone*) {
    return Answer(context, [&] { _table.Delete(request->id()); });
}

} // namespace Services

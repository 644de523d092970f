#pragma once

#include "services/contract/shared_data.grpc.pb.h"
#include "services/shared_data/shared_data_table.h"

#include <condition_variable>
#include <thread>

namespace Services {

/// The shared-data part of the service: the remote calls on the table of data groups and their blocks. Anyone who
/// reaches the service may call; a block is reached only through the random id that its upload was answered with.
class SharedDataService final : public osmira::services::SharedDataController::CallbackService {
public:
    explicit SharedDataService(std::unique_ptr<SharedDataStore> store);
    ~SharedDataService() override;

    SharedDataStore& Table() { return _table; }

private:
    using Context = grpc::CallbackServerContext;
    class ChunkReader;
    class BlockWriter;

    grpc::ServerUnaryReactor* CreateDataGroup(Context* context, const osmira::services::CreateDataGroupRequest* request,
                                              osmira::services::DataGroupId* reply) override;
    grpc::ServerUnaryReactor* KeepDataGroupAlive(Context* context, const osmira::services::DataGroupId* request,
                                                 osmira::services::DataDone* reply) override;
    grpc::ServerReadReactor<osmira::services::DataChunk>* AddNewDataInChunks(Context* context,
                                                                             osmira::services::DataId* reply) override;
    grpc::ServerWriteReactor<osmira::services::DataBlock>* GetData(Context* context,
                                                                   const osmira::services::DataId* request) override;
    grpc::ServerUnaryReactor* DeleteData(Context* context, const osmira::services::DataId* request,
                                         osmira::services::DataDone* reply) override;

    /// Removes lapsed groups now and then, also when nobody calls.
    void RemoveLapsed();

    std::unique_ptr<SharedDataStore> _store;
    SharedDataStore& _table;
    std::mutex _mutex;
    bool _closed = false;
    std::condition_variable _wake;
    std::thread _sweeper;
};

/// The answer to a refused or failed call, which is logged when it is not the caller's fault.
grpc::Status StatusOf(const std::exception_ptr& error, const std::string& peer);

} // namespace Services

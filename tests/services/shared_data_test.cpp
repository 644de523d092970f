/*
 * Checks how blocks of data are stored in groups that lapse unless they are kept alive. The same
 * rules are tried on a table that keeps its blocks in a folder, on a Redis store used by two
 * instances at once as by two processes, and through the gRPC client against a running host. Tests
 * of lapsing move a clock of their own by hand, so no time is really waited for. Tests of the
 * client wait through the fixture and look into the host's store as well, to see that a failed
 * call left nothing behind.
 */
#include "service_fixture.h"
#include "services/client/device_credential.h"
#include "services/contract/shared_data.grpc.pb.h"
#include "services/matchmaking/redis_connection.h"
#include "services/shared_data/redis_shared_data.h"
#include "services/shared_data/shared_data_client.h"
#include "services/shared_data/shared_data_service.h"

#include <grpcpp/grpcpp.h>
#include <hiredis/hiredis.h>

namespace {

using namespace Engine;
using namespace Testing;
using Services::RedisSharedData;
using Services::RefusedCall;
using Services::SharedDataError;
using Services::SharedDataTable;

// The distance from the first entry to the default iterator, which is the end. Entries of
// subfolders are not counted, and a folder that does not exist throws.
std::size_t FilesIn(const Path& folder) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(SharedDataTable, AGroupLapsesUnlessKeptAliveAndTakesItsBlocksWithIt) {
    TemporaryFolder folder;
    // The table reads this variable through its callback, so time moves only where the test adds
    // to it.
    auto now = SharedDataTable::Clock::time_point();
    SharedDataTable table({.folder = folder / "shared", .now = [&] { return now; }});
    const std::string kept = table.CreateGroup(10), lapsing = table.CreateGroup(10);
    EXPECT_EQ(kept.size(), 32u);
    EXPECT_NE(kept, lapsing);

    // An Upload carries one unfinished block from chunk to chunk. AddChunk returns an id only with
    // the chunk marked as the last, so "half" gets none.
    SharedDataTable::Upload done, unfinished;
    const auto id = table.AddChunk(done, lapsing, "bytes", true);
    ASSERT_TRUE(id);
    EXPECT_FALSE(table.AddChunk(unfinished, lapsing, "half", false));
    EXPECT_EQ(table.Read(*id), "bytes");
    // The finished block and the unfinished one have a file each.
    EXPECT_EQ(FilesIn(folder / "shared"), 2u);

    // Both groups are due at second 10. The one renewed at 9 is now due at 19, so at second 11 it
    // lives on and the other has lapsed.
    now += std::chrono::seconds(9);
    table.KeepAlive(kept);
    now += std::chrono::seconds(2);
    EXPECT_EQ(table.GroupCount(), 1);
    EXPECT_EQ(FilesIn(folder / "shared"), 0u);
    EXPECT_THROW(table.Read(*id), RefusedCall);
    // An upload cannot outlive its group: its last chunk is refused instead of making a block.
    EXPECT_THROW(table.AddChunk(unfinished, lapsing, "rest", true), RefusedCall);
    EXPECT_THROW(table.KeepAlive(lapsing), RefusedCall);
    table.KeepAlive(kept);
}

TEST(SharedDataTable, RefusesWhatNoCallMayDo) {
    TemporaryFolder folder;
    SharedDataTable table({.folder = folder / "shared", .maxBlockBytes = 8});
    const std::string group = table.CreateGroup(60);
    SharedDataTable::Upload upload;
    // Half of the 8 bytes allowed, left unfinished on purpose: the cases below go on with this
    // upload.
    table.AddChunk(upload, group, "1234", false);
    struct Case {
        std::string_view what;
        std::function<void()> call;
        RefusedCall::Reason reason;
    };
    // The upload holds 4 bytes, so "56789" would make it 9, over the limit of 8. The chunk for
    // another group is refused although that group exists, since an upload stays with the group
    // that it began in.
    for (const Case& c : std::initializer_list<Case>{
             {"a time-out of 0", [&] { table.CreateGroup(0); }, RefusedCall::Reason::Invalid},
             {"a chunk of another group", [&] { table.AddChunk(upload, table.CreateGroup(60), "5", true); },
              RefusedCall::Reason::Invalid},
             {"a block too large", [&] { table.AddChunk(upload, group, "56789", true); }, RefusedCall::Reason::Full},
             {"an unknown group",
              [&] {
                  // A fresh upload, as the one above belongs to a group and would be refused for
                  // that reason instead.
                  SharedDataTable::Upload other;
                  table.AddChunk(other, "g", "x", true);
              },
              RefusedCall::Reason::NotFound},
             // Ids are keys, never paths: a block's file is not reached by its name.
             {"a path for an id", [&] { table.Read("1.block"); }, RefusedCall::Reason::NotFound},
             {"a parent path for an id", [&] { table.Delete("../shared/1.block"); }, RefusedCall::Reason::NotFound},
             {"an unfinished block", [&] { table.Read(""); }, RefusedCall::Reason::NotFound}}) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const RefusedCall& refused) {
            // The reason is compared too, so a case that fails on some other rule does not pass.
            EXPECT_EQ(refused.reason, c.reason) << c.what;
        }
    }
    // The file that both path cases name is really there, so they were refused for not being ids.
    // It also shows that no refused call removed it.
    EXPECT_TRUE(std::filesystem::exists(folder / "shared" / "1.block"));
}

// Two instances on one Redis server and one clock act as two processes. Each step is done through
// one and checked through the other where it can be.
TEST(RedisSharedData, AGroupKeptAliveThroughOneProcessLivesOnTheOtherAndLapsesWithItsBlocks) {
    const RedisServer redis;
    auto now = RedisSharedData::Clock::now();
    const auto clock = [&] { return now; };
    RedisSharedData first({.address = redis.Address(), .now = clock}),
        second({.address = redis.Address(), .now = clock});
    const std::string kept = first.CreateGroup(10), lapsing = first.CreateGroup(10);

    SharedDataTable::Upload done, unfinished;
    EXPECT_FALSE(first.AddChunk(done, lapsing, "by", false));
    const auto id = first.AddChunk(done, lapsing, "tes", true);
    ASSERT_TRUE(id);
    EXPECT_FALSE(second.AddChunk(unfinished, lapsing, "half", false));
    EXPECT_EQ(second.Read(*id), "bytes");
    // The 5 bytes of the finished block and the 4 of the half one: unfinished uploads count as
    // stored.
    EXPECT_EQ(first.StoredBytes(), 9);

    // As with the table: renewed at second 9 the kept group is due at 19, the other was due at 10,
    // and it is now second 11. The renewal goes through the instance that did not create the
    // group.
    now += std::chrono::seconds(9);
    second.KeepAlive(kept);
    now += std::chrono::seconds(2);
    EXPECT_EQ(first.GroupCount(), 1);
    EXPECT_EQ(second.StoredBytes(), 0);
    EXPECT_THROW(first.Read(*id), RefusedCall);
    EXPECT_THROW(second.AddChunk(unfinished, lapsing, "rest", true), RefusedCall);
    EXPECT_THROW(first.KeepAlive(lapsing), RefusedCall);
    first.KeepAlive(kept);
    // Nothing of the lapsed group is left behind in the store.
    redisContext* context =
        redisConnect("127.0.0.1", std::stoi(redis.Address().substr(redis.Address().rfind(':') + 1)));
    // A connection of its own, to look at the keys without going through the class under test.
    ASSERT_TRUE(context && !context->err);
    auto* keys = static_cast<redisReply*>(redisCommand(context, "KEYS osmira:shared:*"));
    std::vector<std::string> left;
    for (std::size_t i = 0; i < keys->elements; ++i) left.emplace_back(keys->element[i]->str);
    // The id of the lapsed group and those of its blocks appear in no key. Only the kept group
    // still has a key with its id.
    EXPECT_THAT(left,
                testing::UnorderedElementsAre("osmira:shared:lapses", "osmira:shared:serial", "osmira:shared:bytes",
                                              "osmira:shared:owner:", "osmira:shared:group:" + kept));
    freeReplyObject(keys);
    redisFree(context);
}

// Every limit is reached with the help of what the other instance stored, so counts that each
// process kept for itself would let these calls through.
TEST(RedisSharedData, RefusesPastItsLimitsAcrossProcesses) {
    const RedisServer redis;
    Services::Limits limits;
    limits.groupsPerAddress = 1;
    limits.bytesPerGroup = 6;
    limits.diskBytes = 8;
    RedisSharedData first({.address = redis.Address(), .maxBlockBytes = 5, .limits = limits}),
        second({.address = redis.Address(), .maxBlockBytes = 5, .limits = limits});
    const std::string group = first.CreateGroup(60, "10.0.0.1");
    // The address already has its one group, made through the first instance. Another address is
    // still free to create one.
    EXPECT_THROW(second.CreateGroup(60, "10.0.0.1"), RefusedCall);
    const std::string other = second.CreateGroup(60, "10.0.0.2");
    SharedDataTable::Upload upload;
    first.AddChunk(upload, group, "1234", true);
    // Each call begins a new upload and ends it with the same chunk, so a case stands for one
    // whole block.
    const auto add = [](RedisSharedData& table, const std::string& group, std::string_view chunk) {
        SharedDataTable::Upload upload;
        table.AddChunk(upload, group, chunk, true);
    };
    struct Case {
        std::string_view what;
        std::function<void()> call;
        RefusedCall::Reason reason;
    };
    // The group holds 4 bytes by now. "123456" is over the 5 bytes of a block. "567" makes 7 in a
    // group that may have 6, though the store would take 7. "56789" fits its block and its empty
    // group, but makes 9 in a store of 8. The last time-out is one second over a day.
    for (const Case& c : std::initializer_list<Case>{
             {"a block too large", [&] { add(second, other, "123456"); }, RefusedCall::Reason::Full},
             {"a group past its bytes", [&] { add(second, group, "567"); }, RefusedCall::Reason::Full},
             {"the store past its bytes", [&] { add(second, other, "56789"); }, RefusedCall::Reason::Full},
             {"an id of no block", [&] { second.Read("1"); }, RefusedCall::Reason::NotFound},
             {"a time-out too long", [&] { second.CreateGroup(24 * 60 * 60 + 1); }, RefusedCall::Reason::Invalid}}) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const RefusedCall& refused) {
            EXPECT_EQ(refused.reason, c.reason) << c.what;
        }
    }
    // Only "1234" is counted. The refused blocks left nothing in the total that both instances
    // see.
    EXPECT_EQ(second.StoredBytes(), 4);
}

TEST(RedisSharedData, ABlockOfManyPiecesReadsBackWholeElsewhereAndAReadingEndsFailedWhenItGoes) {
    const RedisServer redis;
    RedisSharedData first({.address = redis.Address()}), second({.address = redis.Address()});
    const std::string group = first.CreateGroup(60);
    // Stored pieces of three sizes, each read into the room of another.
    std::string block(2 * 9'000'000 + 3, '\0');
    // The three chunks start with the byte values 0, 193 and 130, so chunks put together in the
    // wrong order do not compare equal.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = char(i * 7 + i / 9'000'000);
    const std::string_view all(block);
    // Stores the whole block anew on every call, in chunks of 9,000,000, 9,000,000 and 3 bytes,
    // and returns the id that comes with the last.
    const auto upload = [&] {
        SharedDataTable::Upload upload;
        first.AddChunk(upload, group, all.substr(0, 9'000'000), false);
        first.AddChunk(upload, group, all.substr(9'000'000, 9'000'000), false);
        return *first.AddChunk(upload, group, all.substr(18'000'000), true);
    };
    const std::string id = upload();
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both strings of 18 million bytes when
    // they differ.
    EXPECT_TRUE(second.Read(id) == block);

    // Past the piece fetched ahead, a reading of a block that has gone, or of a store that has, fails.
    for (const bool storeDies : {false, true}) {
        const std::string doomed = storeDies ? id : upload();
        SharedDataTable::Reading reading = second.Open(doomed);
        std::string piece;
        ASSERT_TRUE(reading.next(piece));
        EXPECT_TRUE(all.starts_with(piece));
        if (storeDies)
            redis.Kill();
        else
            first.Delete(doomed);
        // One piece may already have been fetched when the block or the store goes, so one more is
        // allowed after the first. The bound of 7 ends the loop if the reading does not fail.
        int more = 0;
        while (more < 7 && reading.next(piece)) ++more;
        EXPECT_LE(more, 1) << (storeDies ? "a store that has gone" : "a deleted block");
    }
}

TEST(RedisConnection, GetsAValueStraightIntoPlaceAndKeepsInStepPastAFailedOne) {
    const RedisServer redis;
    Services::RedisConnection connection(redis.Address());
    const std::string large(5'000'000, 'x');
    // An empty value, one that contains the line end of Redis's own protocol and must therefore be
    // read by its length, and one of 5 million bytes.
    for (const std::string& value : {std::string(), std::string("a\r\nb"), large}) {
        connection.Command({"SET", "value", value});
        // Longer than the first two values, so old text left behind the new would show.
        std::string into = "room of before";
        EXPECT_TRUE(connection.GetInto("value", into));
        EXPECT_TRUE(into == value) << into.size() << " bytes for " << value.size();
    }
    std::string into = "kept";
    // A missing key is no error: the result is false and the string keeps what it had.
    EXPECT_FALSE(connection.GetInto("none", into));
    EXPECT_EQ(into, "kept");
    connection.Command({"LPUSH", "list", "1"});
    // Redis answers GET on a list with an error, which is thrown. The PING after it gets its own
    // answer only if that reply was read to its end.
    EXPECT_THROW(connection.GetInto("list", into), std::runtime_error);
    EXPECT_EQ(Services::Text(*connection.Command({"PING"})), "PONG");
}

// A host that runs without matchmaking, relay and time, and a client connected to its shared data.
// The client is a member of this class and the host one of the base, so the client is destroyed
// first.
class SharedDataTest : public ServiceTest {
protected:
    void SetUp() override {
        auto setup = HostSetup();
        setup.matchmaking = setup.relay = setup.time = false;
        host = std::make_unique<Services::ServiceHost>(setup);
        client = Factory(host->Tls().device).Create();
    }
    // Port 0 stands for the host of this fixture. Tests give another port or authority to reach a
    // server that is faulty, absent or not trusted.
    Services::SharedDataControllerClientFactory Factory(const Path& authority, std::uint16_t port = 0) const {
        return Services::SharedDataControllerClientFactory(
            {.address = fmt::format("127.0.0.1:{}", port ? port : host->CallPort()), .authority = authority});
    }
    // The host's own store, to see what is kept without asking through the client.
    Services::SharedDataStore& Table() { return host->SharedData()->Table(); }

    std::unique_ptr<Services::ISharedDataControllerClient> client;
};

TEST_F(SharedDataTest, ABlockGoesUpInOrderedChunksAndComesBackWhole) {
    const std::string group = Await(client->CreateDataGroup(60));
    // One byte more than the chunk size given below, so the upload takes two chunks and the second
    // carries a single byte.
    auto block = std::make_shared<Bytes>(9'000'001);
    for (std::size_t i = 0; i < block->size(); ++i) (*block)[i] = std::uint8_t(i * 7 + i / 9'000'000);
    auto progress = std::make_shared<std::vector<int>>();
    const std::string id = Await(client->AddNewDataAsync(
        group, block, [progress](int percent) { progress->push_back(percent); }, {}, 9'000'000));
    // After the first chunk 9,000,000 of 9,000,001 bytes are sent, which is rounded down to 99.
    // 100 is kept for the end.
    EXPECT_EQ(*progress, (std::vector<int>{99, 100}));
    EXPECT_EQ(Table().StoredBytes(), 9'000'001);
    EXPECT_EQ(*Await(client->GetData(id)), *block);

    // Small and empty blocks: one call, and none.
    progress->clear();
    const auto small = std::make_shared<Bytes>(Bytes{1, 2, 3});
    const std::string smallId = Await(client->AddNewDataAsync(
        group, small, [progress](int percent) { progress->push_back(percent); }, {}, 9'000'000));
    EXPECT_EQ(*progress, std::vector<int>{100});
    EXPECT_EQ(Await(client->AddNewDataAsync(group, std::make_shared<Bytes>(), {}, {}, 9'000'000)), "");
    EXPECT_NE(smallId, id);

    Await(client->DeleteData(id));
    // What is left are the 3 bytes of the small block, as the empty one stored nothing.
    EXPECT_EQ(Table().StoredBytes(), 3);
    EXPECT_THROW(Await(client->GetData(id)), SharedDataError);
    Await(client->KeepDataGroupAlive(group));
    EXPECT_THROW(Await(client->KeepDataGroupAlive("no group")), SharedDataError);
}

// Two hosts share nothing but a Redis server and certificates, and a block stored through one is
// read, kept alive and deleted through the other.
TEST_F(ServiceTest, ABlockUploadedThroughOneProcessOnRedisDownloadsThroughAnother) {
    StartHost(true);
    auto setup = HostSetup(redis->Address());
    // The second host shows the certificate of the first, so both clients can use the same
    // authority.
    setup.certificates = host->Tls();
    const Services::ServiceHost other(setup);
    const auto clientOf = [&](std::uint16_t port) {
        return Services::SharedDataControllerClientFactory(
                   {.address = fmt::format("127.0.0.1:{}", port), .authority = host->Tls().device})
            .Create();
    };
    const auto teacher = clientOf(host->CallPort()), student = clientOf(other.CallPort());
    const std::string group = Await(teacher->CreateDataGroup(60));
    auto block = std::make_shared<Bytes>(9'000'001);
    for (std::size_t i = 0; i < block->size(); ++i) (*block)[i] = std::uint8_t(i * 13);
    const std::string id = Await(teacher->AddNewDataAsync(group, block, {}, {}, 9'000'000));
    EXPECT_EQ(*Await(student->GetData(id)), *block);
    Await(student->KeepDataGroupAlive(group));
    Await(student->DeleteData(id));
    // Deleted through the student's host, the block is gone for the teacher's as well.
    EXPECT_THROW(Await(teacher->GetData(id)), Services::SharedDataNotFound);
    // Neither process keeps the blocks on its disk.
    EXPECT_FALSE(std::filesystem::exists(serviceFolder / "shared" / "1.block"));
}

TEST_F(SharedDataTest, AnUploadThatIsRefusedOrCancelledFailsAndLeavesNothing) {
    const std::string group = Await(client->CreateDataGroup(60));
    // Three chunks of 1000 bytes, so a cancel after the first still has two to hold back.
    const auto block = std::make_shared<Bytes>(3000, std::uint8_t(7));
    // Caught by hand, as EXPECT_THROW checks the type alone and the message matters here.
    try {
        Await(client->AddNewDataAsync("no group", block, {}, {}, 1000));
        ADD_FAILURE() << "an upload into no group was stored";
    } catch (const SharedDataError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("no such data group"));
    }
    // Cancelled once its first chunk has gone.
    CancellationSource cancel;
    // The progress callback serves as the moment to cancel: it is called when a chunk has gone and
    // before the upload is complete.
    EXPECT_THROW(Await(client->AddNewDataAsync(
                     group, block, [&cancel](int) { cancel.Cancel(); }, cancel.Token(), 1000)),
                 OperationCancelled);
    // The client's task may fail before the service has noticed and cleaned up, so this waits for
    // the store to empty.
    RunUntil([&] { return Table().StoredBytes() == 0; });
    EXPECT_EQ(FilesIn(serviceFolder / "shared"), 0u);
    // The call's failures leave the client as it was.
    EXPECT_EQ(*Await(client->GetData(Await(client->AddNewDataAsync(group, block, {}, {}, 1000)))), *block);
}

// The group exists and the calls start after Dispose, so they end as cancelled because of the
// client's state and not because something was not found.
TEST_F(SharedDataTest, ADisposedClientEndsEveryCallAlsoOneThatItsThreadBeginsLater) {
    const std::string group = Await(client->CreateDataGroup(60));
    client->Dispose();
    EXPECT_THROW(Await(client->KeepDataGroupAlive(group)), OperationCancelled);
    EXPECT_THROW(Await(client->GetData("1")), OperationCancelled);
}

// Writes to the stub directly, to close the stream after a chunk that is not marked as the last.
TEST_F(SharedDataTest, AnUploadCutOffBeforeItsLastChunkLeavesNothing) {
    const std::string group = Await(client->CreateDataGroup(60));
    const auto channel = grpc::CreateChannel(fmt::format("127.0.0.1:{}", host->CallPort()),
                                             Services::DeviceCredential::Read(host->Tls().device).ChannelCredentials());
    const auto stub = osmira::services::SharedDataController::NewStub(channel);
    grpc::ClientContext context;
    // Both are written to until the call is finished, so they are declared before the writer and
    // outlive it.
    osmira::services::DataId reply;
    const auto writer = stub->AddNewDataInChunks(&context, &reply);
    osmira::services::DataChunk chunk;
    chunk.set_group_id(group);
    chunk.set_chunk(std::string(1000, 'x'));
    ASSERT_TRUE(writer->Write(chunk));
    writer->WritesDone();
    // The refusal comes from the service itself, and its store is already empty when the status
    // arrives, so nothing is waited for below.
    EXPECT_EQ(writer->Finish().error_code(), grpc::StatusCode::INVALID_ARGUMENT);
    EXPECT_EQ(Table().StoredBytes(), 0);
    EXPECT_EQ(FilesIn(serviceFolder / "shared"), 0u);
}

/// Answers every download with the pieces that it is given, as a service gone wrong might.
class PiecesService final : public osmira::services::SharedDataController::CallbackService {
public:
    // Set between calls and not during one: a running download refers to this vector and to the
    // pieces in it.
    std::vector<osmira::services::DataBlock> pieces;

private:
    using Piece = osmira::services::DataBlock;
    grpc::ServerWriteReactor<Piece>* GetData(grpc::CallbackServerContext*, const osmira::services::DataId*) override {
        // Sends one piece at a time, as gRPC allows a single write in flight: the constructor
        // starts the first, and each completed write starts the next until none is left.
        class Writer final : public grpc::ServerWriteReactor<Piece> {
        public:
            explicit Writer(const std::vector<Piece>& pieces) : _pieces(pieces) { Next(); }

        private:
            void Next() {
                if (_next == _pieces.size()) return Finish(grpc::Status::OK);
                // gRPC reads the message until OnWriteDone, so a pointer to the service's own
                // piece is passed and not one to a local copy.
                StartWrite(&_pieces[_next++]);
            }
            // A write that is not ok means that the stream is broken, so nothing more is sent and
            // the call is finished.
            void OnWriteDone(bool ok) override { ok ? Next() : Finish(grpc::Status::CANCELLED); }
            // OnDone is the last call that gRPC makes on a reactor. Nothing else owns the writer
            // that GetData made with new, so it frees itself here.
            void OnDone() override { delete this; }

            const std::vector<Piece>& _pieces;
            std::size_t _next = 0;
        };
        return new Writer(pieces);
    }
};

TEST_F(SharedDataTest, ADownloadTakesItsSizeFromTheFirstPieceAndRefusesPiecesThatDoNotFitIt) {
    PiecesService service;
    grpc::SslServerCredentialsOptions tls;
    // Shows the host's certificate, so the client trusts this server and a failure can only come
    // from the pieces.
    tls.pem_key_cert_pairs.push_back({host->Tls().KeyPem(), host->Tls().CertificatePem()});
    grpc::ServerBuilder builder;
    int port = 0;
    // The chosen port is written to `port` when the server is built and started, so it is read
    // after that.
    builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(tls), &port);
    builder.RegisterService(&service);
    const auto server = builder.BuildAndStart();
    const auto faulty = Factory(host->Tls().device, std::uint16_t(port)).Create();
    const auto piece = [](std::string data, std::int64_t size = 0) {
        osmira::services::DataBlock piece;
        piece.set_data(std::move(data));
        piece.set_size(size);
        return piece;
    };
    // The first piece announces 5 bytes for the whole block, 2 here and 3 in the next, which
    // carries no size.
    service.pieces = {piece("ab", 5), piece("cde")};
    EXPECT_EQ(*Await(faulty->GetData("id")), (Bytes{'a', 'b', 'c', 'd', 'e'}));
    struct Case {
        std::vector<osmira::services::DataBlock> pieces;
        std::string message;
    };
    // The first size is one more than a signed 32-bit number can hold, and is refused although
    // only 2 bytes came. In the second case 2 + 2 bytes exceed the 3 announced, and the 9 in the
    // later piece changes nothing. The third stops at 3 bytes of 5.
    for (Case& c : std::vector<Case>{{{piece("ab", std::int64_t(1) << 31)}, "a block of 2147483648 bytes"},
                                     {{piece("ab", 3), piece("cd", 9)}, "more than the 3 bytes"},
                                     {{piece("ab", 5), piece("c")}, "ended the block early"}}) {
        service.pieces = std::move(c.pieces);
        try {
            Await(faulty->GetData("id"));
            ADD_FAILURE() << c.message << " was taken";
        } catch (const SharedDataError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        }
    }
    server->Shutdown();
}

TEST_F(SharedDataTest, AServiceThatIsDownOrUntrustedFailsEachCallClearly) {
    TemporaryFolder otherFolder;
    // Certificates for the same address but from another folder, so the name fits and only the
    // trust is lacking.
    const auto stranger = Services::Certificates::MakeIfMissing(otherFolder.Path(), {"127.0.0.1"});
    struct Case {
        std::string_view what;
        Services::SharedDataControllerClientFactory factory;
        std::string message;
    };
    // The first client reaches the running host with the wrong authority. The second has the right
    // one but calls a port where nobody listens.
    for (Case& c :
         std::vector<Case>{{"untrusted", Factory(stranger.device), "is not trusted"},
                           {"down", Factory(host->Tls().device, std::uint16_t(FreePort())), "cannot be reached"}}) {
        const auto other = c.factory.Create();
        try {
            Await(other->CreateDataGroup(60));
            ADD_FAILURE() << c.what << " answered";
        } catch (const SharedDataError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message)) << c.what;
        }
    }
    // A missing authority file is noticed when the factory is made, before there is any client to
    // call.
    EXPECT_THROW(Factory(otherFolder / "missing.pem"), SharedDataError);
}

} // namespace

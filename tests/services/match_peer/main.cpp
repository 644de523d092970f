// A host in a process of its own: it opens a session with the matchmaking service, creates a match named by its
// argument, or with "--join ID" joins that match as a member does, says "ok ID TICKET", with the session's ticket, and
// holds the session until its input ends or it is killed.
#include "services/client/device_credential.h"
#include "services/contract/match_service.grpc.pb.h"

#include <grpcpp/grpcpp.h>

#include <iostream>

int main(int argc, char** argv) {
    const bool join = argc == 5 && std::string_view(argv[3]) == "--join";
    if (argc != 4 && !join) {
        std::cerr << "match-peer ADDRESS CREDENTIAL NAME|--join ID\n";
        return 2;
    }
    namespace proto = osmira::services;
    const auto channel = grpc::CreateChannel(argv[1], Services::DeviceCredential::Read(argv[2]).ChannelCredentials());
    const auto stub = proto::MatchService::NewStub(channel);
    grpc::ClientContext session;
    const auto stream = stub->Connect(&session, proto::ConnectRequest());
    proto::SessionStarted started;
    if (!stream->Read(&started)) {
        std::cout << "failed no session" << std::endl;
        return 1;
    }
    grpc::ClientContext context;
    context.AddMetadata("session", started.session());
    proto::MatchReply reply;
    grpc::Status status;
    if (join) {
        proto::JoinMatchRequest request;
        request.set_match_id(std::stoull(argv[4]));
        status = stub->JoinMatch(&context, request, &reply);
    } else {
        proto::CreateMatchRequest request;
        request.set_max_clients(4);
        proto::Entry& name = *request.add_data();
        name.set_key("Name");
        name.mutable_value()->set_text(argv[3]);
        status = stub->CreateMatch(&context, request, &reply);
    }
    if (!status.ok()) {
        std::cout << "failed " << status.error_message() << std::endl;
        return 1;
    }
    std::cout << "ok " << reply.match().id() << ' ' << started.voice_ticket() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    session.TryCancel();
    return 0;
}

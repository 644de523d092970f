// A host in a process of its own: it opens a session with the matchmaking service, creates a match named by its
// argument, says "ok ID TICKET", with the session's ticket, and holds the session until its input ends or it is killed.
#include "services/client/device_credential.h"
#include "services/contract/match_service.grpc.pb.h"

#include <grpcpp/grpcpp.h>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "match-peer ADDRESS CREDENTIAL NAME\n";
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
    proto::CreateMatchRequest request;
    request.set_max_clients(4);
    proto::Entry& name = *request.add_data();
    name.set_key("Name");
    name.mutable_value()->set_text(argv[3]);
    proto::MatchReply reply;
    if (const grpc::Status status = stub->CreateMatch(&context, request, &reply); !status.ok()) {
        std::cout << "failed " << status.error_message() << std::endl;
        return 1;
    }
    std::cout << "ok " << reply.match().id() << ' ' << started.voice_ticket() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    session.TryCancel();
    return 0;
}

/*
 * Makes one blocking call for the service's clock, over a channel and a stub that serve this call
 * alone, and turns the reply's Unix milliseconds into a system time point.
 */
#include "services/client/time_client.h"

#include "services/client/device_credential.h"
#include "services/contract/time.grpc.pb.h"

#include <fmt/format.h>
#include <grpcpp/grpcpp.h>

namespace Services {

std::chrono::system_clock::time_point AskTime(const std::string& address, const Engine::Path& credential,
                                              std::chrono::milliseconds timeout) {
    const auto channel = grpc::CreateChannel(address, DeviceCredential::Read(credential).ChannelCredentials());
    const auto stub = osmira::services::TimeService::NewStub(channel);
    grpc::ClientContext context;
    // The deadline is a point in time, not a duration, so connecting counts against `timeout` as
    // well; without it the call could block indefinitely.
    context.set_deadline(std::chrono::system_clock::now() + timeout);
    osmira::services::TimeReply reply;
    const grpc::Status status = stub->Now(&context, osmira::services::TimeRequest(), &reply);
    if (!status.ok())
        throw std::runtime_error(fmt::format("The services at {} gave no time: {}", address, status.error_message()));
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(reply.unix_milliseconds()));
}

} // namespace Services

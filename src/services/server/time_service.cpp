/*
 * Answers a remote call for the time within the callback itself: the system clock's reading goes
 * into the reply before the call finishes with OK.
 */
#include "services/server/time_service.h"

namespace Services {

grpc::ServerUnaryReactor* TimeService::Now(grpc::CallbackServerContext* context, const osmira::services::TimeRequest*,
                                           osmira::services::TimeReply* reply) {
    using namespace std::chrono;
    reply->set_unix_milliseconds(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    grpc::ServerUnaryReactor* reactor = context->DefaultReactor();
    reactor->Finish(grpc::Status::OK);
    return reactor;
}

} // namespace Services

#pragma once

#include "services/contract/time.grpc.pb.h"

namespace Services {

/// The network time part: the service's clock, over the remote calls' port and its TLS, so that a device takes the time
/// from its school's services alone.
class TimeService final : public osmira::services::TimeService::CallbackService {
    grpc::ServerUnaryReactor* Now(grpc::CallbackServerContext* context, const osmira::services::TimeRequest*,
                                  osmira::services::TimeReply* reply) override;
};

} // namespace Services

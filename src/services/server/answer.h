#pragma once

#include <grpcpp/grpcpp.h>

#include <functional>
#include <string>
#include <string_view>

namespace Services {

/// The address that a call comes from, as "127.0.0.1".
std::string AddressOf(const grpc::ServerContextBase& context);
/// What names the credential that the call's connection showed: its certificate. Empty without one.
std::string CredentialOf(const grpc::ServerContextBase& context);

/// Answers a call with what `work` does for the calling session (the call's "session" metadata, or none), or with the
/// reason that it was refused. Any other failure is logged with `what` and answered as unavailable, saying
/// `unavailable`.
grpc::ServerUnaryReactor* AnswerForSession(grpc::CallbackServerContext* context, std::string_view what,
                                           std::string_view unavailable,
                                           const std::function<void(const std::string& session)>& work);

} // namespace Services

/*
 * Runs a call's work to its end on the calling thread and turns the outcome into one gRPC status;
 * the helpers read the peer's address and certificate off the connection.
 */
#include "services/server/answer.h"

#include "engine/core/log.h"
#include "services/matchmaking/match_filters.h"
#include "services/server/limits.h"

namespace Services {

std::string AddressOf(const grpc::ServerContextBase& context) {
    return AddressOf(context.peer());
}

std::string CredentialOf(const grpc::ServerContextBase& context) {
    const auto auth = context.auth_context();
    // A client that showed no certificate leaves this property without values, which gives the
    // empty result.
    const auto certificate = auth ? auth->FindPropertyValues("x509_pem_cert") : std::vector<grpc::string_ref>();
    return certificate.empty() ? std::string() : std::string(certificate[0].data(), certificate[0].size());
}

grpc::ServerUnaryReactor* AnswerForSession(grpc::CallbackServerContext* context, std::string_view what,
                                           std::string_view unavailable,
                                           const std::function<void(const std::string& session)>& work) {
    // Owned by `context`, so it is returned and never freed here.
    grpc::ServerUnaryReactor* reactor = context->DefaultReactor();
    const auto& metadata = context->client_metadata();
    const auto found = metadata.find("session");
    // A `string_ref` promises no terminator, hence the copy by length.
    const std::string session = found == metadata.end() ? "" : std::string(found->second.data(), found->second.size());
    try {
        work(session);
        reactor->Finish(grpc::Status::OK);
    } catch (const RefusedCall& refused) {
        reactor->Finish(grpc::Status(StatusCodeOf(refused.reason), refused.what()));
    } catch (const std::exception& error) {
        // The error's own text stays in the log; the caller sees only `unavailable`.
        Engine::Log::Warning("{} from {} failed: {}", what, context->peer(), error.what());
        reactor->Finish(grpc::Status(grpc::StatusCode::UNAVAILABLE, std::string(unavailable)));
    }
    return reactor;
}

} // namespace Services

#pragma once

#include "services/contract/match_service.pb.h"

#include <fmt/format.h>
#include <grpcpp/support/status_code_enum.h>

#include <span>
#include <stdexcept>
#include <string_view>

namespace Services {

using osmira::services::Filter;
using osmira::services::Match;

/// A request that the service refuses, with the reason that its caller is told.
class RefusedCall : public std::runtime_error {
public:
    enum class Reason { Invalid, NotFound, NotAllowed, Full };
    RefusedCall(Reason reason, const std::string& message) : std::runtime_error(message), reason(reason) {}
    Reason reason;
};

/// The status that a refusal for `reason` is answered with.
grpc::StatusCode StatusCodeOf(RefusedCall::Reason reason);

/// SQL's LIKE: `%` is any run of characters, `_` one character (of UTF-8), and the rest must match exactly.
bool IsLike(std::string_view text, std::string_view pattern);

/// Throws `RefusedCall` for a filter without a value, or a pattern that is not text.
void CheckFilters(std::span<const Filter> filters);

/// Whether the match's data passes every filter. A key that the match lacks, or holds with a value of the other type,
/// passes none.
bool PassesAll(const Match& match, std::span<const Filter> filters);

} // namespace Services

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::http {

struct Request {
  std::string url;
  /// Sent as UTF-8 text in a POST; without it the request is a GET.
  std::optional<std::string> body;
  /// A longer answer ends the request as a failure.
  std::size_t maxBytes = std::size_t{32} << 20;
};

struct Response {
  int status = 0;
  std::string body;

  bool IsSuccess() const { return status >= 200 && status < 300; }
};

/// Blocks, so call it from a Task. Follows redirections, speaks only HTTP and HTTPS, verifies certificates
/// and gives up after 100 seconds. Any status is a response; throws std::runtime_error when none comes.
Response Send(const Request& request);

/// Percent-encodes text for use as one value in an address.
std::string Escape(std::string_view text);

/// When set, answers in place of the network. It is called on the requesting thread.
std::function<Response(const Request&)>& StandIn();

}  // namespace engine::http

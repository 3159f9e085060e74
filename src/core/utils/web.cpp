/*
 * Sends requests either inside a task or, for FetchJson, on the calling thread. FetchBody turns an
 * unsuccessful status into an exception, which HttpPost avoids by sending directly.
 */
#include "core/utils/web.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/json.h"

namespace game::Utils {
namespace {

std::string FetchBody(const std::string& uri) {
  http::Response response = http::Send({uri});
  if (!response.IsSuccess()) throw std::runtime_error(fmt::format("The server answered {}", response.status));
  return std::move(response.body);
}

}  // namespace

Task<std::string> HttpDownload(std::string uri) {
  // The address is captured by copy, since the task may outlive this call.
  return Task([uri] { return FetchBody(uri); });
}

Task<http::Response> HttpPost(std::string uri, std::string body) {
  return Task([request = http::Request{std::move(uri), std::move(body)}] { return http::Send(request); });
}

void FetchJson(const std::string& uri, const TypeInfo& type, void* value) {
  // A bad status or malformed JSON throws before the value is touched.
  ReadJson(Json::parse(FetchBody(uri)), type, value);
}

}  // namespace game::Utils

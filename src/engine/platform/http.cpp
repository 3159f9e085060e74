#include "engine/platform/http.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

#include "engine/platform/task.h"

namespace engine::http {
namespace {

constexpr long kTimeoutSeconds = 100;
constexpr long kMaxRedirections = 20;

struct Receiving {
  std::string& body;
  std::size_t maxBytes;
};

std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* into) {
  Receiving& receiving = *static_cast<Receiving*>(into);
  // Taking less than was offered ends the transfer.
  if (receiving.body.size() + count > receiving.maxBytes) return 0;
  receiving.body.append(bytes, count);
  return count;
}

int ShouldAbort(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return TasksAreStopping(); }

}  // namespace

Response Send(const Request& request) {
  if (StandIn()) return StandIn()(request);

  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> postHeaders(
      curl_slist_append(nullptr, "Content-Type: text/plain; charset=utf-8"), curl_slist_free_all);
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> client(curl_easy_init(), curl_easy_cleanup);
  if (started != CURLE_OK || !client) throw std::runtime_error("The HTTP client cannot be started");

  Response response;
  CURL* curl = client.get();
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirections);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
  Receiving receiving{response.body, request.maxBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiving);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ShouldAbort);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (request.body) {
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, postHeaders.get());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
  }
  if (const CURLcode result = curl_easy_perform(curl); result != CURLE_OK) {
    throw std::runtime_error(curl_easy_strerror(result));
  }

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  return response;
}

std::string Escape(std::string_view text) {
  if (text.empty()) return "";  // curl takes a length of 0 to mean "up to the terminator"
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

std::function<Response(const Request&)>& StandIn() {
  static std::function<Response(const Request&)> standIn;
  return standIn;
}

}  // namespace engine::http

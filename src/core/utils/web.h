#pragma once

// Requests that run beside the game. A failure is thrown by the task's `Get`, and nothing is logged.

#include <string>

#include "core/prelude.h"
#include "engine/platform/http.h"
#include "engine/platform/task.h"
#include "engine/reflect/type_of.h"

namespace game::Utils {

/// The body. A status other than success is a failure.
Task<std::string> HttpDownload(std::string uri);
/// The response, whatever its status.
Task<http::Response> HttpPost(std::string uri, std::string body);

/// Blocks: the JSON at `uri`, read into a described value that holds no assets or references.
void FetchJson(const std::string& uri, const TypeInfo& type, void* value);

template <class T>
Task<T> HttpGet(std::string uri) {
  return Task<T>([uri, &type = TypeOf<T>()] {
    T value{};
    FetchJson(uri, type, &value);
    return value;
  });
}

/// The same result, unless `seconds` pass first. The task itself then runs on unobserved.
template <class T>
Task<T> TaskTimeout(Task<T> task, float seconds) {
  return Task<T>([task, seconds] {
    if (!task.WaitFor(seconds)) throw std::runtime_error("The operation has timed out.");
    return task.Get();
  });
}

}  // namespace game::Utils

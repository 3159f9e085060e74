#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace engine {

/// `Exception` is an error that code caught and reported, such as one thrown out of a component; it counts as
/// an error wherever errors are counted.
enum class LogLevel { Info, Warning, Error, Exception };

/// Any thread may log.
void Log(LogLevel level, std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Entries below `level` are not printed to the error stream. Listeners hear them all the same.
void SetConsoleLogLevel(LogLevel level);

/// Hears every entry for as long as it exists: one at a time, on the thread that logged it.
class LogListener {
 public:
  using Callback = std::function<void(LogLevel, std::string_view)>;

  explicit LogListener(Callback callback);
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;
  ~LogListener();

 private:
  friend void Log(LogLevel, std::string_view);
  Callback callback;
};

}  // namespace engine

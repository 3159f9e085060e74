/*
 * Prints each entry to the error stream and then hands it to the registered listeners, all under
 * one lock, so that entries from several threads come out one after another. Listeners join and
 * leave the list under that same lock. The state is built on first use.
 */
#include "engine/platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Logger {
  Logger() { console.set_pattern("%^%l%$: %v"); }

  // Recursive, as a callback runs with the lock held and may itself log or create a listener on
  // the same thread.
  std::recursive_mutex mutex;
  // This sink does no locking of its own and relies on the mutex above.
  spdlog::logger console{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
  std::vector<LogListener*> listeners;
  bool notifying = false;
};

Logger& TheLogger() {
  static Logger& logger = *new Logger;  // never destroyed: destructors of statics may log
  return logger;
}

spdlog::level::level_enum ToConsoleLevel(LogLevel level) {
  return level == LogLevel::Info      ? spdlog::level::info
         : level == LogLevel::Warning ? spdlog::level::warn
                                      : spdlog::level::err;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
  Logger& logger = TheLogger();
  const std::lock_guard lock(logger.mutex);
  logger.console.log(ToConsoleLevel(level), spdlog::string_view_t(text.data(), text.size()));
  if (logger.notifying) return;  // a listener that logs must not hear itself
  logger.notifying = true;
  // By index: a listener may add another.
  for (size_t i = 0; i < logger.listeners.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // An exception that escaped would leave `notifying` set and silence the listeners from then
    // on. The error logged here reaches the console only, as `notifying` is still true.
    try {
      logger.listeners[i]->callback(level, text);
    } catch (const std::exception& error) {
      LogError("A log listener failed: {}", error.what());
    }
  }
  logger.notifying = false;
}

void SetConsoleLogLevel(LogLevel level) { TheLogger().console.set_level(ToConsoleLevel(level)); }

LogListener::LogListener(Callback callback) : callback(std::move(callback)) {
  const std::lock_guard lock(TheLogger().mutex);
  TheLogger().listeners.push_back(this);
}

LogListener::~LogListener() {
  const std::lock_guard lock(TheLogger().mutex);
  std::erase(TheLogger().listeners, this);
}

}  // namespace engine

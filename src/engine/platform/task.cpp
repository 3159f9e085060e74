/*
 * Runs each piece of work on its own thread and keeps a shared future for it in a list besides the
 * one in the task. StopTasks raises a flag that work can poll, then takes the list batch by batch
 * until it stays empty. The lock guards the list alone and is not held during those waits, as a
 * task that starts another needs it.
 */
#include "engine/platform/task.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex runningMutex;
// Holding a future here is what lets a caller drop its task without waiting for it.
std::vector<std::shared_future<void>> running;
std::atomic<bool> stopping = false;

bool IsReady(const std::shared_future<void>& future, float seconds) {
  return future.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
}

std::vector<std::shared_future<void>> TakeRunning() {
  const std::lock_guard lock(runningMutex);
  return std::exchange(running, {});
}

}  // namespace

struct TaskBase::State {
  std::shared_future<void> future;
};

void TaskBase::Start(std::function<void()> work) {
  state = std::make_shared<State>(State{std::async(std::launch::async, std::move(work))});
  const std::lock_guard lock(runningMutex);
  // The last future from std::async blocks when destroyed, so only finished ones are dropped.
  std::erase_if(running, [](const auto& future) { return IsReady(future, 0); });
  running.push_back(state->future);
}

bool TaskBase::WaitFor(float seconds) const { return IsReady(state->future, seconds); }
void TaskBase::Finish() const { state->future.get(); }

bool TasksAreStopping() { return stopping; }

void StopTasks() {
  stopping = true;
  // A task may start another.
  for (auto batch = TakeRunning(); !batch.empty(); batch = TakeRunning()) {
    // Waiting, unlike get, does not throw what the work threw.
    for (const auto& future : batch) future.wait();
  }
  stopping = false;
}

}  // namespace engine

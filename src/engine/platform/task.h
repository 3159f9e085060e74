#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

/// What every task offers, whatever it yields. Copies share the one piece of work, which goes on when the
/// last of them is dropped.
class TaskBase {
 public:
  bool IsDone() const { return WaitFor(0); }
  /// Blocks for at most that long, and tells whether the task is done.
  bool WaitFor(float seconds) const;

 protected:
  void Start(std::function<void()> work);
  /// Blocks until the work is done, and throws what it threw.
  void Finish() const;

 private:
  struct State;
  std::shared_ptr<State> state;
};

/// Work on a thread of its own, which must leave the scene alone. A routine waits for it by polling:
///
///     Task<std::string> task([path] { return ReadFile(path); });
///     while (!task.IsDone()) co_await NextFrame();
///     Use(task.Get());
template <class T = void>
class Task : public TaskBase {
 public:
  explicit Task(std::function<T()> work) {
    Start([result = result, work = std::move(work)] { result->emplace(work()); });
  }

  /// Blocks until the result is there. Throws what the work threw.
  T& Get() const {
    Finish();
    return **result;
  }

 private:
  std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
};

template <>
class Task<void> : public TaskBase {
 public:
  explicit Task(std::function<void()> work) { Start(std::move(work)); }
  void Get() const { Finish(); }
};

template <class Work>
Task(Work) -> Task<std::invoke_result_t<Work>>;

/// True while the engine waits for the tasks to end: long work should look at it and give up.
bool TasksAreStopping();
/// Waits for every task. The engine calls it when it shuts down.
void StopTasks();

}  // namespace engine

#include "engine/platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/platform/host.h"

namespace engine {
namespace {

void OpenWithDesktop(const std::string& target) {
  if (OpenerStandIn()) return OpenerStandIn()(target);
  // The handle is dropped at once, so the opener runs on by itself and its exit code is not looked
  // at.
  const ChildProcess opener({.program = "xdg-open", .arguments = {target}});
}

}  // namespace

ChildProcess::ChildProcess(const Options& options) {
  std::vector<char*> arguments = {const_cast<char*>(options.program.c_str())};
  for (const std::string& argument : options.arguments)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  Descriptor childErrors;
  if (options.captureErrors) {
    int ends[2];
    // Close-on-exec keeps both ends out of started programs; the copy that dup2 makes on standard
    // error does not inherit the flag.
    if (pipe2(ends, O_CLOEXEC) != 0)
      throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
    errors = Descriptor(ends[0]);
    childErrors = Descriptor(ends[1]);
    // Only the reading end is non-blocking, so the program itself can still wait on a full pipe.
    fcntl(errors.Get(), F_SETFL, O_NONBLOCK);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (childErrors) posix_spawn_file_actions_adddup2(&actions, childErrors.Get(), STDERR_FILENO);
  if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  const int failure = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno.
  if (failure != 0) {
    throw std::system_error(failure, std::generic_category(), "Cannot start " + options.program.string());
  }
}

ChildProcess::~ChildProcess() {
  // Someone has to collect the exit code, or the ended process lingers in the system's table.
  if (!ExitCode()) std::thread([id = id] { waitpid(id, nullptr, 0); }).detach();
}

void ChildProcess::Reap(int flags) {
  if (exitCode) return;
  int status = 0;
  const int reaped = waitpid(id, &status, flags);
  // With WNOHANG, waitpid gives 0 while the program runs, and the code stays empty. An exit with 3
  // gives 3, an end by SIGKILL 128 + 9 = 137.
  if (reaped == id) exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // An interrupted wait leaves the code empty, so Wait tries again; another error must set one, or
  // Wait would loop for ever.
  if (reaped < 0 && errno != EINTR) exitCode = -1;
}

std::optional<int> ChildProcess::ExitCode() {
  Reap(WNOHANG);
  return exitCode;
}

int ChildProcess::Wait() {
  while (!exitCode) Reap(0);
  return *exitCode;
}

void ChildProcess::Kill() {
  // Once it is reaped, the id may be another program's.
  if (ExitCode()) return;
  kill(id, SIGKILL);
  Wait();
}

std::vector<std::string> ChildProcess::TakeErrorLines() {
  std::vector<std::string> lines;
  if (!errors) return lines;
  if (errors.AppendTo(unfinishedLine)) {
    errors = Descriptor();
    if (!unfinishedLine.empty() && !unfinishedLine.ends_with('\n')) unfinishedLine += '\n';
  }
  std::size_t start = 0;
  // After "ab\ncd" the call returns "ab" and keeps "cd" until its line break arrives.
  for (std::size_t end = 0; (end = unfinishedLine.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(unfinishedLine.substr(start, end - start));
  }
  unfinishedLine.erase(0, start);
  return lines;
}

void OpenLink(const std::string& url) {
  // The opener would take a leading dash for an option.
  if (url.empty() || url.starts_with('-')) throw std::invalid_argument("Not an address: " + url);
  OpenWithDesktop(url);
}

// An absolute path replaces the working folder in this join.
void OpenPath(const std::filesystem::path& path) { OpenWithDesktop(host::WorkingFolder() / path); }

std::function<void(const std::string&)>& OpenerStandIn() {
  static std::function<void(const std::string&)> standIn;
  return standIn;
}

}  // namespace engine

/*
 * Runs the platform layer against real operating-system resources: temporary folders, threads,
 * child processes and a socket on the loopback address. The store and clock tests use the shared
 * engine fixture, because they change state that outlives a single call, such as the loaded values
 * and the overridden time. The HTTP test plays the server itself on a background task, so requests
 * and accepts have to pair up in order, or the test hangs.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/http.h"
#include "engine/platform/process.h"
#include "engine/platform/store.h"
#include "engine/platform/task.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

TEST(Files, AreReplacedWholeOrNotAtAll) {
  const TemporaryFolder folder;
  // The explicit length keeps the null byte in the data; without it the string would end after the
  // first letter.
  const std::string bytes = std::string("a\0b", 3) + std::string(200000, 'x');
  WriteFile(folder.Path() / "file", "old");
  WriteFile(folder.Path() / "file", bytes);
  EXPECT_EQ(ReadFile(folder.Path() / "file"), bytes);

  fs::create_directory(folder.Path() / "taken");
  EXPECT_THROW(WriteFile(folder.Path() / "taken", "x"), fs::filesystem_error);
  EXPECT_THROW(ReadFile(folder.Path() / "taken"), fs::filesystem_error);
  EXPECT_THROW(ReadFile(folder.Path() / "missing"), fs::filesystem_error);
  // Two entries remain, the file and the folder, so the write that failed must have removed
  // whatever it had started.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2) << "a draft was left behind";
}

TEST(Encoding, MatchesTheStandards) {
  EXPECT_EQ(ToHex(Md5("abc")), "900150983CD24FB0D6963F7D28E17F72");
  // The last case has the bits 111110 111111 111111 111110, that is 62, 63, 63, 62, so it covers
  // both symbols that are neither letters nor digits.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xfe", "+//+"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
  EXPECT_EQ(FromBase64("Zm9v\nYmFy"), "foobar");
  // In turn: missing padding, a lone character that carries just six bits, data after the padding,
  // and a character outside the alphabet.
  for (const char* broken : {"Zg", "Z===", "Zg==Zg==", "Zm9!"}) {
    EXPECT_THROW(FromBase64(broken), std::invalid_argument) << broken;
  }
}

using PlatformTest = EngineTest;

TEST_F(PlatformTest, TheStoreKeepsValuesAndSurvivesADamagedFile) {
  store::SetInt("count", 3);
  store::SetFloat("volume", 1);
  store::SetString("name", "Ягода");
  store::SetInt("gone", 0);
  store::Remove("gone");
  // Unloading drops the values held in memory, so the reads below have to come from what was
  // saved.
  store::Unload();
  EXPECT_EQ(store::GetInt("count"), 3);
  EXPECT_EQ(store::GetFloat("volume"), 1);
  EXPECT_EQ(store::GetString("name"), "Ягода");
  // A value of another type counts as absent and yields the fallback.
  EXPECT_EQ(store::GetInt("name", -1), -1);
  EXPECT_FALSE(store::Has("gone"));

  // Valid JSON, but an array where keys are needed. The store has to start afresh and warn once,
  // not again for each later call.
  WriteFile(host::PersistentFolder() / "store.json", "[1]");
  store::Unload();
  store::SetInt("count", 4);
  EXPECT_EQ(store::GetInt("count"), 4);
  EXPECT_THAT(TakeLog().warnings, ElementsAre(HasSubstr("cannot be read")));
}

TEST_F(PlatformTest, TheClockCanBeSet) {
  // The time set here is taken as UTC: 01:46:40 on that day is exactly a billion seconds after the
  // start of 1970.
  host::Overridden().now = {2001, 9, 9, 1, 46, 40};
  EXPECT_EQ(host::UnixTime(), 1'000'000'000);
  EXPECT_EQ(host::LocalNow().minute, 46);
}

TEST(Tasks, YieldResultsAndFailuresAndOutliveTheirHandles) {
  EXPECT_EQ(Task([] { return 7; }).Get(), 7);
  EXPECT_THROW(Task([] { throw std::out_of_range("x"); }).Get(), std::out_of_range);

  std::atomic<bool> ended = false;
  // The handle is a temporary that dies at the end of this statement while its work still spins.
  // StopTasks must both raise the stop flag and wait for the work, since the flag it sets is a
  // local captured by reference and is read right after.
  EXPECT_FALSE(Task([&] {
                 while (!TasksAreStopping()) std::this_thread::yield();
                 ended = true;
               }).IsDone());
  StopTasks();
  EXPECT_TRUE(ended);
}

TEST(ChildProcesses, GetTheirArgumentsUntouched) {
  const TemporaryFolder folder;
  // With sh -c, the argument after the script becomes $0, so its space, semicolon and dollar sign
  // show whether a shell touched it on the way. The script writes to the error stream because that
  // is the one captured.
  ChildProcess child(
      {.program = "sh",
       .arguments = {"-c", R"sh(printf '%s\n%s' "$0" "$(pwd -P)" >&2; exit 3)sh", "a b; $HOME"},
       .folder = folder.Path(),
       .captureErrors = true});
  EXPECT_EQ(child.Wait(), 3);
  EXPECT_THAT(child.TakeErrorLines(), ElementsAre("a b; $HOME", fs::canonical(folder.Path()).string()));

  ChildProcess sleeper({.program = "sleep", .arguments = {"60"}, .captureErrors = true});
  // This must return at once with nothing; waiting for output would hold the test for the whole
  // minute.
  EXPECT_TRUE(sleeper.TakeErrorLines().empty());
  EXPECT_FALSE(sleeper.ExitCode());
  sleeper.Kill();
  EXPECT_TRUE(sleeper.ExitCode());

  EXPECT_THROW(ChildProcess({.program = folder.Path() / "missing"}), std::system_error);
  EXPECT_THROW(OpenLink("--option"), std::invalid_argument);
}

TEST(Http, PostsToAServerAndReadsNoLocalFile) {
  const Descriptor server(socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  // The port is left at zero, so the system picks a free one, and getsockname reads it back for
  // the address below.
  ASSERT_EQ(bind(server.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(listen(server.Get(), 1), 0);
  getsockname(server.Get(), reinterpret_cast<sockaddr*>(&address), &size);
  setenv("no_proxy", "127.0.0.1", 1);

  const Task received([&] {
    const Descriptor client(accept(server.Get(), nullptr, nullptr));
    std::string request;
    // Stops at the known end of the body. Reading on to the end of the stream would block while
    // the client waits for its answer.
    for (char byte; !request.ends_with("hello") && read(client.Get(), &byte, 1) == 1;) request += byte;
    const std::string_view reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope";
    send(client.Get(), reply.data(), reply.size(), 0);

    // Then an answer longer than the next request takes.
    const Descriptor second(accept(server.Get(), nullptr, nullptr));
    // The first connection is still open here, so the client has to open a new one for its second
    // request.
    std::string get;
    for (char byte; !get.ends_with("\r\n\r\n") && read(second.Get(), &byte, 1) == 1;) get += byte;
    const std::string_view longer = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789";
    send(second.Get(), longer.data(), longer.size(), 0);
    return request;
  });
  const std::string serverAddress = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
  const http::Response response = http::Send({serverAddress + "?q=" + http::Escape("a&b"), "hello"});
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "nope");
  // The third field limits the size of the answer: ten bytes arrive where four are allowed.
  EXPECT_THROW(http::Send({serverAddress, std::nullopt, 4}), std::runtime_error);
  // Get waits until both answers are sent, then yields the first request, in which the ampersand
  // must be escaped.
  EXPECT_THAT(received.Get(), testing::StartsWith("POST /?q=a%26b "));

  EXPECT_THROW(http::Send({"file:///etc/os-release"}), std::runtime_error);
}

}  // namespace
}  // namespace engine

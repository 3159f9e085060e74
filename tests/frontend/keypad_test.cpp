/*
 * Checks the tower's keypad puzzle and the scene that ends it, from clicked digits to web requests
 * and downloaded files. The digits gather in one shared code, the fourteenth locks the keys and
 * starts the check, and the display's text and colour tell how far it has come. Most tests get
 * their answers from a function put in place of the network, while one runs a small socket server.
 * Requests run on threads of their own, so the fixture locks its record of them and tests wait for
 * results with Await.
 */
#include "frontend/puzzle/keypad.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>

#include "engine/platform/descriptor.h"
#include "engine/platform/encoding.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/store.h"
#include "engine/render/text/world_text.h"
#include "frontend/shell/menu_controller.h"
#include "support/engine_test.h"
#include "world/maps/map_config.h"

namespace game {
namespace {

// Fourteen digits, the length at which the keypad starts its check without a further key.
constexpr std::string_view kRightCode = "31415926535897";

/// The keypad on the top floor of the tower, with a server that knows one code, when its addresses are set.
class KeypadTest : public EngineTest {
 protected:
  KeypadTest() : EngineTest({.start = playtest::Start::Sandbox, .map = "Tower"}) {
    for (Ref<EggBehaviour> key : FindComponents<EggBehaviour>()) keys[key->Number] = key;
    // The test reads the display through key 0, whichever key is clicked. A tower without that key
    // throws here.
    display = keys.at(0)->TextMesh;
    // Asked on the requests' own threads.
    http::StandIn() = [this](const http::Request& request) {
      {
        // Several requests may report at once while the test reads the list, so each access takes
        // the lock.
        const std::lock_guard lock(mutex);
        requests.push_back(request.url);
      }
      // The code is the end of the address, so comparing the ending is enough to tell the right
      // one. An address that matches nothing gets a 404.
      if (request.url.starts_with("https://puzzle.test/check?code="))
        return http::Response{200, request.url.ends_with(kRightCode) ? "true" : "false"};
      if (request.url == "https://puzzle.test/keypad.jpg" && pictureThere) return http::Response{200, "JPEG"};
      if (request.url == "https://puzzle.test/final-file") return http::Response{200, "the end"};
      return http::Response{404, ""};
    };
  }

  // The engine waits for its requests, which use this fixture, before the fixture goes.
  ~KeypadTest() override { Quit(); }

  // The keypad reads its addresses from the store in Base64. Call this before typing, as a check
  // with no address fails without a request.
  static void SetAddresses() {
    store::SetString(puzzle::kCheckAddressKey, ToBase64("https://puzzle.test/check?code="));
    store::SetString(puzzle::kPictureAddressKey, ToBase64("https://puzzle.test/keypad.jpg"));
    store::SetString(puzzle::kFinalFileAddressKey, ToBase64("https://puzzle.test/final-file"));
  }

  void Type(std::string_view digits) {
    // Brings the camera close to the middle key, so that the keys around it can be clicked at
    // their places on the screen.
    LookAt(keys.at(5)->object->Position(), 1.2f);
    Frames();
    // Subtracting the character zero turns a digit into its number, so the character 7 finds key
    // 7.
    for (const char digit : digits) ClickAt(ToScreen(keys.at(digit - '0')->object->Position()));
  }
  std::string Shown() const { return display->GetText(); }
  std::vector<std::string> Requests() {
    // The copy is made under the lock, so the caller can look at it while further requests arrive.
    const std::lock_guard lock(mutex);
    return requests;
  }
  /// Runs until it holds, giving the requests, which run beside the game, time of their own.
  template <class Condition>
  bool Await(Condition done, float seconds = 5) {
    return RunUntil(
        [&] {
          // Game time can run far ahead of real time, and the wait could use up its seconds before
          // a request's thread had run at all. Each look at the condition therefore spends 2 ms of
          // real time.
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return done();
        },
        seconds);
  }
  /// Waits for the display to show the text, and gives its colour then.
  Color WhenShown(std::string_view text) {
    // A text that never comes is recorded as a failure but does not stop the test; the colour
    // returned is then that of whatever is showing.
    EXPECT_TRUE(Await([&] { return Shown() == text; })) << text << " never showed; at the end: " << Shown();
    return display->color;
  }

  std::map<int, Ref<EggBehaviour>> keys;
  Ref<WorldText> display;
  std::mutex mutex;
  std::vector<std::string> requests;
  // Set it before typing a code, since the answering function reads it from a request's thread.
  bool pictureThere = true;
};

TEST_F(KeypadTest, WithoutAnAddressTheCheckFailsWithoutAskingAndTheKeysWorkAgain) {
  ASSERT_EQ(keys.size(), 10u);
  EXPECT_EQ(keys.at(7)->object->Name(), "7 button");
  Type("1234567890123");
  EXPECT_EQ(Shown(), "1234567890123");
  // Thirteen digits only show on the display; this one completes the code and locks the keys.
  Type("4");
  EXPECT_FALSE(EggBehaviour::canEnter);
  EXPECT_EQ(EggBehaviour::enteredCode, "12345678901234");
  EXPECT_EQ(WhenShown("Checking~"), (Color{0, 1, 1, 1}));
  Type("5");
  EXPECT_EQ(Shown(), "Checking~") << "no typing while it checks";

  EXPECT_EQ(WhenShown("ERROR"), (Color{1, 0, 0, 1}));
  ExpectLoggedError("Could not check the code");
  EXPECT_THAT(TakeLog().notifications, testing::Contains("This puzzle requires an internet connection"));
  // The error clears by itself within two seconds: the keys open, the text goes and the colour is
  // white again.
  EXPECT_TRUE(RunUntil([] { return EggBehaviour::canEnter; }, 2));
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(display->color, colors::kWhite);
  EXPECT_TRUE(display->enabled);
  EXPECT_TRUE(Requests().empty());
  // A lone 9 on the display shows that the earlier fourteen digits are gone.
  Type("9");
  EXPECT_EQ(Shown(), "9");
}

TEST_F(KeypadTest, AWrongCodeIsIncorrectAndARightOneBringsThePictureDown) {
  SetAddresses();
  Type("00000000000000");
  EXPECT_EQ(WhenShown("Incorrect"), (Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_TRUE(RunUntil([] { return EggBehaviour::canEnter; }, 2));
  EXPECT_EQ(Shown(), "");
  // One check makes exactly one request, with the digits put at the end of the stored address.
  EXPECT_EQ(Requests(), std::vector<std::string>{"https://puzzle.test/check?code=00000000000000"});

  Type(kRightCode);
  EXPECT_EQ(WhenShown("Receiving..."), colors::kWhite);
  EXPECT_EQ(WhenShown("keypad.jpg"), (Color{0, 1, 0, 1}));
  // The name stays on the display while its green fades back to white, and the keys stay locked.
  RunFor(1.5f);
  EXPECT_EQ(Shown(), "keypad.jpg");
  EXPECT_EQ(display->color, colors::kWhite);
  EXPECT_FALSE(EggBehaviour::canEnter) << "solved once is enough";
  EXPECT_EQ(ReadFile(DataFolder() / "keypad.jpg"), "JPEG");
}

TEST_F(KeypadTest, AServerOnThisMachineIsAskedOverHttpAndSendsThePicture) {
  // A server of a few lines on the loopback device, which knows one code and has one picture.
  const Descriptor server(socket(AF_INET, SOCK_STREAM, 0));
  // The port is left at zero, so the system picks a free one; getsockname below reads it back for
  // the addresses.
  sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(server.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
  // Listening starts before the thread does, so an early connection waits in the queue instead of
  // being refused.
  ASSERT_EQ(listen(server.Get(), 4), 0);
  getsockname(server.Get(), reinterpret_cast<sockaddr*>(&address), &size);
  const timeval patience{.tv_sec = 20};
  // With a limit on waiting, accept gives up after 20 seconds and the thread returns. Without it,
  // a keypad that never asked would leave join waiting for good.
  setsockopt(server.Get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  // Keeps a proxy set in the environment from taking the requests meant for this machine.
  setenv("no_proxy", "127.0.0.1", 1);
  std::vector<std::string> asked;
  std::thread serving([&] {
    // Two connections are expected: the check of the code, then the picture.
    for (int answered = 0; answered < 2; ++answered) {
      const Descriptor client(accept(server.Get(), nullptr, nullptr));
      if (client.Get() < 0) return;
      std::string request;
      // Reads byte by byte up to the blank line that ends the headers; a GET has no body to
      // follow.
      for (char byte; !request.ends_with("\r\n\r\n") && read(client.Get(), &byte, 1) == 1;) request += byte;
      // Keeps the method and the path, and drops the protocol version and the headers, which
      // depend on the client.
      asked.push_back(request.substr(0, request.find(" HTTP/")));
      const std::string body = request.starts_with(fmt::format("GET /check?code={} ", kRightCode)) ? "true"
                               : request.starts_with("GET /keypad.jpg ")                           ? "JPEG"
                                                                                                   : "false";
      const std::string reply = fmt::format(
          "HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", body.size(), body);
      send(client.Get(), reply.data(), reply.size(), 0);
    }
  });
  // Takes away the fixture's answers, so the requests go out over the network code.
  http::StandIn() = nullptr;
  const std::string origin = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  store::SetString(puzzle::kCheckAddressKey, ToBase64(origin + "/check?code="));
  store::SetString(puzzle::kPictureAddressKey, ToBase64(origin + "/keypad.jpg"));

  Type(kRightCode);
  EXPECT_EQ(WhenShown("Receiving..."), colors::kWhite);
  EXPECT_EQ(WhenShown("keypad.jpg"), (Color{0, 1, 0, 1}));
  // The list of requests has no lock, so the thread must be finished before the test reads it.
  serving.join();
  EXPECT_EQ(asked,
            (std::vector<std::string>{fmt::format("GET /check?code={}", kRightCode), "GET /keypad.jpg"}));
  EXPECT_EQ(ReadFile(DataFolder() / "keypad.jpg"), "JPEG");
}

TEST_F(KeypadTest, APictureThatDoesNotComeLetsThePlayerTryAgain) {
  SetAddresses();
  pictureThere = false;
  Type(kRightCode);
  EXPECT_EQ(WhenShown("Receiving..."), colors::kWhite);
  EXPECT_EQ(WhenShown("ERROR"), (Color{1, 0, 0, 1}));
  ExpectLoggedError("Could not download keypad.jpg");
  EXPECT_TRUE(RunUntil([] { return EggBehaviour::canEnter; }, 2));
  // A failed download must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "keypad.jpg"));
}

TEST_F(KeypadTest, TheEndDarkensTheTowerBringsTheLastFileAndLeavesForTheMenuOnce) {
  SetAddresses();
  Ref<OffsetAlternateBehaviour> end = FindComponent<OffsetAlternateBehaviour>();
  ASSERT_TRUE(end);
  ASSERT_TRUE(MapConfig::Instance->Settings.Floodlights);
  end->Invalid();
  // The second call comes while the ending is already under way and must start nothing new, which
  // the single request below confirms.
  end->Invalid();
  RunFor(2.5f);
  EXPECT_FALSE(MapConfig::Instance->Settings.Floodlights);
  EXPECT_TRUE(Requests().empty()) << "not before the lights have been out a while";
  // This makes 6.5 seconds in all: the lights go out within the first 2.5, and the download still
  // has not begun.
  RunFor(4);
  EXPECT_TRUE(Requests().empty());
  // The download runs beside the game, which may be far ahead of it.
  std::vector<std::string> notifications;
  ASSERT_TRUE(Await([&] {
    // Collected across rounds, so a notification taken in an earlier one still counts.
    for (std::string& each : TakeLog().notifications) notifications.push_back(std::move(each));
    return std::ranges::count(notifications, "Received final-file") > 0;
  }));
  EXPECT_EQ(Requests(), std::vector<std::string>{"https://puzzle.test/final-file"});
  EXPECT_EQ(ReadFile(DataFolder() / "final-file"), "the end");
  EXPECT_TRUE(RunUntil([] { return static_cast<bool>(MenuController::main); }, 10));
}

}  // namespace
}  // namespace game

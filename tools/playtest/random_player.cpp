/*
 * Plays the sandbox the way an erratic player would, one randomly drawn action at a time, and
 * looks for faults after each one. Play drives the loop: PlayOne picks a weighted action and
 * returns a description of it, a few frames run, and Check reads the log, the bodies and the
 * camera. A fault ends the run with a RandomPlayFailure that holds the descriptions so far and the
 * seed. The choices come from that seed, so adding, removing or reordering a draw or a table entry
 * changes what an old seed plays. A Watchdog thread covers actions that hang, and signal handlers
 * cover crashes, both printing how to repeat the run.
 */
#include "playtest/random_player.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/context_menu/context_menu.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/tool_controller.h"
#include "world/environment/environment_settings_controller.h"
#include "world/maps/map.h"
#include "world/maps/map_config.h"
#include "world/maps/map_loader.h"
#include "world/maps/map_menu.h"
#include "world/view/camera_control.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
#define RAGMIRE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
// The test for the features sits in an #if of its own, because a compiler without __has_feature
// could not parse the call on the same line as the defined() test.
#define RAGMIRE_SANITIZED 1
#endif
#endif

namespace playtest {

using namespace engine;
using game::Global;

namespace {

// The part of a 1280 by 720 screen, from the bottom left, that the catalog, the bars and the hints leave
// free.
constexpr Bounds kWorldOnScreen{{420, 40}, {1190, 640}};

// Type names as ToolController knows them. Connect draws from the whole list, so the drag and
// power tools are also dragged from one body to another.
constexpr std::array kTools{"DragTool",
                            "GentleDragTool",
                            "RopeTool",
                            "CableWireTool",
                            "RigidWireTool",
                            "WoodStrutTool",
                            "SpringWireTool",
                            "StrongSpringWireTool",
                            "SliderTool",
                            "FixedCableTool",
                            "SteelBindingTool",
                            "WoodenBindingTool",
                            "PhaseLinkTool",
                            "PinTool",
                            "WoodPinTool",
                            "EnergyWireTool",
                            "CopperWireTool",
                            "UseWireTool",
                            "RedUseWireTool",
                            "BlueUseWireTool",
                            "DestructibleUseWireTool",
                            "HeatPipeTool",
                            "PushPowerTool",
                            "PullPowerTool",
                            "LiftPowerTool",
                            "PyroPowerTool"};

// Action names for SelectAndPress. An entry listed twice is drawn twice as often: "undo" comes up
// in 2 of 26 draws. "pause" and "toggleUi" leave the game in a state that PlayOne mostly puts
// right at its next turn.
constexpr std::array kSelectionActions{"freezeSelection",
                                       "igniteSelection",
                                       "delete",
                                       "copy",
                                       "paste",
                                       "undo",
                                       "undo",
                                       "resizeSelection",
                                       "arrangeFront",
                                       "arrangeBack",
                                       "left",
                                       "right",
                                       "eyedrop",
                                       "spawnLeft",
                                       "spawnRight",
                                       "activateDirect",
                                       "time",
                                       "slowmo",
                                       "toggleThermalVision",
                                       "arrangeSelection",
                                       "pause",
                                       "toybox",
                                       "toggleUi",
                                       "tool1",
                                       "tool2",
                                       "tool3"};

// Tried by label in the context menu. An entry that the open menu does not offer makes Click
// throw, and UseContextMenu then takes whatever the menu does show.
constexpr std::array kMenuEntries{"Flip",
                                  "Freeze",
                                  "Unfreeze",
                                  "Ignite",
                                  "Extinguish",
                                  "Delete",
                                  "Copy",
                                  "Paste",
                                  "Save",
                                  "Resize",
                                  "Make weightless",
                                  "Disable collisions",
                                  "Follow",
                                  "Set object temperature"};

// Labels of the bar's buttons, which PlayOne presses when its draw falls past the end of its
// table.
constexpr std::array kButtons{"Stop time",   "Slow motion", "Thermal view",
                              "Detail view", "Undo",        "Environment"};

// What a player might type into a number field, sensible or not.
constexpr std::array kTyped{"0",    "-9.81", "9.81", "500", "-1000", "18",  "100", "-40",
                            "1e30", "nan",   "inf",  "-",   "abc",   "2.5", "",    "999999999"};

// Errors that the game logs by design when the player asks for what cannot be done: saving only debris, and
// typing what is no number into the environment panel.
constexpr std::array kExpectedErrors{"There is nothing to save", "Environment value input cannot be parsed"};

// Buttons that would end the game, which a run cannot go on from, and the menu, which has its own action.
constexpr std::array kNeverPressed{"Quit", "Open menu"};

std::string Show(Vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

/// What is on screen and uncovered, but for the buttons never pressed.
std::vector<ui::VisibleWidget> PressableWidgets() {
  std::vector<ui::VisibleWidget> widgets;
  for (ui::VisibleWidget& widget : ui::VisibleWidgets())
    if (!widget.covered && std::ranges::find(kNeverPressed, widget.text) == kNeverPressed.end() &&
        std::ranges::find(kNeverPressed, widget.name) == kNeverPressed.end())
      widgets.push_back(std::move(widget));
  return widgets;
}

/// Taken when it is chosen, since the action may destroy it.
std::string Named(Ref<GameObject> body) {
  // The instance number tells apart bodies of the same name, so that one body can be followed
  // through the list of actions.
  return body ? fmt::format("{} #{}", body->Name(), body->InstanceId()) : "nothing";
}

// The number after the colon is a count of actions, not an index, hence the + 1: a failure at
// action 41 of seed 7 gives 7:42, which plays actions 0 to 41.
std::string RepeatLine(std::uint64_t seed, int action) {
  return fmt::format("Repeat it with RAGMIRE_RANDOM_PLAY={}:{}\n", seed, action + 1);
}

// ---- Last words: what a crash prints before the process dies

// Written before each action, and read by a signal handler, which can only write out what is ready.
char lastWords[256];
// Zero means that there is nothing to say. Atomic, because the signal handler reads it at whatever
// moment the crash comes.
std::atomic<size_t> lastWordsLength = 0;

// Calls only write, which a signal handler may do. Formatting or stdio here could allocate or wait
// for a lock that the crashed code holds.
void SayLastWords() {
  // A crash has nothing left to do if even this fails.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, lastWords, lastWordsLength.load());
}

// Entry i of previousActions belongs to entry i of this list; both loops below rely on that.
constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[kFatalSignals.size()];

// Prints, puts back the handler that was there before, and raises the signal again, so that the
// process still dies of it, with a core dump or a sanitizer's report where those are set up. The
// signal is blocked while its handler runs, so the raised one is delivered on return.
void OnFatalSignal(int signal) {
  SayLastWords();
  for (size_t i = 0; i < kFatalSignals.size(); ++i)
    if (kFatalSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  raise(signal);
}

void ListenForCrashes() {
  // Each Play comes through here, but the handlers must go in once. A second round would save
  // OnFatalSignal as its own predecessor, and its raise would then lead back to itself without
  // end.
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
      sigaction(kFatalSignals[i], &action, &previousActions[i]);
#ifdef RAGMIRE_SANITIZED
    // The sanitizers report and end the process themselves, through this.
    __sanitizer_set_death_callback(SayLastWords);
#endif
  });
}

}  // namespace

/// Watches the actions from a thread of its own, and ends the process with the seed, the action and the list
/// when one of them runs for longer than `RandomPlayer::kHangSeconds`.
struct RandomPlayer::Watchdog {
  explicit Watchdog(std::uint64_t seed) : seed(seed), thread([this] { Watch(); }) {}

  // Must run on the playing thread between actions. It waits for the watching thread to leave,
  // since that one uses the members that are about to go.
  ~Watchdog() {
    {
      // The flag changes under the lock so that Watch cannot test it, miss the change and then
      // sleep through the notification.
      const std::scoped_lock lock(mutex);
      stopping = true;
    }
    changed.notify_one();
    thread.join();
    // A crash after the run is over must not be blamed on its last action.
    lastWordsLength = 0;
  }

  /// Before the action of that index.
  void Begin(int index) {
    // Formatted now, while the process is sound. For seed 7 and action 41 it names both and ends
    // with the line that repeats them, 7:42.
    const std::string words = fmt::format("Random play with seed {} crashed at action {}\n{}", seed, index,
                                          RepeatLine(seed, index));
    // Zero while the buffer is rewritten, so that a crash in between prints nothing rather than a
    // mixture of two messages. The true length goes in last.
    lastWordsLength = 0;
    // Longer words are cut off. The buffer needs no terminating zero, since write goes by the
    // length.
    const size_t length = Min(words.size(), sizeof lastWords);
    std::copy_n(words.data(), length, lastWords);
    lastWordsLength = length;
    {
      const std::scoped_lock lock(mutex);
      action = index;
      deadline =
          std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(kHangSeconds));
      running = true;
    }
    // Wakes the watcher, which may be waiting without a time limit or still for the deadline of an
    // earlier action.
    changed.notify_one();
  }

  /// After it, with what it was.
  void End(std::string description) {
    // Does not notify. The watcher sleeps on until the next Begin or the old deadline, and then
    // finds that nothing is running. If it is already reporting a hang, this lock holds the
    // playing thread here until the process ends.
    const std::scoped_lock lock(mutex);
    done.push_back(std::move(description));
    running = false;
  }

  // Read without the lock, which holds only because the playing thread is the one that calls it
  // and also the one that adds to the list through End. Watch merely copies from it.
  const std::vector<std::string>& Done() const { return done; }

 private:
  // Holds the lock except while it waits. It either sleeps until there is an action, or sleeps
  // until that action's deadline and then decides whether the action is late.
  void Watch() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      if (!running) {
        changed.wait(lock);
        continue;
      }
      changed.wait_until(lock, deadline);
      // Waking proves nothing: it may be spurious, the end of the run, or a Begin that has moved
      // the deadline. Only an action still running past the current deadline counts as a hang.
      if (stopping || !running || std::chrono::steady_clock::now() < deadline) continue;
      RandomPlayFailure failure{.seed = seed,
                                .action = action,
                                .what = fmt::format("it has run for {:.0f} s and hangs", kHangSeconds),
                                .actions = done};
      // The hanging action has not returned its description, so a placeholder stands in for it.
      // The list holds one entry for each finished action, which gives the placeholder the index
      // of the action that hangs.
      failure.actions.emplace_back("(the action that hangs)");
      const std::string text = failure.Describe();
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fflush(stderr);
      // Ends the process without destructors or exit handlers, which could wait for the playing
      // thread, and that one is stuck. Stderr is flushed just above because this call need not do
      // it.
      std::_Exit(EXIT_FAILURE);
    }
  }

  const std::uint64_t seed;
  std::mutex mutex;
  std::condition_variable changed;
  // Descriptions of the finished actions, in order, so that the index in the list is the number of
  // the action. Written under the mutex.
  std::vector<std::string> done;
  int action = 0;
  // Counts only while running is true. It is on the steady clock, so that a change of the system
  // time neither causes nor hides a hang.
  std::chrono::steady_clock::time_point deadline;
  bool running = false;
  bool stopping = false;
  // Must stay the last member. Members are built in the order of their declaration, and the thread
  // starts using the others at once.
  std::thread thread;
};

// One line for the fault, one numbered line for each action, and the line that repeats the run.
// The numbers match the action named in the first line, so the failing action is the last one
// listed.
std::string RandomPlayFailure::Describe() const {
  std::string text = fmt::format("Random play with seed {} failed at action {}: {}\n", seed, action, what);
  for (size_t i = 0; i < actions.size(); ++i) text += fmt::format("  {:>5} {}\n", i, actions[i]);
  return text + RepeatLine(seed, action);
}

// The one seed goes both to the harness and to the player's own choices, since a repeat needs both
// to run alike.
RandomPlayer::RandomPlayer(std::uint64_t seed)
    : Playtest({.start = Start::Sandbox, .seed = seed}), seed(seed), random(seed) {
  // Drops what was logged while the scene started, so that Check does not put it down to the first
  // action.
  TakeLog();
  LookAt({0, 6}, 8);
  Frames(2);
}

// Defined here rather than where the class is declared, because destroying the watchdog needs the
// full Watchdog type.
RandomPlayer::~RandomPlayer() = default;

// Returns the first fault, or nothing when all the actions passed. A count of zero or less plays
// nothing and passes. The watchdog lives only as long as this call.
std::optional<RandomPlayFailure> RandomPlayer::Play(int count) {
  ListenForCrashes();
  watchdog = std::make_unique<Watchdog>(seed);
  for (int action = 0; action < count; ++action) {
    watchdog->Begin(action);
    std::string description = PlayOne();
    std::optional<std::string> fault;
    // PlayOne swallows the harness's refusals itself. What is thrown here comes from merely
    // running the game or examining it, and so counts as a fault.
    try {
      Frames(3);
      fault = Check();
    } catch (const std::exception& e) {
      fault = fmt::format("the harness threw: {}", e.what());
    }
    // Comes after the frames and the check, so the time limit covers those too, and before the
    // fault is handled, so that the failing action is in the list.
    watchdog->End(std::move(description));
    if (fault) {
      // Copies the list before the reset below destroys it.
      RandomPlayFailure failure{.seed = seed, .action = action, .what = *fault, .actions = watchdog->Done()};
      watchdog.reset();
      return failure;
    }
  }
  watchdog.reset();
  return std::nullopt;
}

std::string RandomPlayer::PlayOne() {
  using Action = std::string (RandomPlayer::*)();
  // An action and its share of the draw: its chance is its weight divided by the total, not a
  // percentage.
  struct Choice {
    int weight;
    Action action;
  };
  static constexpr std::array<Choice, 18> kChoices{{{14, &RandomPlayer::Spawn},
                                                    {6, &RandomPlayer::SpawnFromCatalog},
                                                    {12, &RandomPlayer::DragBody},
                                                    {9, &RandomPlayer::Connect},
                                                    {7, &RandomPlayer::ActivateBody},
                                                    {10, &RandomPlayer::UseContextMenu},
                                                    {14, &RandomPlayer::SelectAndPress},
                                                    {3, &RandomPlayer::ClickAnything},
                                                    {2, &RandomPlayer::ClearRoom},
                                                    {5, &RandomPlayer::ChangeEnvironment},
                                                    {2, &RandomPlayer::SaveContraption},
                                                    {2, &RandomPlayer::LoadContraption},
                                                    {2, &RandomPlayer::ChangeSettings},
                                                    {1, &RandomPlayer::ChangeMap},
                                                    {1, &RandomPlayer::ChangeMapByMenu},
                                                    {4, &RandomPlayer::MoveCamera},
                                                    {4, &RandomPlayer::Touch},
                                                    {4, &RandomPlayer::Wait}}};
  // The buttons of the bar share one entry of the table.
  static constexpr int kButtonWeight = 5;
  // The weights in the table add up to 102, which makes 107 with the buttons. Spawn therefore has
  // 14 chances in 107.
  int total = kButtonWeight;
  for (const Choice& choice : kChoices) total += choice.weight;

  try {
    // Comes before everything else, since the actions below use the catalog and the sandbox
    // without testing for them. Actions that go through the menu may well have left another scene
    // behind.
    if (CurrentSceneName() != "Sandbox" || !game::CatalogBehaviour::Main) return BackToSandbox();
    // A player who has opened the menu, hidden the interface or been asked something mostly puts it right
    // before going on, and sometimes goes on regardless.
    if (Global::main->GetPausedMenu() && Chance(0.8f)) return CloseMenu();
    if (!Global::main->UiEnabled && Chance(0.8f)) {
      TapAction("toggleUi");
      return "show the interface again";
    }
    if (game::DialogBox::IsAnyDialogboxOpen() && Chance(0.8f)) {
      const bool yes = Chance(0.5f);
      TapKey(yes ? Key::Enter : Key::Escape);
      return fmt::format("answer the dialog with {}", yes ? "Enter" : "Escape");
    }
    // A room that fills up only gets slower, and finds no more. Now and then something else is done, so that
    // a room that cannot be cleared for the moment does not hold the player up.
    if (Global::main->PhysicalObjectsInWorld.size() > 150 && Chance(0.9f)) return ClearRoom();
    // Each entry takes as many numbers as it weighs. A pick of 25 passes Spawn and leaves 11,
    // passes SpawnFromCatalog and leaves 5, and lands in DragBody, as 5 is below 12. Picks from
    // 102 to 106 pass the whole table and press a button of the bar.
    int pick = Number(total);
    for (const Choice& choice : kChoices) {
      if (pick < choice.weight) return (this->*choice.action)();
      pick -= choice.weight;
    }
    return PressWidget(kButtons[Number(kButtons.size())]);
  } catch (const std::exception& e) {
    // The harness refuses what cannot be done, such as pressing a button that is hidden. That is no fault.
    return fmt::format("(could not: {})", e.what());
  }
}

// Returns the first fault found, or nothing. The log is examined in every scene, the bodies and
// the camera only in the sandbox.
std::optional<std::string> RandomPlayer::Check() {
  for (const std::string& error : TakeLog().errors) {
    const auto expected = [&](std::string_view text) { return error.find(text) != error.npos; };
    if (std::ranges::none_of(kExpectedErrors, expected)) return fmt::format("an error was logged: {}", error);
  }
  if (CurrentSceneName() != "Sandbox" || !Global::main) return std::nullopt;

  // Stays empty where the map gives no bounds. Bodies are then still checked for finite values,
  // but none can be astray.
  std::optional<Bounds> map;
  if (game::MapConfig::Instance && game::MapConfig::Instance->Bounds)
    map = game::MapConfig::Instance->Bounds->BoundingBox.Grown(kStrayDistance);
  // Game time; a new scene starts its clock again.
  const float elapsed = Max(0.0f, Time::Now() - checkedAt);
  checkedAt = Time::Now();
  // Built anew at each check, so a body that has come back inside drops out and starts from zero
  // if it strays again.
  std::vector<std::pair<Ref<GameObject>, float>> stillAstray;
  for (const Ref<game::PhysicalBehaviour>& body : Global::main->PhysicalObjectsInWorld) {
    if (!body) continue;
    const Vec2 place = body->object->Position();
    if (!IsFinite(place))
      return fmt::format("{} #{} is at {}", body->object->Name(), body->object->InstanceId(), Show(place));
    if (body->rigidbody && !IsFinite(body->rigidbody->Velocity()))
      return fmt::format("{} #{} moves at {}", body->object->Name(), body->object->InstanceId(),
                         Show(body->rigidbody->Velocity()));
    if (!map || map->Contains(place)) continue;
    // Adds the time since the last check to what the body had gathered before. Checks that come
    // 0.2 s and then 0.3 s after the one before them give a stray 0.2 s and then 0.5 s.
    float seconds = elapsed;
    for (const auto& [stray, before] : strays)
      if (stray == body->object) seconds += before;
    if (seconds > kStraySeconds)
      return fmt::format("{} #{} has been at {} for {:.0f} s, far outside the map", body->object->Name(),
                         body->object->InstanceId(), Show(place), seconds);
    stillAstray.emplace_back(body->object, seconds);
  }
  strays = std::move(stillAstray);

  // Debris, gibs, shells and projectiles are bodies too, if not the player's.
  for (const Ref<Rigidbody> rigidbody : FindComponents<Rigidbody>()) {
    // Covers every rigidbody, including those that the loop above has seen, and adds the turning,
    // which that loop leaves out.
    const Vec2 place = rigidbody->object->Position();
    if (!IsFinite(place) || !IsFinite(rigidbody->Velocity()) ||
        !std::isfinite(rigidbody->AngularVelocity()) || !std::isfinite(rigidbody->object->Rotation()))
      return fmt::format("{} #{} is at {} turned {}, moving at {} and turning at {}",
                         rigidbody->object->Name(), rigidbody->object->InstanceId(), Show(place),
                         rigidbody->object->Rotation(), Show(rigidbody->Velocity()),
                         rigidbody->AngularVelocity());
  }
  // A camera with a broken position or size would spoil the screen points that later actions are
  // aimed by. Having no camera is not a fault.
  if (const Camera* camera = Camera::Main().Get();
      camera && (!IsFinite(camera->object->Position()) || !std::isfinite(camera->orthographicSize)))
    return fmt::format("the camera is at {}, {} high", Show(camera->object->Position()),
                       camera->orthographicSize);
  return std::nullopt;
}

// ---- Where

Vec2 RandomPlayer::SomeScreenPoint() {
  // The braces make x be drawn before y, which keeps the order of the draws fixed for a seed.
  return {Between(kWorldOnScreen.min.x, kWorldOnScreen.max.x),
          Between(kWorldOnScreen.min.y, kWorldOnScreen.max.y)};
}

Vec2 RandomPlayer::SomeWorldPoint() { return Camera::Main()->ScreenToWorld(SomeScreenPoint()); }

// Returns null when the room has no body to offer, which callers have to handle. It may also move
// the view, so a screen position must be worked out after the last call to this, not before.
Ref<GameObject> RandomPlayer::SomeBody() {
  std::vector<Ref<GameObject>> bodies;
  for (const auto& body : Global::main->PhysicalObjectsInWorld)
    // The map's own walls are picked only where they happen to be under the pointer.
    if (body && body->object->IsActive() && !body->object->GetComponentInParent<game::MapLoaderBehaviour>())
      bodies.push_back(body->object);
  if (bodies.empty()) return nullptr;
  const Ref<GameObject> body = bodies[Number(static_cast<int>(bodies.size()))];
  // Out of sight, the player looks for it first.
  if (!kWorldOnScreen.Contains(ScreenOf(body))) LookAt(body->Position(), Camera::Main()->orthographicSize);
  return body;
}

Vec2 RandomPlayer::ScreenOf(Ref<GameObject> body) const { return ToScreen(body->Position()); }

// Holds the action for 1 to 4 frames, so that both the shortest press and longer ones occur. The
// two frames afterwards let the game see the release before anything else is pressed.
void RandomPlayer::TapAction(std::string_view action) {
  SetAction(action, true);
  Frames(Number(4) + 1);
  SetAction(action, false);
  Frames(2);
}

// Sets the tool directly instead of through the interface, and returns its name for the
// description. Game time passes here, so bodies may have moved by the time it returns.
std::string RandomPlayer::ChooseTool(std::string_view type) {
  game::ToolControllerBehaviour::main->SetToolByTypeName(type);
  // Or the next press would make a double click of the last.
  RunFor(0.4f);
  return std::string(type);
}

// Clicks a random uncovered widget and returns its text, or its name if it has none; returns
// nothing, without clicking, when there is no such widget. A widget belongs to the area if its
// centre lies within the area's rectangle on the screen, whoever its parent is.
std::optional<std::string> RandomPlayer::ClickWidgetIn(Ref<GameObject> area) {
  const Bounds box = RectTransform::Of(*area).ScreenBounds();
  std::vector<ui::VisibleWidget> inside;
  for (ui::VisibleWidget& widget : ui::VisibleWidgets()) {
    if (widget.covered || !box.Contains(widget.bounds.Centre())) continue;
    if (std::ranges::find(kNeverPressed, widget.text) != kNeverPressed.end()) continue;
    inside.push_back(std::move(widget));
  }
  if (inside.empty()) return std::nullopt;
  const ui::VisibleWidget& chosen = inside[Number(static_cast<int>(inside.size()))];
  ClickAt(chosen.bounds.Centre());
  return chosen.text.empty() ? chosen.name : chosen.text;
}

// ---- What

std::string RandomPlayer::Spawn() {
  // Goes past the catalog's interface and draws from all items alike. SpawnFromCatalog covers the
  // pages, the tiles and the keys.
  const auto& items = game::CatalogBehaviour::Main->Spawnables();
  const auto& item = items[Number(static_cast<int>(items.size()))];
  const Vec2 place = SomeWorldPoint();
  const bool flipped = Chance(0.5f);
  SpawnItem(item->name, place, flipped);
  return fmt::format("spawn {} at {}{}", item->name, Show(place), flipped ? " flipped" : "");
}

std::string RandomPlayer::SpawnFromCatalog() {
  static constexpr std::array kPages{"Entities page", "Melee page",     "Firearms page",  "Explosives page",
                                     "Vehicles page", "Machinery page", "Biohazard page", "Misc. page"};
  const char* page = kPages[Number(kPages.size())];
  // Throws when the catalog is out of reach, which PlayOne turns into a "could not" description.
  // The same holds for the other calls to Click that stand outside a try.
  Click(page);
  std::vector<ui::VisibleWidget> tiles;
  for (ui::VisibleWidget& widget : ui::VisibleWidgets())
    if (!widget.covered && widget.name.ends_with(" tile")) tiles.push_back(std::move(widget));
  if (tiles.empty()) return fmt::format("open the {}, which is empty", page);
  const ui::VisibleWidget& tile = tiles[Number(static_cast<int>(tiles.size()))];
  const Vec2 place = SomeScreenPoint();
  if (Chance(0.5f)) {
    // Picked up from the catalog and dropped into the world.
    Drag(tile.bounds.Centre(), place, Number(20) + 4);
    return fmt::format("drag {} from the {} to {}", tile.name, page, Show(place));
  }
  ClickAt(tile.bounds.Centre());
  MoveMouse(place);
  // The pointer has to be seen at its new place before the spawn key goes down.
  Frames(2);
  const char* key = Chance(0.5f) ? "spawnLeft" : "spawnRight";
  TapAction(key);
  return fmt::format("choose {} on the {} and press {} at {}", tile.name, page, key, Show(place));
}

std::string RandomPlayer::DragBody() {
  const Ref<GameObject> body = SomeBody();
  if (!body) return "drag nothing";
  const std::string tool = ChooseTool(Chance(0.8f) ? "DragTool" : "GentleDragTool");
  const std::string name = Named(body);
  // Taken after ChooseTool, which lets time pass in which the body can move.
  const Vec2 from = ScreenOf(body);
  // Mostly right across the world, otherwise a nudge of at most 30 pixels each way.
  const Vec2 to = Chance(0.7f) ? SomeScreenPoint() : from + Vec2(Between(-30, 30), Between(-30, 30));
  // From 2 to 41 frames. Over the same distance, few frames make a violent jerk and many a gentle
  // pull.
  const int frames = Number(40) + 2;
  // Turning, faster, snapped or in the body's own axes.
  static constexpr std::array kHeld{"left", "right", "fast", "snap", "snapToCenter", "localSpaceTransform"};
  const char* held = Chance(0.3f) ? kHeld[Number(kHeld.size())] : nullptr;
  // Goes down before the drag starts and up after it has ended, so that the modifier covers the
  // whole of it.
  if (held) SetAction(held, true);
  Drag(from, to, frames);
  if (held) SetAction(held, false);
  return fmt::format("{} {} from {} to {} in {} frames{}", tool, name, Show(from), Show(to), frames,
                     held ? fmt::format(", holding {}", held) : "");
}

std::string RandomPlayer::Connect() {
  const std::string tool = ChooseTool(kTools[Number(kTools.size())]);
  const Ref<GameObject> first = SomeBody();
  if (!first) return tool + " on nothing";
  // Drawn independently of the first, so it can be the same body, and the drag then starts and
  // ends on it. Without a second, the drag ends at a random point.
  const Ref<GameObject> second = Chance(0.8f) ? SomeBody() : nullptr;
  // After the view has moved to find the second.
  const std::string firstName = Named(first), secondName = Named(second);
  const Vec2 start = ScreenOf(first);
  const Vec2 end = second ? ScreenOf(second) : SomeScreenPoint();
  Drag(start, end, Number(10) + 2);
  // Otherwise the connecting tool stays chosen, and later clicks and touches are made with it.
  if (Chance(0.5f)) ChooseTool("DragTool");
  return fmt::format("{} from {} at {} to {} at {}", tool, firstName, Show(start), secondName, Show(end));
}

std::string RandomPlayer::ActivateBody() {
  const Ref<GameObject> body = SomeBody();
  if (!body) return "activate nothing";
  const std::string name = Named(body);
  MoveMouse(ScreenOf(body));
  Frames(2);
  TapAction("activateDirect");
  return "activate " + name;
}

std::string RandomPlayer::UseContextMenu() {
  // Now and then the click goes to a random point instead, which may be empty ground or some other
  // body.
  const Ref<GameObject> body = Chance(0.9f) ? SomeBody() : nullptr;
  const std::string on = Named(body);
  const Vec2 at = body ? ScreenOf(body) : SomeScreenPoint();
  MoveMouse(at);
  Frames(2);
  ClickAt(at, Key::MouseRight);
  Frames(2);
  const auto menu = game::ContextMenuBehaviour::Instance;
  if (!menu || !menu->isOpen) return fmt::format("open no menu on {}", on);

  std::string entry;
  if (Chance(0.5f)) {
    entry = kMenuEntries[Number(kMenuEntries.size())];
    // Has a handler of its own, because an entry missing from this menu should lead to another
    // choice and not end the action in PlayOne.
    try {
      Click(entry);
    } catch (const std::exception&) {
      entry.clear();
    }
  }
  if (entry.empty()) entry = ClickWidgetIn(menu->object).value_or("nothing");
  Frames(2);
  std::string answer;
  // Some entries ask for a name or a number. The answer is drawn without regard to the question,
  // so a text may meet a number field and the other way round.
  if (game::DialogBox::IsAnyDialogboxOpen()) {
    const char* typed = kTyped[Number(kTyped.size())];
    TypeText(typed);
    TapKey(Chance(0.8f) ? Key::Enter : Key::Escape);
    answer = fmt::format(", answering \"{}\"", typed);
  }
  // Half the time an open menu is left standing, so that the next action has to cope with it.
  if (menu->isOpen && Chance(0.5f)) TapKey(Key::Escape);
  return fmt::format("choose {} in the menu of {}{}", entry, on, answer);
}

std::string RandomPlayer::SelectAndPress() {
  const Ref<GameObject> body = SomeBody();
  std::string selected = "nothing";
  if (body) {
    const bool add = Chance(0.3f);
    // The modifier is held only for the click, so that the action pressed further down is not
    // combined with it.
    if (add) SetAction("fast", true);
    selected = Named(body) + (add ? " too" : "");
    ClickAt(ScreenOf(body));
    if (add) SetAction("fast", false);
  }
  // Mostly what acts on a selection, and sometimes any key that the player has bound.
  std::string action = kSelectionActions[Number(kSelectionActions.size())];
  // Replaces the choice made above in 3 of 10 cases. The actions are picked by their place in the
  // collection, so new bindings change what a seed plays.
  if (const auto& bound = game::InputSystem::Actions(); !bound.empty() && Chance(0.3f))
    action = std::next(bound.begin(), Number(static_cast<int>(bound.size())))->first;
  MoveMouse(body && Chance(0.7f) ? ScreenOf(body) : SomeScreenPoint());
  Frames(2);
  TapAction(action);
  std::string then;
  // Resizing goes on after the key: it is followed by a drag that starts within 20 pixels of the
  // body on each axis and covers up to 150. Escape then follows half the time.
  if (action == "resizeSelection" && body) {
    const Vec2 from = ScreenOf(body) + Vec2(Between(-20, 20), Between(-20, 20));
    const Vec2 to = from + Vec2(Between(-150, 150), Between(-150, 150));
    Drag(from, to, Number(10) + 2);
    then = fmt::format(", dragging from {} to {}", Show(from), Show(to));
    if (Chance(0.5f)) TapKey(Key::Escape);
  }
  return fmt::format("select {} and press {}{}", selected, action, then);
}

std::string RandomPlayer::PressWidget(std::string_view label) {
  Click(label);
  return fmt::format("press {}", label);
}

std::string RandomPlayer::ClickAnything() {
  const std::vector<ui::VisibleWidget> widgets = PressableWidgets();
  if (widgets.empty()) return "click where nothing is";
  const ui::VisibleWidget& widget = widgets[Number(static_cast<int>(widgets.size()))];
  ClickAt(widget.bounds.Centre());
  // Types whether or not the widget takes text, so keys also arrive where no field expects them.
  if (Chance(0.3f)) {
    const char* typed = kTyped[Number(kTyped.size())];
    TypeText(typed);
    TapKey(Key::Enter);
    return fmt::format("click {} \"{}\" and type \"{}\"", widget.name, widget.text, typed);
  }
  return fmt::format("click {} \"{}\"", widget.name, widget.text);
}

std::string RandomPlayer::ClearRoom() {
  // By the buttons' names, which stay when the language changes.
  static constexpr std::array kClears{"Scene", "Mess", "Living"};
  const char* clear = kClears[Number(kClears.size())];
  // The buttons are on the catalog, which may be folded away: its key brings it back, or first closes the
  // environment panel if that is open.
  try {
    // Called only to learn whether the button can be reached, as it throws if not; the position
    // itself is not used.
    WidgetCentre(clear);
  } catch (const std::exception&) {
    TapAction("toybox");
    RunFor(0.5f);
    // Stops here rather than clearing at once. In a crowded room PlayOne comes back to this
    // function 9 times in 10, and then finds the button if the key has brought it up.
    return fmt::format("press toybox to reach {}", clear);
  }
  Click(clear);
  Frames(3);
  const bool confirm = Chance(0.9f);
  try {
    Click(confirm ? "Clear" : "Cancel");
  } catch (const std::exception&) {
    // In another language, one of its buttons.
    const auto dialogs = FindComponents<game::DialogBox>();
    if (dialogs.empty()) return fmt::format("press {}", clear);
    // The latest dialog found. Which button is which cannot be told by its text here, so
    // confirming and cancelling are left to chance rather than drawn 9 to 1.
    const std::string answer = ClickWidgetIn(dialogs.back()->object).value_or("nothing");
    Frames(3);
    return fmt::format("press {} and {}", clear, answer);
  }
  Frames(3);
  return fmt::format("press {} and {}", clear, confirm ? "Clear" : "Cancel");
}

std::string RandomPlayer::ChangeEnvironment() {
  const auto panel = game::EnvironmentSettingsController::Main;
  if (!panel || !panel->object->IsActive()) {
    Click("Environment");
    Frames(2);
  }
  // Tested again, because the press above need not have opened the panel, and the click below
  // needs its area.
  if (!panel || !panel->object->IsActive()) return "press Environment, which shows nothing";
  const std::string row = ClickWidgetIn(panel->object).value_or("nothing");
  Frames(2);
  // No active block means that the click reached something that takes no typing, so the action
  // ends as a plain press.
  if (!Global::ActiveUiBlock()) return fmt::format("press {} in the environment", row);
  const char* typed = kTyped[Number(kTyped.size())];
  TypeText(typed);
  TapKey(Chance(0.9f) ? Key::Enter : Key::Escape);
  return fmt::format("type \"{}\" into {} in the environment", typed, row);
}

// Goes the player's whole way: select the body, open its menu, choose Save, type a name and
// confirm. A step that finds no button throws and ends the action there; a dialog left open is
// mostly answered at the next turn.
std::string RandomPlayer::SaveContraption() {
  const Ref<GameObject> body = SomeBody();
  if (!body) return "save nothing";
  const std::string saved = Named(body);
  const Vec2 at = ScreenOf(body);
  ChooseTool("DragTool");
  ClickAt(at);
  ClickAt(at, Key::MouseRight);
  Frames(2);
  Click("Save");
  Frames(2);
  // Only "Thing 0", "Thing 1" and "Thing 2" occur, so names soon repeat and the question about
  // overwriting comes up.
  const std::string name = fmt::format("Thing {}", Number(3));
  TypeText(name);
  Click("Save");
  Frames(2);
  // Saving over an older one asks first.
  if (game::DialogBox::IsAnyDialogboxOpen()) Click(Chance(0.8f) ? "Continue" : "Cancel");
  return fmt::format("save {} as {}", saved, name);
}

// Takes any tile of the page, not necessarily something that this run has saved.
std::string RandomPlayer::LoadContraption() {
  Click("Local page");
  Frames(2);
  std::vector<ui::VisibleWidget> tiles;
  for (ui::VisibleWidget& widget : ui::VisibleWidgets())
    if (!widget.covered && widget.name.ends_with(" tile")) tiles.push_back(std::move(widget));
  if (tiles.empty()) return "open the Local page, which is empty";
  const ui::VisibleWidget& tile = tiles[Number(static_cast<int>(tiles.size()))];
  ClickAt(tile.bounds.Centre());
  const Vec2 place = SomeScreenPoint();
  MoveMouse(place);
  Frames(2);
  TapAction("spawnRight");
  return fmt::format("place {} at {}", tile.name, Show(place));
}

std::string RandomPlayer::ChangeMap() {
  const auto& maps = game::MapRegistry::GetAllMaps();
  const auto& map = maps[Number(static_cast<int>(maps.size()))];
  // Has to be set before either way of loading below, so that they load with the new map as the
  // current one.
  game::MapLoaderBehaviour::CurrentMap() = map;
  const bool reload = Chance(0.5f);
  if (reload) {
    if (const auto loader = FindComponent<game::MapLoaderBehaviour>()) loader->Load();
  } else {
    OpenScene("Sandbox");
  }
  // The times were gathered against the old map's bounds and say nothing about the new one.
  strays.clear();
  LookAt({0, 6}, 8);
  return fmt::format("{} {}", reload ? "reload the map loader with" : "enter", map->name);
}

std::string RandomPlayer::ChangeSettings() {
  Click("Open menu");
  Frames(2);
  const Ref<GameObject> menu = Global::main->PauseMenu;
  if (!Global::main->GetPausedMenu() || !menu) return "press Open menu, which opens nothing";
  std::string done = "open the menu";
  if (Chance(0.8f)) {
    Click("Settings button");
    Frames(2);
    done += " and its settings";
  }
  // From 1 to 5 touches, and fewer if one of them closes the menu or there is nothing left to
  // press.
  for (int touches = Number(5) + 1; touches > 0 && menu->IsActive(); --touches) {
    if (Chance(0.3f)) {
      // Sliders follow a drag, and lists scroll with it.
      const Vec2 from = SomeScreenPoint();
      const Vec2 to = from + Vec2(Between(-200, 200), Between(-60, 60));
      Drag(from, to, Number(10) + 2);
      done += fmt::format(", drag from {} to {}", Show(from), Show(to));
      continue;
    }
    const std::optional<std::string> widget = ClickWidgetIn(menu);
    if (!widget) break;
    Frames(2);
    done += fmt::format(", press {}", *widget);
    // Types only if the click has put the selection on an input field. Buttons and sliders are
    // left at the click.
    const Ref<GameObject> selected = ui::Selected();
    if (selected && selected->GetComponent<InputField>() && Chance(0.5f)) {
      const char* typed = kTyped[Number(kTyped.size())];
      TypeText(typed);
      TapKey(Key::Enter);
      done += fmt::format(" and type \"{}\"", typed);
    }
  }
  // A press may have led out of the sandbox or started a load, and then there is no menu here to
  // close.
  if (CurrentSceneName() != "Sandbox" || SceneLoadProgress()) return done + ", and leave";
  // The menu stays open in 1 of 5 cases; PlayOne mostly closes it at its next turn.
  return fmt::format("{}, and {}", done, Chance(0.8f) ? CloseMenu() : "stay there");
}

// Gives up after four steps, so that a menu that will not close cannot hold the run up. A button
// that is not on the current page falls back to the pause key.
std::string RandomPlayer::CloseMenu() {
  // Back to the first page, then out, by the key or by the buttons.
  for (int steps = 0; steps < 4 && Global::main->GetPausedMenu(); ++steps) {
    if (Chance(0.5f)) {
      TapAction("pause");
    } else {
      try {
        Click(Chance(0.5f) ? "Resume" : "Back");
      } catch (const std::exception&) {
        TapAction("pause");
      }
    }
    Frames(2);
  }
  return Global::main->GetPausedMenu() ? "find no way out of the menu" : "close the menu";
}

std::string RandomPlayer::ChangeMapByMenu() {
  Click("Open menu");
  Frames(2);
  Click("Main menu");
  // Waits for both the name and the end of the load, since the buttons pressed next belong to the
  // finished scene.
  if (!RunUntil([] { return CurrentSceneName() == "Menu" && !SceneLoadProgress(); }))
    return "press Main menu, which never shows";
  strays.clear();
  if (Chance(0.1f)) {
    Click("Quick start");
    return "go to the main menu and press Quick start";
  }
  Click("Play");
  Frames(2);
  const auto entries = FindComponents<game::MapViewBehaviour>();
  if (entries.empty()) return "go to the main menu and press Play, which lists no map";
  // The list scrolls to show those further down.
  const Ref<game::MapViewBehaviour> entry = entries[Number(static_cast<int>(entries.size()))];
  // The click is also the test: ClickWidgetIn returns nothing while no part of the entry can be
  // pressed, and the list is then scrolled one notch further, at most 20 times.
  for (int turns = 0; turns < 20 && !ClickWidgetIn(entry->object); ++turns) {
    // The wheel acts where the pointer is, so the pointer is put over the list that holds the
    // entry.
    MoveMouse(RectTransform::Of(*entry->object->Parent()).ScreenBounds().Centre());
    TurnWheel(-1);
    Frames(2);
  }
  const std::string name = entry->Map ? entry->Map->name : "no map";
  // Enters the map by a second click on the same entry or by the button. Neither way waits for the
  // sandbox; if it is not there by the next turn, PlayOne opens it itself.
  if (Chance(0.5f)) {
    Frames(2);
    ClickWidgetIn(entry->object);
  } else {
    Click("Enter");
  }
  return fmt::format("go to the main menu and enter {}", name);
}

std::string RandomPlayer::Touch() {
  const auto slide = [this](int finger, Vec2 from, Vec2 to, int frames) {
    // Takes frames + 1 steps, so that both ends are touched: 4 frames give 0, 0.25, 0.5, 0.75 and
    // 1 of the way. The number must be above zero, as it divides; the caller passes at least 2.
    for (int i = 0; i <= frames; ++i) {
      SetFinger(finger, Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), true);
      Frames();
    }
  };
  switch (Number(4)) {
    case 0: {
      // On a body, a finger drags it with the tool; a finger that rests first draws a box instead.
      const Ref<GameObject> body = Chance(0.7f) ? SomeBody() : nullptr;
      const std::string name = Named(body);
      const Vec2 from = body ? ScreenOf(body) : SomeScreenPoint();
      const Vec2 to = SomeScreenPoint();
      const bool rest = Chance(0.3f);
      SetFinger(0, from, true);
      if (rest) RunFor(0.3f);
      slide(0, from, to, Number(20) + 2);
      // Lifted where the slide ended, so that the release adds no movement of its own.
      SetFinger(0, to, false);
      Frames(2);
      return fmt::format("slide a finger{} from {} at {} to {}", rest ? ", resting first," : "", name,
                         Show(from), Show(to));
    }
    case 1: {
      const Vec2 centre = SomeScreenPoint();
      // The fingers lie on opposite sides of the centre, each this far from it. With a spread of
      // (100, 0) and a change of 0.5, they go from 200 pixels apart to 100. A change above 1 moves
      // them apart.
      const Vec2 spread(Between(20, 200), Between(-60, 60));
      const float change = Between(0.2f, 3);
      const int frames = Number(15) + 2;
      SetFinger(0, centre - spread, true);
      SetFinger(1, centre + spread, true);
      Frames();
      for (int i = 0; i <= frames; ++i) {
        const float scale = Lerp(1.0f, change, static_cast<float>(i) / static_cast<float>(frames));
        SetFinger(0, centre - spread * scale, true);
        SetFinger(1, centre + spread * scale, true);
        Frames();
      }
      SetFinger(1, centre + spread * change, false);
      SetFinger(0, centre - spread * change, false);
      Frames(2);
      return fmt::format("pinch at {} by {:.2f}", Show(centre), change);
    }
    case 2: {
      // Two quick taps open the context menu.
      const Ref<GameObject> body = SomeBody();
      const std::string name = Named(body);
      const Vec2 at = body ? ScreenOf(body) : SomeScreenPoint();
      TapAt(at);
      const bool twice = Chance(0.6f);
      if (twice) {
        RunFor(0.2f);
        TapAt(at);
      }
      return fmt::format("tap {} at {}{}", name, Show(at), twice ? " twice" : "");
    }
    // The remaining quarter taps a widget, under the same exclusions as ClickAnything.
    default: {
      const std::vector<ui::VisibleWidget> widgets = PressableWidgets();
      if (widgets.empty()) return "tap where nothing is";
      const ui::VisibleWidget& widget = widgets[Number(static_cast<int>(widgets.size()))];
      TapAt(widget.bounds.Centre());
      return fmt::format("tap {} \"{}\"", widget.name, widget.text);
    }
  }
}

std::string RandomPlayer::MoveCamera() {
  switch (Number(3)) {
    case 0: {
      const Vec2 at = SomeScreenPoint();
      // Fractions of a notch occur too, as a touchpad would give them.
      const float notches = Between(-3, 3);
      MoveMouse(at);
      Frames();
      TurnWheel(notches);
      Frames(2);
      return fmt::format("turn the wheel {:.1f} at {}", notches, Show(at));
    }
    case 1: {
      static constexpr std::array kPans{"panUp", "panDown", "panLeft", "panRight"};
      const char* pan = kPans[Number(kPans.size())];
      SetAction(pan, true);
      // Held for 1 to 30 frames, as panning goes on for as long as the key is down.
      Frames(Number(30) + 1);
      SetAction(pan, false);
      return fmt::format("hold {}", pan);
    }
    default: {
      const Vec2 at = SomeWorldPoint();
      const float size = Between(3, 20);
      // Places the camera directly, without input, and so reaches parts of the map that panning
      // would take long to get to.
      LookAt(at, size);
      return fmt::format("look at {} from {:.1f}", Show(at), size);
    }
  }
}

// From 1 to 120 frames without input, which gives slow effects of earlier actions time to show
// before the next check.
std::string RandomPlayer::Wait() {
  const int frames = Number(120) + 1;
  Frames(frames);
  return fmt::format("wait {} frames", frames);
}

// Used when an action has left the sandbox or the catalog is gone. It takes a turn of its own, so
// it appears in the list of actions like any other.
std::string RandomPlayer::BackToSandbox() {
  // A copy: the name changes with the scene.
  const std::string left = CurrentSceneName();  // NOLINT(performance-unnecessary-copy-initialization)
  OpenScene("Sandbox");
  // The bodies of the old scene are gone, and their times with them.
  strays.clear();
  LookAt({0, 6}, 8);
  return fmt::format("go back from {} into the sandbox", left);
}

}  // namespace playtest

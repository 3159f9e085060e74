#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/global.h"
#include "playtest/random_player.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define RAGMIRE_LEAK_CHECK 1
#endif

namespace playtest {
namespace {

/// Seeds from `first` to `last`, each played for `actions` actions.
struct Runs {
  std::uint64_t first = 1;
  std::uint64_t last = 3;
  int actions = 300;
  /// By the variable, rather than the few of every test run.
  bool chosen = false;
};

template <class Number>
Number Parsed(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(fmt::format("\"{}\" is no number", text));
  return number;
}

/// RAGMIRE_RANDOM_PLAY is "SEED" or "FIRST-LAST", and then ":ACTIONS" if wanted.
Runs ChosenRuns() {
  Runs runs;
  const char* chosen = std::getenv("RAGMIRE_RANDOM_PLAY");
  if (!chosen || !*chosen) return runs;
  runs.chosen = true;
  std::string_view text = chosen;
  if (const size_t colon = text.find(':'); colon != text.npos) {
    runs.actions = Parsed<int>(text.substr(colon + 1));
    text = text.substr(0, colon);
  }
  const size_t dash = text.find('-');
  runs.first = Parsed<std::uint64_t>(text.substr(0, dash));
  runs.last = dash == text.npos ? runs.first : Parsed<std::uint64_t>(text.substr(dash + 1));
  return runs;
}

TEST(RandomPlayerTest, NothingBreaks) {
  const Runs runs = ChosenRuns();
  for (std::uint64_t seed = runs.first; seed <= runs.last; ++seed) {
    std::optional<RandomPlayFailure> failure;
    {
      RandomPlayer player(seed);
      failure = player.Play(runs.actions);
      player.Quit();
      const LogReport last = player.TakeLog();
      if (!failure && !last.errors.empty())
        failure =
            RandomPlayFailure{.seed = seed, .action = runs.actions, .what = "on quitting: " + last.errors[0]};
    }
#ifdef RAGMIRE_LEAK_CHECK
    // After each seed, so that a leak is told with the seed that repeats it.
    if (!failure && __lsan_do_recoverable_leak_check())
      failure = RandomPlayFailure{
          .seed = seed, .action = runs.actions - 1, .what = "memory leaked, as the report above shows"};
#endif
    if (failure) {
      ADD_FAILURE() << failure->Describe();
      return;
    }
    // A chosen run shows how far it has come.
    if (runs.chosen) {
      fmt::print("Seed {}: {} actions played\n", seed, runs.actions);
      std::fflush(stdout);
    }
  }
}

// The room's clearing buttons are on the catalog. A player who filled the room after putting the catalog away
// and opening the environment panel brings it back and clears, rather than trying for ever.
TEST(RandomPlayerTest, ClearsAFullRoomAfterPuttingTheCatalogAway) {
  RandomPlayer player(1);
  for (int i = 0; i < 160; ++i)
    player.SpawnItem("Brick", {static_cast<float>(i % 20) - 10, 1.0f + static_cast<float>(i / 20)});
  player.SetAction("toybox", true);
  player.Frames(2);
  player.SetAction("toybox", false);
  player.RunFor(1);
  player.Click("Environment");
  player.Frames(2);
  ASSERT_THROW(player.WidgetCentre("Scene"), std::runtime_error);

  EXPECT_FALSE(player.Play(30));
  EXPECT_LE(game::Global::main->PhysicalObjectsInWorld.size(), 150u);
  player.Quit();
}

}  // namespace
}  // namespace playtest

#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "playtest/playtest.h"

/// A running engine with an empty scene, the game's content and that of tests/content. The test has all of
/// the harness's functions as its own, and fails if an error is logged that it does not take or expect.
class EngineTest : public testing::Test, public playtest::Playtest {
 protected:
  explicit EngineTest(playtest::Options options = {});
  ~EngineTest() override;

  /// Checks that errors containing `text` have been logged, and excuses them.
  void ExpectLoggedError(std::string_view text);
};

/// The same, in the sandbox on the default map.
class SandboxTest : public EngineTest {
 protected:
  SandboxTest() : EngineTest({.start = playtest::Start::Sandbox}) {}
};

#include "support/engine_test.h"

#include <cstdlib>
#include <string>

namespace {

/// Adds the tests' own content, and the run seed from RAGMIRE_TEST_SEED where a test leaves it open, so that
/// a test that leans on chance can be tried under other seeds.
playtest::Options WithTestContent(playtest::Options options) {
  options.content.emplace_back("test-data");
  if (const char* seed = std::getenv("RAGMIRE_TEST_SEED"); seed != nullptr && options.seed == 0)
    options.seed = std::stoull(seed);
  return options;
}

}  // namespace

EngineTest::EngineTest(playtest::Options options) : Playtest(WithTestContent(std::move(options))) {
  // A test begins with an empty log, without the scene's opening hints.
  const playtest::LogReport opening = TakeLog();
  for (const auto& complaints : {opening.errors, opening.warnings})
    for (const std::string& complaint : complaints) ADD_FAILURE() << "Logged at the start: " << complaint;
}

EngineTest::~EngineTest() {
  Quit();
  for (const std::string& error : TakeLog().errors) ADD_FAILURE() << "An error was logged: " << error;
}

void EngineTest::ExpectLoggedError(std::string_view text) {
  if (TakeErrors(text) == 0) ADD_FAILURE() << "No error was logged that contains: " << text;
}

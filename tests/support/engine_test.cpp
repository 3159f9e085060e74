#include "support/engine_test.h"

namespace {

playtest::Options WithTestContent(playtest::Options options) {
  options.content.emplace_back("test-data");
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

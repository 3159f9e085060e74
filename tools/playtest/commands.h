#pragma once

#include <string>
#include <string_view>

namespace playtest {

class Playtest;

/// Carries out one line of the protocol in docs/playtest.md, and gives the line that answers it.
/// A failure is an answer too.
std::string RunCommand(Playtest& game, std::string_view line);

}  // namespace playtest

/*
 * Runs one game and drives it from standard input, a command per line, with an answer per line on
 * standard output. The arguments are parsed before the game is built, and both kinds of failure
 * end the program with 1. A command that fails is answered by RunCommand instead, and the loop
 * goes on until the input ends.
 */
#include <charconv>
#include <iostream>

#include "playtest/commands.h"
#include "playtest/playtest.h"

namespace {

constexpr const char* kUsage =
    "usage: ragmire-playtest [--seed N] [--size 1280x720] [--data DIR] [--map NAME | --menu | --empty] "
    "[--content DIR] [--network]";

template <class Number>
Number ParseWhole(std::string_view text) {
  Number number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // The whole text has to be a number: "12a" and an empty text are both refused.
  if (error != std::errc() || end != text.end()) throw std::invalid_argument(kUsage);
  return number;
}

playtest::Options ParseArguments(std::span<char*> arguments) {
  playtest::Options options = {.start = playtest::Start::Sandbox};
  // There is no step here because take moves on, once for an option and again for its value.
  for (auto next = arguments.begin(); next != arguments.end();) {
    const auto take = [&]() -> std::string_view {
      if (next == arguments.end()) throw std::invalid_argument(kUsage);
      return *next++;
    };
    const std::string_view option = take();
    if (option == "--seed") {
      options.seed = ParseWhole<std::int64_t>(take());
    } else if (option == "--size") {
      const std::string_view size = take();
      const std::size_t cross = size.find('x');
      options.width = ParseWhole<int>(size.substr(0, cross));
      options.height = ParseWhole<int>(size.substr(cross + 1));
      // Without an 'x' both substr calls give the whole text, so "1280" parses twice and is
      // refused only here.
      if (cross == size.npos || options.width <= 0 || options.height <= 0)
        throw std::invalid_argument(kUsage);
    } else if (option == "--data") {
      options.dataFolder = take();
    } else if (option == "--content") {
      // Made absolute against the current folder, as Playtest would start a relative path from the
      // program's folder.
      options.content.push_back(std::filesystem::absolute(take()));
    } else if (option == "--map") {
      options.map = take();
    } else if (option == "--menu") {
      options.start = playtest::Start::Menu;
    } else if (option == "--network") {
      options.network = true;
    } else if (option == "--empty") {
      options.start = playtest::Start::Empty;
    } else {
      throw std::invalid_argument(kUsage);
    }
  }
  return options;
}

}  // namespace

int main(int count, char** arguments) {
  try {
    playtest::Playtest game(ParseArguments({arguments + 1, arguments + count}));
    for (std::string line; std::getline(std::cin, line);) {
      if (line.find_first_not_of(" \t\r") != std::string::npos)
        std::cout << RunCommand(game, line) << std::endl;
    }
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
  }
}

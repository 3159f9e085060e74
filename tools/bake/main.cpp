#include <fmt/format.h>

#include "bake/bake.h"
#include "bake/source.h"

namespace {

constexpr std::string_view kUsage = "usage: ragmire-bake CONTENT OUTPUT [--base CONTENT]\n";

}  // namespace

int main(int argc, char** argv) try {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const bool hasBase = arguments.size() == 4 && arguments[2] == "--base";
  if (arguments.size() != 2 && !hasBase) {
    fmt::print(stderr, kUsage);
    return 2;
  }
  const bake::Report report = bake::Bake({.content = arguments[0],
                                          .output = arguments[1],
                                          .base = hasBase ? arguments[3] : "",
                                          .version = bake::Hash(bake::ReadFile("/proc/self/exe"))});
  for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
  return report.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}

#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

/// The mods of tests/mods/fixtures, built once in a run by the same program that players use.
namespace built_mods {

/// Copies the named fixtures, and what they were built into, into `Mods` and `CompiledModAssemblies` of
/// the working folder. False if no compiler is there to build them: the test is then to be skipped.
bool InstallInto(const std::filesystem::path& workingFolder, std::initializer_list<std::string_view> names);

/// Runs the mod build program in that working folder; its exit code, and what it printed in `output`.
int Build(const std::filesystem::path& workingFolder, const std::filesystem::path& modFolder,
          std::string* output = nullptr);

}  // namespace built_mods

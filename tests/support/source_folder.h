#pragma once

#include <filesystem>

/// The top of the repository that the tests were built from.
std::filesystem::path SourceFolder();

#pragma once

#include <string>
#include <string_view>

/// Small values that outlast the program, kept in one file in the persistent folder. Every change is
/// written at once; a failure to do so is logged. A value of another type than the one asked for counts as
/// absent. Main thread only.
namespace engine::store {

bool Has(std::string_view key);

int GetInt(std::string_view key, int absent = 0);
float GetFloat(std::string_view key, float absent = 0);
std::string GetString(std::string_view key, std::string_view absent = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void Remove(std::string_view key);

/// Makes the next use read the file again, as it must after the persistent folder has changed.
void Unload();

}  // namespace engine::store

#pragma once

#include <functional>
#include <memory>

namespace game {
struct ModMetaData;
}

/// Lists `mod` as found and loaded, with a "Main" that runs `main` at each catalog population, so that a
/// test or bench registers its modifications the way a mod does, without building a library.
void AddProgramMod(const std::shared_ptr<game::ModMetaData>& mod, std::function<void()> main);

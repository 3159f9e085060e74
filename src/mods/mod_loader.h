#pragma once

#include <memory>
#include <vector>

#include "core/prelude.h"
#include "mods/mod_meta_data.h"

namespace game {

/// Knows the installed mods.
class ModLoader {
 public:
  static std::vector<std::shared_ptr<ModMetaData>>& LoadedMods() { return Service<State>().mods; }

 private:
  struct State {
    std::vector<std::shared_ptr<ModMetaData>> mods;
  };
};

}  // namespace game

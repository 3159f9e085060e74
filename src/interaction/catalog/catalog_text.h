#pragma once

#include <functional>
#include <string>

#include "core/prelude.h"

namespace game {

/// In the player's language, or as the item or category has it where the table has nothing.
std::string DescriptionOf(const std::string& name, const std::string& ownDescription);
/// The name in bold, and the description below it.
std::string TooltipOf(const std::string& name, const std::string& ownDescription);

/// Calls `relabel` after each change of language, for as long as `owner` exists.
void OnLanguageChanged(Ref<Entity> owner, std::function<void()> relabel);

}  // namespace game

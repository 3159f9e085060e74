#pragma once

namespace game {

/// The numbers are stored in the preferences.
enum class Language { English, ChineseSimplified, ChineseTraditional, Russian, Spanish, Portuguese };
inline constexpr int kLanguageCount = 6;

}  // namespace game

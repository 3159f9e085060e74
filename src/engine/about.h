#pragma once

#include <string>
#include <string_view>

/// What the engine can tell about itself and the graphics it runs on, for version lines and reports.
namespace engine::about {

inline constexpr std::string_view kName = "Ragmire engine";
inline constexpr std::string_view kVersion = "1.0";

/// The graphics card as its driver names it; "none" while there is no context.
std::string GraphicsDeviceName();

}  // namespace engine::about

#pragma once

#include <string_view>

/// The GLSL that the engine puts around a game's shaders, and that of its own full-screen passes.
namespace engine::gl::glsl {

/// Declarations that both stages of a draw list's program start with.
extern const std::string_view kShared;
extern const std::string_view kVertex;
/// Texture look-ups, noise and time: what every shader, screen effects too, may call.
extern const std::string_view kLibrary;
/// What a material's Shade() may call, and the main() that calls it.
extern const std::string_view kFragmentHead;
extern const std::string_view kFragmentMain;

extern const std::string_view kFullScreenVertex;
extern const std::string_view kBloomExtract;
extern const std::string_view kBloomShrink;
extern const std::string_view kBloomGrow;
extern const std::string_view kBloomLast;
extern const std::string_view kCompositeHead;
extern const std::string_view kCompositeMain;

}  // namespace engine::gl::glsl

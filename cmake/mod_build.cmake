# Records how the game itself is compiled, so that a mod's library is built with the same compiler, flags,
# definitions and include folders and can call into the game. The mod build program reads it.

string(TOUPPER "${CMAKE_BUILD_TYPE}" mod_build_type)
separate_arguments(mod_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${mod_build_type}}")
list(APPEND mod_flags -std=c++20 -fPIC)
string(JOIN "\", \"" mod_flag_text ${mod_flags})

set(mod_option_text "$<JOIN:$<TARGET_PROPERTY:game,COMPILE_OPTIONS>,\", \">")
set(mod_definition_text "-D$<JOIN:$<TARGET_PROPERTY:game,COMPILE_DEFINITIONS>,\", \"-D>")
set(mod_include_text "-I$<JOIN:$<TARGET_PROPERTY:game,INCLUDE_DIRECTORIES>,\", \"-I>")
set(mod_link_text "$<JOIN:$<TARGET_PROPERTY:game,LINK_OPTIONS>,\", \">")

file(GENERATE OUTPUT ${generated}/mods/mod_build_config.h CONTENT "#pragma once

// Made by the build: how the game is compiled, and so how its mods are.

namespace game::modbuild {

inline constexpr const char* kCompiler = \"${CMAKE_CXX_COMPILER}\";
/// Empty entries, and \"-D\" or \"-I\" alone, stand for nothing.
inline constexpr const char* kCompileFlags[] = {\"${mod_flag_text}\", \"${mod_option_text}\",
    \"${mod_definition_text}\", \"${mod_include_text}\"};
inline constexpr const char* kLinkFlags[] = {\"-shared\", \"${mod_link_text}\"};

}  // namespace game::modbuild
")

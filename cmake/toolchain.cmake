# Compiler flags, the compiler cache and the linker.

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# Reflection takes offsetof of classes with virtual functions, which GCC and Clang both support.
# The three others are GCC 12's false alarms inside the standard library's inlined strings and vectors.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-invalid-offsetof
  "$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-stringop-overflow;-Wno-array-bounds>")
# No fused multiply-add: the same input gives the same simulation on every machine.
add_compile_options(-ffp-contract=off -fno-math-errno)

if(RAGMIRE_SANITIZE)
  set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
    "$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>")
  add_link_options(-fsanitize=address,undefined)
elseif(RAGMIRE_SANITIZE_THREAD)
  set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer "$<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>")
  add_link_options(-fsanitize=thread)
endif()

# For the fuzz targets, which Clang builds: the sanitizers and libFuzzer's coverage. Clang's warnings differ
# from GCC's, and the ordinary build is the one that keeps them at zero.
if(RAGMIRE_FUZZ)
  set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -Wno-error)
  add_link_options(-fsanitize=address,undefined)
elseif(RAGMIRE_SANITIZE_THREAD)
  set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer "$<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>")
  add_link_options(-fsanitize=thread)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths, so that several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    CCACHE_INODECACHE=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Only headers that never change: an edit in the engine must not rebuild what does not use it.
set(precompiled_headers
  <algorithm> <array> <cmath> <coroutine> <cstdint> <filesystem> <functional> <limits> <map> <memory> <numeric>
  <optional> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant>
  <vector> <fmt/format.h> <nlohmann/json_fwd.hpp>)

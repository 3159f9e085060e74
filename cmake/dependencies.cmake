# Everything here comes from the packages in scripts/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(system REQUIRED IMPORTED_TARGET
  sdl2 glesv2 openal freetype2 libutf8proc libmd libcurl kissfft-float stb)

# What every source file may use.
add_library(common INTERFACE)
target_include_directories(common INTERFACE src)
target_compile_definitions(common INTERFACE GLM_FORCE_CTOR_INIT _REENTRANT)
target_link_libraries(common INTERFACE fmt::fmt Threads::Threads)

# What only the engine and the tools may use.
add_library(third_party INTERFACE)
target_link_libraries(third_party INTERFACE box2d::box2d spdlog::spdlog PkgConfig::system ${CMAKE_DL_LIBS})

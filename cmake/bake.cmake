# The bake turns the text under content/ into what the game loads. It runs with every build and
# works out for itself what has changed.

find_sources(bake_sources tools/bake)
list(FILTER bake_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(bake STATIC ${bake_sources})
target_include_directories(bake PUBLIC tools)
target_link_libraries(bake PUBLIC common PRIVATE PkgConfig::system)

add_executable(ragmire-bake tools/bake/main.cpp)
target_link_libraries(ragmire-bake PRIVATE bake)

add_custom_target(data ALL
  COMMAND ragmire-bake content ${CMAKE_BINARY_DIR}/data
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} COMMENT "Baking content" VERBATIM)
add_custom_target(test-data ALL
  COMMAND ragmire-bake tests/content ${CMAKE_BINARY_DIR}/test-data --base content
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} COMMENT "Baking test content" VERBATIM)

# `cmake --install` lays the game out as a desktop expects: the program in bin, its data in
# share/ragmire/data (where host::DataFolder looks for it), and a menu entry with its icon at the
# usual sizes. The icon is pixel art, drawn at 32 pixels with a simpler one at 16, and enlarged pixel by
# pixel for the other sizes.

set(icon_pictures)
foreach(size 16 32 48 64 128 256)
  if(size EQUAL 16 OR size EQUAL 48)
    set(sprite IconSmall)
    math(EXPR zoom "${size} / 16")
  else()
    set(sprite Icon)
    math(EXPR zoom "${size} / 32")
  endif()
  set(picture ${CMAKE_BINARY_DIR}/icons/${size}x${size}/ragmire.png)
  add_custom_command(OUTPUT ${picture}
    COMMAND ragmire-bake --sheet desktop/icon.sprites ${picture} --sprite ${sprite} --zoom ${zoom} --base content
    DEPENDS ragmire-bake desktop/icon.sprites content/palette.sprites
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} COMMENT "Drawing the ${size}-pixel icon" VERBATIM)
  list(APPEND icon_pictures ${picture})
  install(FILES ${picture} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_pictures})
# Drawn with the game, so that a build of the game alone, as scripts/play makes, can be installed.
add_dependencies(ragmire icons)

install(TARGETS ragmire RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION share/ragmire/data)
install(FILES desktop/ragmire.desktop DESTINATION share/applications)

# Installs into a temporary prefix and starts the installed game from another folder.
add_test(NAME InstalledGame.StartsFromAnyFolder
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/start_installed_game.sh ${CMAKE_BINARY_DIR})
set_tests_properties(InstalledGame.StartsFromAnyFolder PROPERTIES TIMEOUT 300)

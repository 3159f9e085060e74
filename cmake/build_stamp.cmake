# Writes the build stamp: a digest of every header of the game, which a mod's library carries so that the
# game refuses one built against other headers. Run as a script, with SOURCE and OUTPUT set.

file(GLOB_RECURSE headers RELATIVE ${SOURCE} ${SOURCE}/*.h)
list(SORT headers)
set(digests "")
foreach(header ${headers})
  file(MD5 ${SOURCE}/${header} digest)
  string(APPEND digests "${header} ${digest}\n")
endforeach()
string(MD5 stamp "${digests}")

set(text "#pragma once\n\n// Made by the build from the game's headers.\n\nnamespace game {\n\n")
string(APPEND text "/// Tells apart builds of the game whose headers differ.\n")
string(APPEND text "inline constexpr const char kBuildStamp[] = \"ragmire-build-stamp:${stamp}\";\n\n}  // namespace game\n")
file(WRITE ${OUTPUT} "${text}")

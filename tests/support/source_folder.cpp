/*
 * Gives the source path that RAGMIRE_SOURCE_FOLDER stands for in the build.
 */
#include "support/source_folder.h"

std::filesystem::path SourceFolder() { return RAGMIRE_SOURCE_FOLDER; }

/*
 * Turns each synthesised clip into a WAV file and an AudioClip resource that refers to it.
 */
#include "bake/sound/sounds.h"

#include <fmt/format.h>

#include "bake/sound/synthesiser.h"

namespace bake {

void BakeSounds(const SourceFile& source, Products& products) {
  for (const sound::Clip& clip : sound::Synthesise(source)) {
    // A name with a slash is taken as a whole path; "thud" becomes "Sounds/thud".
    const std::string path = clip.name.find('/') == clip.name.npos ? "Sounds/" + clip.name : clip.name;
    const std::string file = FileName(path) + ".wav";
    products.AddFile(file, sound::EncodeWav(clip));
    products.AddResource(
        path, clip.place,
        fmt::format(R"({{"$type": "AudioClip", "file": {}, "length": {}}})", Quote(file), clip.Seconds()));
  }
}

}  // namespace bake

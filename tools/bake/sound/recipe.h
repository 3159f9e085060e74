#pragma once

#include "bake/source.h"

namespace bake::sound {

/// A source or an effect. Its arguments stay text, since each variant and repeat rolls them anew.
struct Stage {
  std::string name;
  std::vector<std::string> arguments;
};

struct Statement {
  enum class Kind { Layer, MixEffects, Let };

  Kind kind = Kind::Layer;
  Place place;
  int repeats = 1;
  std::string level = "0";    // the layer's peak, in decibels
  std::vector<Stage> stages;  // for Let: the variable's name and its value
};

/// Statements with a name and parameters, which later layers of the same file use as a source.
struct Instrument {
  std::string name;
  std::vector<std::string> parameters;
  std::vector<Statement> statements;
};

struct Sound {
  std::string name;
  Place place;
  float seconds = 0;
  int variants = 0;  // 0: one clip, whose name has no number
  bool loop = false;
  int channels = 1;
  int sampleRate = 44100;
  float peakDecibels = -1;
  std::vector<Statement> statements;
};

struct Recipes {
  std::vector<Instrument> instruments;
  std::vector<Sound> sounds;
};

/// Reads the notation of docs/sound.md. Throws `Error`.
Recipes ParseRecipes(const SourceFile& source);

}  // namespace bake::sound

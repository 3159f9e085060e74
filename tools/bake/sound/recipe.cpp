/*
 * Parses the sound notation into Recipes, line by line. A 'sound' or 'def' line opens a named
 * entry, and the statements after it go into that entry until the next such line; a statement
 * before the first one is an error. Header options and repeat counts are converted and
 * range-checked here, whereas levels and stage arguments stay text.
 */
#include "bake/sound/recipe.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake::sound {
namespace {

constexpr float kLongestSound = 300;  // seconds
constexpr float kMostCopies = 1000;

float NumberWithin(const Line& line, std::string_view text, float low, float high) {
  const float number = line.ToNumber(text);
  if (number < low || number > high) line.Fail(fmt::format("{} is not between {} and {}", text, low, high));
  return number;
}

// Drops the last two characters, so it suits just the two-letter units "dB" and "Hz", which
// callers test for first.
std::string WithoutUnit(const std::string& word) { return word.substr(0, word.size() - 2); }

bool IsCount(std::string_view word) {
  return word.size() > 1 && word[0] == 'x' && word.find_first_not_of("0123456789", 1) == word.npos;
}

int ParseCount(const Line& line, std::string_view word) {
  return int(NumberWithin(line, word.substr(1), 1, kMostCopies));
}

Sound ParseHeader(const Line& line) {
  Sound sound{line.Word(1), line.Where(), NumberWithin(line, line.Word(2), 0.005f, kLongestSound)};
  // Options may come in any order, and a repeated one overrides the earlier.
  for (size_t i = 3; i < line.Size(); ++i) {
    const std::string& word = line.Word(i);
    if (word == "loop") {
      sound.loop = true;
    } else if (word == "stereo") {
      sound.channels = 2;
    } else if (IsCount(word)) {
      sound.variants = ParseCount(line, word);
    } else if (word.ends_with("dB")) {
      sound.peakDecibels = NumberWithin(line, WithoutUnit(word), -80, 0);
    } else if (word.ends_with("Hz")) {
      sound.sampleRate = int(NumberWithin(line, WithoutUnit(word), 8000, 48000));
    } else {
      line.Fail(fmt::format("unknown option '{}'", word));
    }
  }
  return sound;
}

Instrument ParseInstrument(const Line& line) {
  Instrument instrument{line.Word(1)};
  for (size_t i = 2; i < line.Size(); ++i) instrument.parameters.push_back(line.Word(i));
  return instrument;
}

Statement ParseStatement(const Line& line) {
  Statement statement{.place = line.Where()};
  if (line.Word(0) == "let") {
    line.ExpectArguments(2, 2);
    statement.kind = Statement::Kind::Let;
    // A variable borrows the shape of a stage: its name is the stage's name and its value the
    // single argument.
    statement.stages.push_back({line.Word(1), {line.Word(2)}});
    return statement;
  }
  size_t i = 0;
  if (line.Word(0) == "|") {
    statement.kind = Statement::Kind::MixEffects;
    ++i;
  } else {
    if (IsCount(line.Word(i))) statement.repeats = ParseCount(line, line.Word(i++));
    if (line.Word(i).ends_with("dB")) statement.level = WithoutUnit(line.Word(i++));
  }
  // In "x3 -6dB noise | low 800" the stages start at word 2. The inner loop stops at the "|" and
  // the outer one steps over it to "low". The bound includes Size(), so that a line ending in "|"
  // still asks for the missing name.
  for (; i <= line.Size(); ++i) {
    Stage& stage = statement.stages.emplace_back(Stage{line.Word(i)});
    while (++i < line.Size() && line.Word(i) != "|") stage.arguments.push_back(line.Word(i));
  }
  return statement;
}

template <class Named>
Named& AddNamed(const Line& line, std::vector<Named>& list, Named added) {
  if (std::any_of(list.begin(), list.end(), [&](const Named& other) { return other.name == added.name; })) {
    line.Fail(fmt::format("'{}' is defined twice", added.name));
  }
  return list.emplace_back(std::move(added));
}

}  // namespace

Recipes ParseRecipes(const SourceFile& source) {
  Recipes recipes;
  std::vector<Statement>* statements = nullptr;
  for (const Line& line : ReadLines(source)) {
    line.ExpectOptions("");
    if (line.Word(0) == "sound") {
      // Adding an entry may move the others in the vector, so the pointer is replaced in the same
      // statement and never used stale.
      statements = &AddNamed(line, recipes.sounds, ParseHeader(line)).statements;
    } else if (line.Word(0) == "def") {
      statements = &AddNamed(line, recipes.instruments, ParseInstrument(line)).statements;
    } else if (statements) {
      statements->push_back(ParseStatement(line));
    } else {
      line.Fail("expected 'sound' or 'def'");
    }
  }
  return recipes;
}

}  // namespace bake::sound

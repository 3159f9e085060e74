#include "bake/bake.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "bake/definitions.h"
#include "bake/manifest.h"
#include "bake/sound/sounds.h"
#include "bake/sprite/sprites.h"
#include "bake/text_table.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kMaxThreads = 4;

/// A piece of work that is redone only when the hash of its inputs changes.
struct Step {
  std::string name;  ///< A path in the output folder; the step's definitions go to "<name>.json".
  uint64_t key;
  std::function<void(Products&)> make;
};

struct Outcome {
  StepRecord record;
  std::string error;
  int filesWritten = 0;
};

uint64_t KeyOf(const SourceFile& source, uint64_t seed) {
  return Hash(source.text, Hash(source.label, seed));
}

uint64_t KeyOf(const std::vector<SourceFile>& sources, uint64_t seed) {
  for (const SourceFile& source : sources) seed = KeyOf(source, seed);
  return seed;
}

std::vector<Step> Plan(const Options& options) {
  std::vector<Step> steps;
  std::vector<SourceFile> texts, sprites;
  for (SourceFile& source : ReadFolder(options.content)) {
    const auto addStep = [&](void (*bake)(const SourceFile&, Products&)) {
      steps.push_back({source.path, KeyOf(source, options.version), std::bind_front(bake, source)});
    };
    const fs::path extension = fs::path(source.path).extension();
    if (extension == ".text") {
      texts.push_back(std::move(source));
    } else if (extension == ".sprites") {
      sprites.push_back(std::move(source));
    } else if (extension == ".sounds") {
      addStep(BakeSounds);
    } else if (extension == ".json") {
      addStep(CopyDefinitions);
    } else if (extension != ".md") {
      addStep(CopyFile);
    }
  }
  if (!texts.empty()) {
    steps.push_back({"baked/text", KeyOf(texts, options.version), std::bind_front(BakeTextTable, texts)});
  }
  if (!sprites.empty()) {
    const std::vector<SourceFile> base = ReadSpriteFiles(options.base);
    // The longest step goes first, so that the others run beside it.
    steps.insert(steps.begin(),
                 {"baked/sprites", KeyOf(sprites, KeyOf(base, options.version)),
                  std::bind_front(BakeSprites, sprites, base, options.output.filename().string())});
  }
  return steps;
}

void AddIndex(const Step& step, Products& products) {
  std::vector<std::string> entries;
  for (const auto& resource : products.resources) {
    if (!resource.definition.empty()) entries.push_back(Quote(resource.path) + ": " + resource.definition);
  }
  if (entries.empty()) return;
  products.AddFile(fs::path(step.name).filename().string() + ".json",
                   fmt::format("{{\n{}\n}}\n", fmt::join(entries, ",\n")));
}

Outcome Run(const Step& step, const StepRecord& before, const Options& options) {
  const fs::path& output = options.output;
  const auto exists = [&](const auto& file) { return fs::exists(output / file.first); };
  Outcome outcome;
  try {
    if (before.key == step.key && std::all_of(before.files.begin(), before.files.end(), exists)) {
      return {before};
    }
    Products products;
    step.make(products);
    AddIndex(step, products);
    for (const Products::File& file : products.files) {
      const std::string path = fs::path(step.name).replace_filename(file.name).generic_string();
      const uint64_t hash = file.hash ^ options.version;
      const auto old = before.files.find(path);
      if (old == before.files.end() || old->second != hash || !exists(*old)) {
        WriteFile(output / path, file.encode());
        ++outcome.filesWritten;
      }
      outcome.record.files[path] = hash;
    }
    for (const auto& made : products.resources) outcome.record.resources.emplace_back(made.path, made.place);
    outcome.record.key = step.key;
  } catch (const std::exception& error) {
    outcome.error = error.what();
    // The old files stay on record, so that they are still cleared away once they are stale.
    outcome.record.files.insert(before.files.begin(), before.files.end());
  }
  return outcome;
}

std::vector<Outcome> RunAll(const std::vector<Step>& steps, const Manifest& before, const Options& options) {
  std::vector<Outcome> outcomes(steps.size());
  std::atomic<size_t> next = 0;
  const StepRecord none;
  std::vector<std::thread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads));
  for (std::thread& thread : threads) {
    thread = std::thread([&] {
      for (size_t i; (i = next++) < steps.size();) {
        const auto found = before.find(steps[i].name);
        outcomes[i] = Run(steps[i], found == before.end() ? none : found->second, options);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return outcomes;
}

void RemoveStaleFiles(const Manifest& before, const Manifest& after, const fs::path& output) {
  std::set<std::string_view> current;
  for (const auto& [name, step] : after) {
    for (const auto& [path, hash] : step.files) current.insert(path);
  }
  for (const auto& [name, step] : before) {
    for (const auto& [path, hash] : step.files) {
      if (current.contains(path)) continue;
      // Removing a folder fails while it holds anything, which ends the climb.
      std::error_code notEmpty;
      fs::path stale = path;
      while (!stale.empty() && fs::remove(output / stale, notEmpty)) stale = stale.parent_path();
    }
  }
}

void FindDuplicates(const Manifest& manifest, std::vector<std::string>& errors) {
  std::map<std::string_view, const Place*> seen;
  for (const auto& [name, step] : manifest) {
    for (const auto& [path, place] : step.resources) {
      const auto [first, isNew] = seen.emplace(path, &place);
      if (isNew) continue;
      errors.push_back(
          fmt::format("{}: \"{}\" is already defined at {}", place.Text(), path, first->second->Text()));
    }
  }
}

}  // namespace

Report Bake(const Options& options) {
  const std::vector<Step> steps = Plan(options);
  const Manifest before = LoadManifest(options.output);
  std::vector<Outcome> outcomes = RunAll(steps, before, options);

  Report report;
  Manifest after;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (!outcomes[i].error.empty()) report.errors.push_back(outcomes[i].error);
    report.filesWritten += outcomes[i].filesWritten;
    after[steps[i].name] = std::move(outcomes[i].record);
  }
  FindDuplicates(after, report.errors);
  RemoveStaleFiles(before, after, options.output);
  SaveManifest(options.output, after);
  return report;
}

}  // namespace bake

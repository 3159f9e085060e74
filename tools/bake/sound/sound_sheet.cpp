/*
 * Draws clips as a grid of cells, each with a label, a waveform and a spectrogram from top to
 * bottom, and encodes the grid as a PNG in memory. The drawing functions share one Picture and
 * reach its pixels through Fill, each working from the top left corner that DrawSoundSheet hands
 * it. Loudness, waveform and spectrogram are all taken from a clip's first channel, so a second
 * channel does not show.
 */
#include "bake/sound/sound_sheet.h"

#include <fmt/format.h>
#include <kiss_fftr.h>
#include <stb_image_write.h>

#include <array>
#include <cmath>
#include <memory>

#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>

#include "bake/sound/layer.h"

namespace bake::sound {
namespace {

constexpr int kColumns = 6, kGap = 6, kWidth = 250;
constexpr int kLabelHeight = 12, kWaveHeight = 40, kSpectrumHeight = 120;
constexpr int kCellWidth = kWidth + kGap, kCellHeight = kLabelHeight + kWaveHeight + kSpectrumHeight + kGap;
constexpr float kLowest = 30, kHighest = 20000;  // hertz
constexpr float kRangeDecibels = 70;

using Colour = std::array<uint8_t, 3>;
constexpr Colour kBackground{34, 36, 42}, kInk{230, 230, 230}, kWave{120, 190, 240};

struct Picture {
  int width, height;
  std::vector<Colour> pixels = std::vector(size_t(width) * height, kBackground);

  // The right and bottom edges are exclusive and clipped to the picture. The left and top are not
  // clipped, so they must not be negative.
  void Fill(int left, int top, int right, int bottom, Colour colour) {
    for (int y = top; y < std::min(bottom, height); ++y) {
      for (int x = left; x < std::min(right, width); ++x) pixels[y * width + x] = colour;
    }
  }
};

// Maps 0 to black and 1 to yellow. Blue rises first and fades out again by 0.7, red follows from
// 0.1 and green from 0.5. Levels outside 0 to 1, even minus infinity, are clamped.
Colour Heat(float level) {
  const auto channel = [&](float from, float to) {
    return uint8_t(255 * std::clamp((level - from) / (to - from), 0.0f, 1.0f));
  };
  return {channel(0.1f, 0.65f), channel(0.5f, 0.95f),
          uint8_t(channel(0, 0.3f) / 2 - channel(0.35f, 0.7f) / 2)};
}

/// The level of the loudest tenth of a second, which is about how loud a clip seems.
float LoudnessDecibels(const Clip& clip) {
  const std::vector<float>& samples = clip.channels[0];
  const size_t window = clip.sampleRate / 10;
  double energy = 0, most = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    // A running sum: the newest square enters and the one that leaves the window is subtracted. A
    // clip shorter than the window is still divided by the whole of it, so 0.05 s at a constant 1
    // reads -3 dB.
    energy += samples[i] * samples[i] - (i >= window ? samples[i - window] * samples[i - window] : 0);
    most = std::max(most, energy);
  }
  return float(10 * std::log10(most / double(window)));
}

void DrawLabel(Picture& picture, int left, int top, const Clip& clip) {
  // Matches the vertex layout that stb_easy_font writes: three floats and four bytes of colour.
  struct Corner {
    float x, y, z;
    uint32_t colour;
  };
  std::string text =
      fmt::format("{}  {:.2f} s  {:.0f} dB", clip.name, clip.Seconds(), LoudnessDecibels(clip));
  std::vector<Corner> corners(4096);
  const int quads = stb_easy_font_print(float(left), float(top + 2), text.data(), nullptr, corners.data(),
                                        int(corners.size() * sizeof(Corner)));
  for (int i = 0; i < quads * 4; i += 4) {
    // Each quad is an upright rectangle, so its first and third corners describe it fully.
    picture.Fill(int(corners[i].x), int(corners[i].y), int(corners[i + 2].x), int(corners[i + 2].y), kInk);
  }
}

void DrawWave(Picture& picture, int left, int top, const std::vector<float>& samples) {
  // Sample 1 lands on the top row and -1 on row 39, the last of the 40.
  const auto row = [&](float sample) { return top + int((1 - sample) * (kWaveHeight - 1) / 2); };
  for (int x = 0; x < kWidth; ++x) {
    const auto first = samples.begin() + samples.size() * x / kWidth;
    // A clip with fewer samples than columns would give empty ranges, so each column takes at
    // least one sample.
    const auto last = std::max(first + 1, samples.begin() + samples.size() * (x + 1) / kWidth);
    const auto [low, high] = std::minmax_element(first, last);
    picture.Fill(left + x, row(*high), left + x + 1, row(*low) + 1, kWave);
  }
}

void DrawSpectrogram(Picture& picture, int left, int top, const Clip& clip) {
  const std::vector<float>& samples = clip.channels[0];
  // Short clips get short frames, which place events better in time; long clips get finer
  // frequencies. At 44100 Hz the bins are about 86 Hz and 22 Hz apart.
  const int size = clip.Seconds() < 0.7f ? 512 : 2048;
  const std::unique_ptr<kiss_fftr_state, decltype(&free)> fft(kiss_fftr_alloc(size, 0, nullptr, nullptr),
                                                              free);
  const auto binAt = [&](int row) {
    const float frequency = kLowest * std::pow(kHighest / kLowest, float(row) / kSpectrumHeight);
    return int(std::lround(frequency * float(size) / float(clip.sampleRate)));
  };
  std::vector<float> frame(size), levels(kWidth * kSpectrumHeight);
  std::vector<kiss_fft_cpx> bins(size / 2 + 1);
  for (int x = 0; x < kWidth; ++x) {
    for (int i = 0; i < size; ++i) {
      // The frame is centred on its column. An index before the start wraps round to a huge
      // unsigned number, so the one comparison below catches both ends.
      const size_t at = samples.size() * x / kWidth + i - size / 2;
      frame[i] = at < samples.size() ? samples[at] * (1 - std::cos(kTau * float(i) / float(size))) : 0;
    }
    kiss_fftr(fft.get(), frame.data(), bins.data());
    for (int row = 0; row < kSpectrumHeight; ++row) {
      float& level = levels[row * kWidth + x];
      // Both end bins are included, so that low rows, which are narrower than a bin, still show
      // one. Rows above half the sample rate find no bin and stay at 0.
      for (int bin = binAt(row); bin <= std::min(binAt(row + 1), size / 2); ++bin) {
        level = std::max(level, std::hypot(bins[bin].r, bins[bin].i));
      }
    }
  }
  const float loudest = *std::max_element(levels.begin(), levels.end());
  for (int i = 0; i < std::ssize(levels); ++i) {
    const int x = left + i % kWidth, y = top + kSpectrumHeight - 1 - i / kWidth;
    // The loudest point maps to 1 and anything 70 dB below it to 0; a tenth of the loudest gives 1
    // - 20 / 70, or 0.71.
    picture.Fill(x, y, x + 1, y + 1, Heat(1 + 20 * std::log10(levels[i] / loudest) / kRangeDecibels));
  }
  for (float mark : {100.0f, 1000.0f, 10000.0f}) {
    const int y = top + int(kSpectrumHeight * std::log(kHighest / mark) / std::log(kHighest / kLowest));
    picture.Fill(left + kWidth - kGap, y, left + kWidth, y + 1, kInk);
  }
}

}  // namespace

std::string DrawSoundSheet(const std::vector<Clip>& clips) {
  // Seven clips need two rows. No clips still give one, so that the picture has a height.
  const int rows = std::max(1, (int(clips.size()) + kColumns - 1) / kColumns);
  Picture picture{kColumns * kCellWidth + kGap, rows * kCellHeight};
  for (int i = 0; i < std::ssize(clips); ++i) {
    const int left = kGap + i % kColumns * kCellWidth, top = i / kColumns * kCellHeight;
    DrawLabel(picture, left, top, clips[i]);
    DrawWave(picture, left, top + kLabelHeight, clips[i].channels[0]);
    DrawSpectrogram(picture, left, top + kLabelHeight + kWaveHeight, clips[i]);
  }
  std::string png;
  stbi_write_png_to_func(
      [](void* png, void* bytes, int size) {
        static_cast<std::string*>(png)->append(static_cast<char*>(bytes), size);
      },
      &png, picture.width, picture.height, 3, picture.pixels.data(), 0);
  return png;
}

}  // namespace bake::sound

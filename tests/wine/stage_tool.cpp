// The Wine stage's helper on the build machine: writes the input files both hosts render, and
// compares what the Linux host and jask-host.exe made of them.
//
//   jask_wine_stage_tool signal OUT.wav CHANNELS pcm16|pcm24|float|float-nonfinite SAMPLE_RATE
//   jask_wine_stage_tool same-samples A.wav B.wav
//   jask_wine_stage_tool same-picture A.png B.png MAX_MEAN MAX_TILE
//
// Exit code 0 when the files agree, 1 when they do not, 2 for a bad command line.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "support/test_noise.h"

namespace
{

int Usage()
{
  std::fprintf(stderr, "usage: jask_wine_stage_tool signal OUT.wav CHANNELS "
                       "pcm16|pcm24|float|float-nonfinite SAMPLE_RATE\n"
                       "       jask_wine_stage_tool same-samples A.wav B.wav\n"
                       "       jask_wine_stage_tool same-picture A.png B.png MAX_MEAN MAX_TILE\n");
  return 2;
}

// Two seconds that give every stage of the effect work: clicks, a swept tone and noise, loud
// enough that the reverb's tail goes beyond full scale.
int WriteSignal(const char* path, int channels, const std::string& format, int sampleRate)
{
  const bool nonFinite = format == "float-nonfinite";
  const int subtype = format == "pcm16"                ? SF_FORMAT_PCM_16
                      : format == "pcm24"              ? SF_FORMAT_PCM_24
                      : format == "float" || nonFinite ? SF_FORMAT_FLOAT
                                                       : 0;
  if (subtype == 0 || channels < 1 || channels > 2 || sampleRate < 8000)
    return Usage();
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = sampleRate;
  info.format = SF_FORMAT_WAV | subtype;
  SNDFILE* file = sf_open(path, SFM_WRITE, &info);
  if (file == nullptr)
  {
    std::fprintf(stderr, "cannot write %s: %s\n", path, sf_strerror(nullptr));
    return 1;
  }
  TestNoise noise(7u);
  const int frames = 2 * sampleRate;
  std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
  double phase = 0.0;
  for (int i = 0; i < frames; ++i)
  {
    const double t = static_cast<double>(i) / sampleRate;
    phase += 2.0 * 3.141592653589793 * (100.0 + 2000.0 * t) / sampleRate;
    const float click = (i % (sampleRate / 4)) == 0 ? 0.9f : 0.0f;
    for (int c = 0; c < channels; ++c)
      samples[static_cast<std::size_t>(i) * channels + c] =
          click + 0.4f * static_cast<float>(std::sin(phase + c)) + 0.2f * noise.Next();
  }
  // A NaN and both infinities, half a second apart, as a damaged source might give them.
  const float nonFiniteSamples[] = {std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
  if (nonFinite)
    for (std::size_t i = 0; i < std::size(nonFiniteSamples); ++i)
      samples[(i + 1) * static_cast<std::size_t>(sampleRate / 2 * channels)] = nonFiniteSamples[i];
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  return written ? 0 : 1;
}

struct Audio
{
  SF_INFO info{};
  std::vector<float> samples;
};

bool ReadAudio(const char* path, Audio& audio)
{
  SNDFILE* file = sf_open(path, SFM_READ, &audio.info);
  if (file == nullptr)
  {
    std::fprintf(stderr, "cannot read %s: %s\n", path, sf_strerror(nullptr));
    return false;
  }
  audio.samples.resize(static_cast<std::size_t>(audio.info.frames) * audio.info.channels);
  const sf_count_t read = sf_readf_float(file, audio.samples.data(), audio.info.frames);
  sf_close(file);
  return read == audio.info.frames;
}

// The same frames, channels and rate, and every sample the same bits.
int SameSamples(const char* first, const char* second)
{
  Audio a;
  Audio b;
  if (!ReadAudio(first, a) || !ReadAudio(second, b))
    return 1;
  if (a.info.frames != b.info.frames || a.info.channels != b.info.channels ||
      a.info.samplerate != b.info.samplerate)
  {
    std::printf("%s: %lld frames of %d channels at %d Hz, %s: %lld of %d at %d\n", first,
                static_cast<long long>(a.info.frames), a.info.channels, a.info.samplerate, second,
                static_cast<long long>(b.info.frames), b.info.channels, b.info.samplerate);
    return 1;
  }
  for (std::size_t i = 0; i < a.samples.size(); ++i)
    if (std::memcmp(&a.samples[i], &b.samples[i], sizeof(float)) != 0)
    {
      std::printf("sample %zu of frame %zu differs: %.9g and %.9g\n", i % a.info.channels,
                  i / a.info.channels, a.samples[i], b.samples[i]);
      return 1;
    }
  std::printf("%lld frames of %d channels, every sample the same\n",
              static_cast<long long>(a.info.frames), a.info.channels);
  return 0;
}

struct Picture
{
  int width = 0;
  int height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
};

bool ReadPicture(const char* path, Picture& picture)
{
  int channels = 0;
  picture.rgba.reset(stbi_load(path, &picture.width, &picture.height, &channels, 4));
  if (!picture.rgba)
    std::fprintf(stderr, "cannot read %s: %s\n", path, stbi_failure_reason());
  return picture.rgba != nullptr;
}

// The same pixel size, and colours that differ little: the mean difference of each colour
// channel over the picture, and the largest mean difference over any whole 16 x 16 tile, where
// a control drawn elsewhere or not at all would show.
int SamePicture(const char* first, const char* second, double maxMean, double maxTile)
{
  Picture a;
  Picture b;
  if (!ReadPicture(first, a) || !ReadPicture(second, b))
    return 1;
  if (a.width != b.width || a.height != b.height)
  {
    std::printf("%s is %d x %d pixels, %s %d x %d\n", first, a.width, a.height, second, b.width,
                b.height);
    return 1;
  }
  const auto difference = [&](int x, int y, int c)
  {
    const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4 + c;
    return std::abs(static_cast<int>(a.rgba.get()[at]) - static_cast<int>(b.rgba.get()[at]));
  };
  double sums[3] = {0.0, 0.0, 0.0};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c)
        sums[c] += difference(x, y, c);
  constexpr int kTile = 16;
  double worstTile = 0.0;
  int worstX = 0;
  int worstY = 0;
  for (int ty = 0; ty + kTile <= a.height; ty += kTile)
    for (int tx = 0; tx + kTile <= a.width; tx += kTile)
    {
      double sum = 0.0;
      for (int y = ty; y < ty + kTile; ++y)
        for (int x = tx; x < tx + kTile; ++x)
          for (int c = 0; c < 3; ++c)
            sum += difference(x, y, c);
      const double mean = sum / (kTile * kTile * 3);
      if (mean > worstTile)
      {
        worstTile = mean;
        worstX = tx;
        worstY = ty;
      }
    }
  const double pixels = static_cast<double>(a.width) * a.height;
  const double means[3] = {sums[0] / pixels, sums[1] / pixels, sums[2] / pixels};
  std::printf("%d x %d pixels; mean difference per channel R %.3f G %.3f B %.3f (at most %.1f); "
              "worst 16 x 16 tile %.1f at %d, %d (at most %.1f)\n",
              a.width, a.height, means[0], means[1], means[2], maxMean, worstTile, worstX, worstY,
              maxTile);
  return *std::max_element(means, means + 3) <= maxMean && worstTile <= maxTile ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "signal" && argc == 6)
    return WriteSignal(argv[2], std::atoi(argv[3]), argv[4], std::atoi(argv[5]));
  if (command == "same-samples" && argc == 4)
    return SameSamples(argv[2], argv[3]);
  if (command == "same-picture" && argc == 6)
    return SamePicture(argv[2], argv[3], std::atof(argv[4]), std::atof(argv[5]));
  return Usage();
}

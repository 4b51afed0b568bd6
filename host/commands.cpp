#include "host/commands.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "host/audio_file.h"
#include "host/chunk_file.h"
#include "host/demo_signal.h"
#include "host/describe_output.h"
#include "resources/version_record_reader.h"
#include "host/host_error.h"
#include "host/parameter_control.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "host/render_job.h"

namespace jaskhost
{

namespace
{

int Describe(const Command& command, std::ostream& out)
{
  PluginModule module(command.modulePath);
  module.Host().SetEcho(true);
  const EffectRecord effect = module.RegisterSingleEffect();
  std::vector<HostParameterInfo> parameters;
  {
    PluginInstance instance(effect, 2, 44100.0);
    parameters = instance.Parameters();
  }
  VersionRecord version;
  const bool hasVersion = ReadVersionRecord(command.modulePath.c_str(), version);
  PrintDescription(out, hasVersion ? &version : nullptr, module.Host().Recorded(), parameters,
                   command.json);
  return 0;
}

// Everything set on an instance before its render, in the order a user expects: a saved
// state first, then single values, then the master bypass.
void Prepare(PluginInstance& instance, const RenderOptions& options, RenderPlan& plan)
{
  std::vector<int> setIndices;
  for (const ParameterSetting& setting : options.settings)
    setIndices.push_back(RequireParameter(instance, setting.name));
  for (const SweepSetting& sweep : options.sweeps)
    plan.sweeps.emplace_back(instance, RequireParameter(instance, sweep.name), sweep.from,
                             sweep.to);

  if (options.stateIn)
  {
    const SavedChunk saved = ReadChunkFile(*options.stateIn);
    if (saved.id != instance.ChunkID())
      throw HostError(*options.stateIn + " holds a chunk of another kind (" + FourCCText(saved.id) +
                      ")");
    instance.ApplyChunk(saved.data);
  }
  for (std::size_t i = 0; i < options.settings.size(); ++i)
    SetExactly(instance, setIndices[i], options.settings[i].value);
  if (options.masterBypass)
    instance.SetMasterBypass(true);
}

void SaveState(PluginInstance& instance, const std::string& path)
{
  WriteChunkFile(path, SavedChunk{instance.ChunkID(), instance.Chunk()});
}

int Render(const Command& command, std::ostream& err)
{
  const RenderOptions& options = command.render;
  AudioReader reader(options.input);
  if (reader.Channels() != 1 && reader.Channels() != 2)
    throw HostError(options.input + " has " + std::to_string(reader.Channels()) +
                    " channels; the effect takes mono or stereo files");
  const int format =
      OutputFormatFor(options.output, reader.Format(), reader.Channels(), reader.SampleRate());

  PluginModule module(command.modulePath);
  module.Host().SetEcho(true);
  const EffectRecord effect = module.RegisterSingleEffect();
  {
    PluginInstance instance(effect, reader.Channels(), reader.SampleRate());
    RenderPlan plan;
    plan.blockSize = options.blockSize;
    plan.inputFrames = reader.Frames();
    plan.tailFrames =
        static_cast<long long>(std::llround(options.tailSeconds * reader.SampleRate()));
    Prepare(instance, options, plan);

    AtomicFile target(options.output);
    AudioWriter writer(target.TemporaryPath(), format, reader.Channels(), reader.SampleRate());
    ProgressBar progress(err, isatty(STDERR_FILENO) == 1);
    RenderFrames(
        instance, plan,
        [&](float* interleaved, long long frames) { return reader.Read(interleaved, frames); },
        [&](const float* interleaved, long long frames) { writer.Write(interleaved, frames); },
        &progress);
    writer.Close();
    target.Commit();
    if (options.stateOut)
      SaveState(instance, *options.stateOut);
  }
  return 0;
}

std::string Level(const AudioStats& stats)
{
  auto db = [](double value) { return value > 0.0 ? 20.0 * std::log10(value) : -INFINITY; };
  char text[96];
  std::snprintf(text, sizeof text, "peak %.4f (%.1f dBFS), RMS %.4f (%.1f dBFS)", stats.peak,
                db(stats.peak), stats.Rms(), db(stats.Rms()));
  return text;
}

int Demo(const Command& command, std::ostream& out, std::ostream& err)
{
  const std::vector<float> signal = DemoSignal();
  const int format =
      OutputFormatFor(command.demoOutput, SF_FORMAT_FLOAT, kDemoChannels, kDemoSampleRate);

  PluginModule module(command.modulePath);
  module.Host().SetEcho(true);
  const EffectRecord effect = module.RegisterSingleEffect();
  RenderSummary summary;
  {
    PluginInstance instance(effect, kDemoChannels, kDemoSampleRate);
    RenderOptions options;
    options.settings = {{"Decay Time", 5.0}, {"Pre-Delay", 30.0}, {"Wet Gain", -6.0}};
    RenderPlan plan;
    plan.inputFrames = static_cast<long long>(signal.size() / kDemoChannels);
    plan.tailFrames = 4 * kDemoSampleRate;
    Prepare(instance, options, plan);

    AtomicFile target(command.demoOutput);
    AudioWriter writer(target.TemporaryPath(), format, kDemoChannels, kDemoSampleRate);
    std::size_t position = 0;
    ProgressBar progress(err, isatty(STDERR_FILENO) == 1);
    summary = RenderFrames(
        instance, plan,
        [&](float* interleaved, long long frames)
        {
          const auto count = std::min<std::size_t>(static_cast<std::size_t>(frames) * kDemoChannels,
                                                   signal.size() - position);
          std::memcpy(interleaved, signal.data() + position, count * sizeof(float));
          position += count;
          return static_cast<long long>(count / kDemoChannels);
        },
        [&](const float* interleaved, long long frames) { writer.Write(interleaved, frames); },
        &progress);
    writer.Close();
    target.Commit();
  }
  out << "wrote " << command.demoOutput << ": " << summary.outputFrames << " frames, "
      << kDemoChannels << " channels at " << kDemoSampleRate << " Hz, through " << module.Path()
      << "\n";
  out << "input:  " << Level(summary.input) << "\n";
  out << "output: " << Level(summary.output) << "\n";
  return 0;
}

int ShowState(const Command& command, std::ostream& out)
{
  const SavedChunk saved = ReadChunkFile(command.stateFile);
  PluginModule module(command.modulePath);
  module.Host().SetEcho(true);
  const EffectRecord effect = module.RegisterSingleEffect();
  PluginInstance instance(effect, 2, 44100.0);
  if (saved.id != instance.ChunkID())
    throw HostError(command.stateFile + " holds a chunk of another kind (" + FourCCText(saved.id) +
                    ")");

  out << "chunk " << FourCCText(saved.id) << ", " << saved.data.size() << " bytes\n";
  auto read = [&](std::size_t offset, void* value, std::size_t size)
  {
    if (offset + size > saved.data.size())
      return false;
    std::memcpy(value, saved.data.data() + offset, size);
    return true;
  };
  std::int32_t width = 0, height = 0;
  float scale = 0.0f;
  if (read(0, &width, 4) && read(4, &height, 4) && read(8, &scale, 4))
    out << "editor: " << width << " x " << height << ", scale " << scale << "\n";
  else
    out << "editor: (cut short)\n";
  for (int i = 0; i < instance.ParameterCount(); ++i)
  {
    double value = 0.0;
    char line[128];
    if (read(12 + 8 * static_cast<std::size_t>(i), &value, 8))
      std::snprintf(line, sizeof line, "%2d %-20s %.17g\n", i + 1,
                    ("\"" + instance.ParameterName(i) + "\"").c_str(), value);
    else
      std::snprintf(line, sizeof line, "%2d %-20s (missing)\n", i + 1,
                    ("\"" + instance.ParameterName(i) + "\"").c_str());
    out << line;
  }
  return 0;
}

} // namespace

int RunCommand(const Command& command, std::ostream& out, std::ostream& err)
{
  switch (command.kind)
  {
    case Command::Kind::Help: out << UsageText(); return 0;
    case Command::Kind::Describe: return Describe(command, out);
    case Command::Kind::Render: return Render(command, err);
    case Command::Kind::Demo: return Demo(command, out, err);
    case Command::Kind::StateShow: return ShowState(command, out);
    case Command::Kind::Editor: return RunEditor(command.modulePath, command.editor, out);
  }
  return 1;
}

} // namespace jaskhost

/*
 * Carries out each command the command line can name: RunCommand checks that every file name the
 * command needs is non-empty, then hands the command to one handler per kind. The handlers load
 * the plug-in module, register its single effect and open an instance. They then describe it,
 * render a file or the built-in demo signal through it, show a saved state chunk, or list its
 * parameters under the help text. Rendering goes through Prepare, which applies saved state,
 * single values and the bypass, and then through RenderFrames with a read and a write callback.
 * Audio and state outputs are added to an OutputFiles set, and Commit is reached only after the
 * render block has finished without throwing.
 */
#include "host/commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "host/audio_file.h"
#include "host/chunk_file.h"
#include "host/demo_signal.h"
#include "host/describe_output.h"
#include "host/file_system.h"
#include "host/host_error.h"
#include "host/output_files.h"
#include "host/parameter_control.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "host/render_job.h"
#include "host/state_fields.h"
#include "resources/version_record_reader.h"

namespace jaskhost
{

namespace
{

// Opens a stereo instance at 44100 Hz only to read its parameters and their default texts. The
// block scope ends that instance before the version resource is read and the registration printed,
// and only the parameter list outlives it.
int Describe(const Command& command, std::ostream& out)
{
  PluginModule module(command.modulePath);
  // Echo makes the module's assertion failures and trace messages appear on standard error as they
  // are reported.
  module.Host().SetEcho(true);
  const EffectRecord effect = module.RegisterSingleEffect();
  std::vector<HostParameterInfo> parameters;
  {
    PluginInstance instance(effect, 2, 44100.0);
    parameters = instance.Parameters();
    AddDefaultTexts(instance, parameters);
  }
  VersionRecord version;
  // A module without a version resource is not an error; the description is given null and prints
  // its placeholder.
  const bool hasVersion = ReadVersionRecord(module.Path().c_str(), version);
  PrintDescription(out, hasVersion ? &version : nullptr, module.Host().Recorded(), parameters,
                   command.json);
  return 0;
}

// From a named string: GCC 12 takes a literal + a temporary string for an overlapping copy at
// -O2 (-Wrestrict).
std::string Quoted(const std::string& text)
{
  return "\"" + text + "\"";
}

// Everything set on an instance before its render, in the order a user expects: a saved
// state first, then single values, then the master bypass. Each parameter is named once.
void Prepare(PluginInstance& instance, const RenderOptions& options,
             const std::optional<SavedChunk>& saved, RenderPlan& plan)
{
  std::set<int> named;
  // once resolves a name and records its index in named, so a second --set or --automate on the
  // same parameter throws and names the option that repeated it. For example, --set on Mix
  // followed by --automate on Mix throws "(again by --automate)".
  auto once = [&](const std::string& name, const char* option)
  {
    const int index = RequireParameter(instance, name);
    if (!named.insert(index).second)
      throw HostError(Quoted(instance.ParameterName(index)) + " is named twice (again by " +
                      option + "); set or sweep each parameter once");
    return index;
  };
  // Every name, set or swept, is resolved here before the saved state is applied, so an unknown or
  // repeated name fails before the instance is changed at all.
  std::vector<int> setIndices;
  for (const ParameterSetting& setting : options.settings)
    setIndices.push_back(once(setting.name, "--set"));
  // Sweeps only go into the plan with their resolved index; Prepare sets no value for them.
  for (const SweepSetting& sweep : options.sweeps)
    plan.sweeps.emplace_back(instance, once(sweep.name, "--automate"), sweep.from, sweep.to);

  // The saved chunk goes in first so that each --set value written after it overrides what the
  // state held for that parameter; the bypass comes last of all.
  if (saved)
    ApplySavedChunk(instance, *saved, *options.stateIn);
  for (std::size_t i = 0; i < options.settings.size(); ++i)
    SetExactly(instance, setIndices[i], options.settings[i].value);
  if (options.masterBypass)
    instance.SetMasterBypass(true);
}

// Turns a linear amplitude into dBFS text: 0.5 gives "-6.0 dBFS" and 2.0 gives "+6.0 dBFS", with
// the sign forced only above zero. Zero or a negative value takes -INFINITY, which snprintf prints
// as "-inf dBFS".
std::string Decibels(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, value > 0.0 ? "%+.1f dBFS" : "%.1f dBFS",
                value > 0.0 ? 20.0 * std::log10(value) : -INFINITY);
  return text;
}

// What the writer reported for an integer format: the count of samples past full scale and the
// peak it saw, copied out while the writer still exists.
struct Clipping
{
  long long samples = 0;
  float peak = 0.0f;
};

// Says so on standard error when an integer format has clipped the output.
void WarnOfClipping(std::ostream& err, const std::string& path, const Clipping& clipping)
{
  if (clipping.samples == 0)
    return;
  // In decibels alone: a sample far beyond full scale would print with dozens of digits.
  err << "jask-host: warning: " << clipping.samples << " samples beyond full scale were clipped in "
      << path << " (peak " << Decibels(clipping.peak)
      << "); a .wav file keeps them as 32-bit float\n";
}

// Counts NaN and infinite values among count interleaved samples; callers pass frames times
// channels.
long long NonFiniteSamples(const float* samples, long long count)
{
  return std::count_if(samples, samples + count, [](float value) { return !std::isfinite(value); });
}

// Why OUT cannot take what the effect made of IN's non-finite samples (`nonFinite` of them so
// far), or of anything else that came out so.
std::string NonFiniteRefusal(const RenderOptions& options, AudioFormat format, long long nonFinite)
{
  // A positive count blames the input file; zero means the effect produced the non-finite samples
  // itself.
  const std::string cause =
      nonFinite > 0
          ? options.input + " holds samples that are not finite numbers (NaN or infinity; " +
                std::to_string(nonFinite) + " so far), which the effect passes on"
          : "the effect's output holds samples that are not finite numbers (NaN or infinity)";
  return "cannot write " + options.output + ": " + cause + ", and " + FormatText(format) +
         " cannot hold them; a .wav file keeps them as 32-bit float";
}

// Exactly one sample gets singular wording ("sample ... is ... it"); any other count gets plural
// wording ("samples ... are ... they ... them").
void WarnOfNonFinite(std::ostream& err, const RenderOptions& options, long long nonFinite)
{
  if (nonFinite == 0)
    return;
  const bool one = nonFinite == 1;
  err << "jask-host: warning: " << nonFinite << (one ? " sample of " : " samples of ")
      << options.input << (one ? " is not a finite number" : " are not finite numbers")
      << " (NaN or infinity); " << (one ? "it" : "they") << " went into the effect as "
      << (one ? "it" : "they") << " came, and " << options.output << " holds what came of "
      << (one ? "it" : "them") << "\n";
}

int Render(const Command& command, std::ostream& err)
{
  const RenderOptions& options = command.render;
  // Every path the render touches, paired with the role that names it, goes to RefuseSharedFiles
  // before any file is opened or created.
  std::vector<std::pair<std::string, std::string>> paths = {{"IN", options.input},
                                                            {"OUT", options.output}};
  if (options.stateIn)
    paths.emplace_back("--state-in", *options.stateIn);
  if (options.stateOut)
    paths.emplace_back("--state-out", *options.stateOut);
  RefuseSharedFiles(paths);

  AudioReader reader(options.input);
  // Only mono or stereo input at a rate from kMinSampleRate to kMaxSampleRate passes; the instance
  // is later created with the file's own channel count and rate.
  if (reader.Channels() != 1 && reader.Channels() != 2)
    throw HostError(options.input + " has " + std::to_string(reader.Channels()) +
                    " channels; the effect takes mono or stereo files");
  if (reader.SampleRate() < kMinSampleRate || reader.SampleRate() > kMaxSampleRate)
    throw HostError(options.input + " runs at " + std::to_string(reader.SampleRate()) +
                    " Hz; the host takes sample rates from " + std::to_string(kMinSampleRate) +
                    " to " + std::to_string(kMaxSampleRate) + " Hz");
  // Without a known length, sweeps are refused and the writer's room check below is skipped.
  const bool lengthKnown = reader.Frames() != AudioReader::kUnknownLength;
  if (!options.sweeps.empty() && !lengthKnown)
    throw HostError("--automate spreads its sweep over the input, and the length of " +
                    options.input +
                    " is not known: from a pipe, a header's length cannot be checked, and a "
                    "stream cut short gives none; save it to a file first, or render without "
                    "--automate");
  // The output format comes from the output name together with the input's format, channels and
  // rate.
  const AudioFormat format =
      OutputFormatFor(options.output, reader.Format(), reader.Channels(), reader.SampleRate());
  // The state file is read before any output is added, so a bad --state-in fails before OUT is
  // touched.
  const std::optional<SavedChunk> saved =
      options.stateIn ? std::optional(ReadChunkFile(*options.stateIn)) : std::nullopt;
  OutputFiles outputs;
  const std::string audioFile = outputs.Add("OUT", options.output);
  const std::string stateFile =
      options.stateOut ? outputs.Add("--state-out", *options.stateOut) : "";
  // Tail length in frames, rounded to the nearest frame: 2.5 s at 48000 Hz gives 120000.
  const auto tailFrames =
      static_cast<long long>(std::llround(options.tailSeconds * reader.SampleRate()));
  AudioWriter writer(audioFile, options.output, format, reader.Channels(), reader.SampleRate());
  // With a known length, the writer checks up front that it has room for the input frames plus the
  // tail.
  if (lengthKnown)
    writer.RequireRoomFor(reader.Frames() + tailFrames);

  PluginModule module(command.modulePath);
  module.Host().SetEcho(true);
  const EffectRecord effect = module.RegisterSingleEffect();
  Clipping clipping;
  long long nonFinite = 0;
  {
    // The instance lives only inside this block, so it is gone before the outputs are committed
    // and the warnings printed.
    PluginInstance instance(effect, reader.Channels(), reader.SampleRate());
    RenderPlan plan;
    plan.blockSize = options.blockSize;
    plan.inputFrames = reader.Frames();
    plan.tailFrames = tailFrames;
    Prepare(instance, options, saved, plan);

    const long long channels = reader.Channels();
    ProgressBar progress(err, file_system::StandardErrorIsTerminal(), reader.SampleRate());
    RenderFrames(
        instance, plan,
        [&](float* interleaved, long long frames)
        {
          // A short last read counts only the frames that actually came in, times the channel
          // count.
          const long long read = reader.Read(interleaved, frames);
          nonFinite += NonFiniteSamples(interleaved, read * channels);
          return read;
        },
        [&](const float* interleaved, long long frames)
        {
          // A format that cannot hold NaN or infinity stops the render at the first block carrying
          // any; nonFinite then tells whether the input already had them.
          if (!HoldsNonFinite(format) && NonFiniteSamples(interleaved, frames * channels) > 0)
            throw HostError(NonFiniteRefusal(options, format, nonFinite));
          writer.Write(interleaved, frames);
        },
        &progress);
    // Close comes before the clip counts are read and before the state chunk is written.
    writer.Close();
    clipping = {writer.ClippedSamples(), writer.ClippedPeak()};
    // The chunk is taken after the whole render, so it holds the state the instance ended in.
    if (options.stateOut)
      WriteChunkFile(stateFile, SavedChunk{instance.ChunkID(), instance.Chunk()},
                     *options.stateOut);
  }
  // Warnings follow the commit and go only to err, so they never stop the outputs from being kept.
  outputs.Commit();
  WarnOfClipping(err, options.output, clipping);
  WarnOfNonFinite(err, options, nonFinite);
  return 0;
}

// Both levels also appear in dBFS, for example "peak 0.5000 (-6.0 dBFS)".
std::string Level(const AudioStats& stats)
{
  char text[96];
  std::snprintf(text, sizeof text, "peak %.4f (%s), RMS %.4f (%s)", stats.peak,
                Decibels(stats.peak).c_str(), stats.Rms(), Decibels(stats.Rms()).c_str());
  return text;
}

// Renders the built-in stereo signal through the module with three fixed settings and a
// four-second tail. It then reports the settings as the effect displays them and the input and
// output levels. The input format given to OutputFormatFor is float.
int Demo(const Command& command, std::ostream& out, std::ostream& err)
{
  const std::vector<float> signal = DemoSignal();
  const AudioFormat format =
      OutputFormatFor(command.demoOutput, kFloatSamples, kDemoChannels, kDemoSampleRate);
  OutputFiles outputs;
  const std::string audioFile = outputs.Add("OUT", command.demoOutput);

  PluginModule module(command.modulePath);
  module.Host().SetEcho(true);
  const EffectRecord effect = module.RegisterSingleEffect();
  RenderSummary summary;
  Clipping clipping;
  std::string settings;
  {
    PluginInstance instance(effect, kDemoChannels, kDemoSampleRate);
    RenderOptions options;
    options.settings = {{"Decay Time", 5.0}, {"Pre-Delay", 30.0}, {"Wet Gain", -6.0}};
    RenderPlan plan;
    plan.measureLevels = true;
    // The 4 s signal at 44100 Hz gives 176400 frames, and the tail adds 4 × 44100 = 176400 more.
    plan.inputFrames = static_cast<long long>(signal.size() / kDemoChannels);
    plan.tailFrames = 4 * kDemoSampleRate;
    Prepare(instance, options, std::nullopt, plan);
    // Parameters are read after Prepare, so each valueText shows the value as it was set.
    const std::vector<HostParameterInfo> parameters = instance.Parameters();
    for (const ParameterSetting& setting : options.settings)
      settings +=
          (settings.empty() ? "" : ", ") + ("\"" + setting.name + "\" ") +
          parameters[static_cast<std::size_t>(instance.ParameterIndex(setting.name))].valueText;

    AudioWriter writer(audioFile, command.demoOutput, format, kDemoChannels, kDemoSampleRate);
    std::size_t position = 0;
    ProgressBar progress(err, file_system::StandardErrorIsTerminal(), kDemoSampleRate);
    summary = RenderFrames(
        instance, plan,
        [&](float* interleaved, long long frames)
        {
          // Copies at most what remains of the signal. For a 512-frame request with 1000 samples
          // left, count is min(1024, 1000) = 1000 and 500 frames are returned; once position
          // reaches the end, it returns 0.
          const auto count = std::min<std::size_t>(static_cast<std::size_t>(frames) * kDemoChannels,
                                                   signal.size() - position);
          std::memcpy(interleaved, signal.data() + position, count * sizeof(float));
          position += count;
          return static_cast<long long>(count / kDemoChannels);
        },
        [&](const float* interleaved, long long frames) { writer.Write(interleaved, frames); },
        &progress);
    writer.Close();
    clipping = {writer.ClippedSamples(), writer.ClippedPeak()};
  }
  outputs.Commit();
  out << "wrote " << command.demoOutput << ": " << summary.outputFrames << " frames, "
      << kDemoChannels << " channels at " << kDemoSampleRate << " Hz, through " << module.Path()
      << "\n";
  out << "settings: " << settings << "; the other parameters at their defaults\n";
  out << "input:  " << Level(summary.input) << "\n";
  out << "output: " << Level(summary.output) << "\n";
  // A float file keeps samples above full scale, so only a note goes to out; any other format
  // warns on err with the writer's clip count.
  if (summary.output.peak > 1.0)
  {
    if (HoldsBeyondFullScale(format))
      out << "the output goes above full scale; the file holds 32-bit float samples, so "
             "nothing was clipped\n";
    else
      WarnOfClipping(err, command.demoOutput, clipping);
  }
  return 0;
}

// The instance is opened only for its chunk ID, parameter count and names, so a chunk of another
// kind is refused before anything is printed.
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
  // ReadEditorPart gives nothing when the data is too short for the editor part, which prints as
  // "(cut short)".
  if (const std::optional<EditorPart> part = ReadEditorPart(saved.data))
    out << "editor: " << part->width << " x " << part->height << ", scale "
        << ShortestText(part->scale) << "\n";
  else
    out << "editor: (cut short)\n";
  // Values are looked up in the chunk by index for each parameter the instance has, numbered from
  // 1 with the quoted name padded to 20 characters; an index the chunk lacks prints "(missing)".
  for (int i = 0; i < instance.ParameterCount(); ++i)
  {
    const std::optional<double> value = ReadValue(saved.data, i);
    char line[128];
    std::snprintf(line, sizeof line, "%2d %-20s %s\n", i + 1,
                  Quoted(instance.ParameterName(i)).c_str(),
                  value ? ShortestText(*value).c_str() : "(missing)");
    out << line;
  }
  return 0;
}

// The usage, and for the commands that name parameters, the parameters of the module's effect.
int Help(const Command& command, std::ostream& out, std::ostream& err)
{
  out << command.helpText;
  // Only the render and editor help list parameters, since those are the commands that name them.
  if (command.helpCommand != "render" && command.helpCommand != "editor")
    return 0;
  // A module that cannot be loaded only costs the parameter table: the usage was already printed,
  // the error goes to err, and help still returns 0.
  try
  {
    PluginModule module(command.modulePath);
    const EffectRecord effect = module.RegisterSingleEffect();
    PluginInstance instance(effect, 2, 44100.0);
    out << "\nParameters of " << module.Path() << " (NAME, unit, range):\n"
        << ParameterTable(instance);
  }
  catch (const HostError& error)
  {
    err << "jask-host: the parameters cannot be listed: " << error.what() << "\n";
  }
  return 0;
}

} // namespace

// Every file a command names, by the option or role that names it, so that an empty name is
// refused in those words before anything is read.
void RequireNames(const Command& command)
{
  // The pointers refer into command and stay valid while it does. --module always comes first, so
  // it is the one reported when several names are empty.
  std::vector<std::pair<const char*, const std::string*>> names = {
      {"--module", &command.modulePath}};
  // optional adds an entry only when the option was given, so an absent option passes while a
  // present, empty one is refused.
  auto optional = [&names](const char* role, const std::optional<std::string>& name)
  {
    if (name)
      names.emplace_back(role, &*name);
  };
  switch (command.kind)
  {
    case Command::Kind::Help:
    case Command::Kind::Describe: break;
    case Command::Kind::Render:
      names.emplace_back("IN", &command.render.input);
      names.emplace_back("OUT", &command.render.output);
      optional("--state-in", command.render.stateIn);
      optional("--state-out", command.render.stateOut);
      break;
    case Command::Kind::Demo: names.emplace_back("OUT", &command.demoOutput); break;
    case Command::Kind::StateShow: names.emplace_back("FILE", &command.stateFile); break;
    case Command::Kind::Editor:
      names.emplace_back("--snapshot", &command.editor.snapshot);
      optional("--state-in", command.editor.stateIn);
      optional("--state-out", command.editor.stateOut);
      break;
  }
  // The first empty name in list order throws; later ones are not reported.
  for (const auto& [role, name] : names)
    if (name->empty())
      throw HostError(std::string(role) + " is an empty name; name a file");
}

int RunCommand(const Command& command, std::ostream& out, std::ostream& err)
{
  // Help is not checked, so the usage prints even when names are empty.
  if (command.kind != Command::Kind::Help)
    RequireNames(command);
  switch (command.kind)
  {
    case Command::Kind::Help: return Help(command, out, err);
    case Command::Kind::Describe: return Describe(command, out);
    case Command::Kind::Render: return Render(command, err);
    case Command::Kind::Demo: return Demo(command, out, err);
    case Command::Kind::StateShow: return ShowState(command, out);
    case Command::Kind::Editor: return RunEditor(command.modulePath, command.editor, out);
  }
  // Reached only for a kind value outside the listed cases.
  return 1;
}

} // namespace jaskhost

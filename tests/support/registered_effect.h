#pragma once

// The effect as a host finds it: registered through the library's entry points into a recording
// host, once per test program, and rendered through the component's own render callback with a
// context laid out as the component declared it.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AAX/AAX_Exports.h"
#include "AAX/AAX_IACFEffectParameters.h"
#include "AAX/AAX_StemFormats.h"
#include "host/description_host.h"

namespace test_host
{

// The one effect the library registered. The library stays started until the program ends.
inline const jaskhost::EffectRecord& RegisteredEffect()
{
  struct Registered
  {
    Registered()
    {
      ACFStartup(host.Unknown());
      IACFUnknown* definition = nullptr;
      const AAX_Result result = ACFRegisterPlugin(host.Unknown(), &definition);
      if (definition != nullptr)
        definition->Release();
      registration = host.Recorded();
      if (result != AAX_SUCCESS || registration.effects.size() != 1)
        throw std::runtime_error("the library did not register its one effect");
    }
    ~Registered() { ACFShutdown(host.Unknown()); }

    jaskhost::DescriptionHost host;
    jaskhost::Registration registration;
  };
  static const Registered registered;
  return registered.registration.effects.front();
}

// What the host calls to make an instance: the creation procedure the effect registered.
inline IACFUnknown* CreateRegisteredInstance()
{
  const AAXCreateObjectProc create =
      RegisteredEffect().CreationProc(kAAX_ProcPtrID_Create_EffectParameters);
  if (create == nullptr)
    throw std::runtime_error("the effect registered no creation procedure");
  return create();
}

// The component whose stems have this many channels each way.
inline const jaskhost::ComponentRecord& RegisteredComponent(int channels)
{
  for (const jaskhost::ComponentRecord& component : RegisteredEffect().components)
    if (AAX_STEM_FORMAT_CHANNEL_COUNT(
            component.Property(AAX_eProperty_InputStemFormat).value_or(0)) == channels &&
        AAX_STEM_FORMAT_CHANNEL_COUNT(
            component.Property(AAX_eProperty_OutputStemFormat).value_or(0)) == channels)
      return component;
  throw std::runtime_error("no component of " + std::to_string(channels) + " channels");
}

// One instance's context for one component. Everything is laid out when it is made, so that
// rendering allocates nothing on the host's side.
class RenderContext
{
public:
  RenderContext(const jaskhost::ComponentRecord& component, AAX_IACFEffectParameters& effect)
      : callback(component.renderCallback)
  {
    for (const jaskhost::ContextField& field : component.fields)
    {
      if (field.index < 0 || field.index >= static_cast<AAX_CFieldIndex>(fields.size()))
        throw std::runtime_error("context field " + std::to_string(field.index) +
                                 " lies outside the context");
      fields[static_cast<std::size_t>(field.index)] = FieldFor(field, effect);
    }
  }
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Inputs and outputs: as many channels as the component's stems have.
  void Render(const float* const* in, float* const* out, int channels, int count)
  {
    for (std::size_t ch = 0; ch < inputs.size(); ++ch)
    {
      const bool used = static_cast<int>(ch) < channels;
      // The render callback only reads its inputs.
      inputs[ch] = used ? const_cast<float*>(in[ch]) : nullptr;
      outputs[ch] = used ? out[ch] : nullptr;
    }
    frames = count;
    void* const instances[] = {fields.data()};
    callback(instances, instances + 1);
    clock += static_cast<AAX_CTimestamp>(count);
  }

private:
  void* FieldFor(const jaskhost::ContextField& field, AAX_IACFEffectParameters& effect)
  {
    using Kind = jaskhost::ContextField::Kind;
    switch (field.kind)
    {
      case Kind::AudioIn: return inputs.data();
      case Kind::AudioOut: return outputs.data();
      case Kind::BufferLength: return &frames;
      case Kind::Clock: return &clock;
      case Kind::SideChainIn: return nullptr;
      default: break;
    }
    // Private data, nodes, ports and meters: a zeroed block each, the effect's own data filled
    // in by the effect.
    const std::size_t bytes = static_cast<std::size_t>(field.sizeBytes > 8 ? field.sizeBytes : 8) +
                              sizeof(float) * field.meterIDs.size();
    blocks.push_back(std::make_unique<std::uint64_t[]>((bytes + 7) / 8));
    void* block = blocks.back().get();
    if (field.kind == Kind::PrivateData &&
        effect.ResetFieldData(field.index, block, static_cast<std::uint32_t>(field.sizeBytes)) !=
            AAX_SUCCESS)
      throw std::runtime_error("the effect refused its private data");
    return block;
  }

  AAX_CProcessProc callback;
  std::array<void*, 32> fields{};
  std::array<float*, 2> inputs{};
  std::array<float*, 2> outputs{};
  std::int32_t frames = 0;
  AAX_CTimestamp clock = 0;
  std::vector<std::unique_ptr<std::uint64_t[]>> blocks;
};

} // namespace test_host

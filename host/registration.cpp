/*
 * Lookups over what a library registered: each scans linearly and returns the first match, or
 * nothing or null when none matches, plus the printed names of field kinds.
 */
#include "host/registration.h"

namespace jaskhost
{

const char* ContextFieldKindName(ContextField::Kind kind)
{
  switch (kind)
  {
    case ContextField::Kind::AudioIn: return "audio-in";
    case ContextField::Kind::AudioOut: return "audio-out";
    case ContextField::Kind::BufferLength: return "buffer-length";
    case ContextField::Kind::Clock: return "clock";
    case ContextField::Kind::SideChainIn: return "side-chain-in";
    case ContextField::Kind::MIDINode: return "midi-node";
    case ContextField::Kind::PrivateData: return "private-data";
    case ContextField::Kind::DataInPort: return "data-in-port";
    case ContextField::Kind::Meters: return "meters";
    case ContextField::Kind::AuxOutputStem: return "aux-output-stem";
  }
  // Only for a value outside the enumerators, such as one cast from an integer.
  return "?";
}

std::optional<AAX_CPropertyValue> ComponentRecord::Property(AAX_EProperty id) const
{
  // A property recorded twice yields its first value.
  for (const auto& [property, value] : properties)
    if (property == id)
      return value;
  return std::nullopt;
}

const ContextField* ComponentRecord::Field(AAX_CFieldIndex index) const
{
  // The pointer points into `fields`, and growing that vector invalidates it.
  for (const ContextField& field : fields)
    if (field.index == index)
      return &field;
  return nullptr;
}

AAXCreateObjectProc EffectRecord::CreationProc(AAX_CProcPtrID kind) const
{
  for (const auto& [procKind, proc] : creationProcs)
    if (procKind == kind)
      return proc;
  return nullptr;
}

} // namespace jaskhost

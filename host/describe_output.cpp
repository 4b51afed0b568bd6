/*
 * Turns what a module registered, its version resource and its parameter list into either a
 * readable report or one JSON object; PrintDescription picks which. Both forms share the helpers
 * that name properties and creation procedures and that show ID properties as four-character
 * codes, so the two outputs name things alike. The text form folds runs of identical context
 * fields into one line, while the JSON form lists every field on its own.
 */
#include "host/describe_output.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "AAX/AAX_StemFormats.h"

namespace jaskhost
{

namespace
{
// At least `digits` hexadecimal digits, upper case.
std::string Hex(std::uint32_t value, int digits = 0)
{
  // "%0*X" pads to digits with zeros, and digits 0 adds no padding: Hex(26) is "0x1A" and Hex(26,
  // 8) is "0x0000001A".
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}
} // namespace

std::string FourCCText(std::uint32_t code)
{
  std::string text;
  // Reads the bytes from high to low, so 0x41424344 gives 'ABCD'. Any byte outside printable
  // ASCII, zero included, makes the whole code print as eight hex digits.
  for (int shift = 24; shift >= 0; shift -= 8)
  {
    const char c = static_cast<char>((code >> shift) & 0xFF);
    if (c < 0x20 || c > 0x7E)
      return Hex(code, 8);
    text += c;
  }
  return "'" + text + "'";
}

// Properties without a case share the generic "property"; the numeric id printed beside the name
// still tells them apart.
const char* PropertyName(AAX_EProperty property)
{
  switch (property)
  {
    case AAX_eProperty_ManufacturerID: return "manufacturer ID";
    case AAX_eProperty_ProductID: return "product ID";
    case AAX_eProperty_PlugInID_Native: return "native plug-in ID";
    case AAX_eProperty_PlugInID_AudioSuite: return "AudioSuite plug-in ID";
    case AAX_eProperty_InputStemFormat: return "input stem format";
    case AAX_eProperty_OutputStemFormat: return "output stem format";
    case AAX_eProperty_LatencyContribution: return "latency";
    case AAX_eProperty_CanBypass: return "can bypass";
    case AAX_eProperty_HybridOutputStemFormat: return "hybrid output stem format";
    case AAX_eProperty_HybridInputStemFormat: return "hybrid input stem format";
    case AAX_eProperty_SupportsSideChainInput: return "side-chain input";
    case AAX_eProperty_UsesClientGUI: return "uses client GUI";
    case AAX_eProperty_Constraint_Location: return "location constraint";
    case AAX_eProperty_Constraint_MultiMonoSupport: return "multi-mono support";
    case AAX_eProperty_UsesTransport: return "uses transport";
    default: return "property";
  }
}

namespace
{

bool IsIDProperty(AAX_EProperty property)
{
  // A numeric range check: every enum value from ManufacturerID through PlugInID_AudioSuite counts
  // as an ID property.
  return property >= AAX_eProperty_ManufacturerID && property <= AAX_eProperty_PlugInID_AudioSuite;
}

bool IsStemProperty(AAX_EProperty property)
{
  return property == AAX_eProperty_InputStemFormat || property == AAX_eProperty_OutputStemFormat ||
         property == AAX_eProperty_HybridInputStemFormat ||
         property == AAX_eProperty_HybridOutputStemFormat;
}

// ID properties print as four-character codes, stem formats as hex with the channel count taken
// from the SDK macro, and anything else in decimal.
std::string PropertyValueText(AAX_EProperty property, AAX_CPropertyValue value)
{
  if (IsIDProperty(property))
    return FourCCText(static_cast<std::uint32_t>(value));
  if (IsStemProperty(property))
    return Hex(static_cast<std::uint32_t>(value)) + " (" +
           std::to_string(AAX_STEM_FORMAT_CHANNEL_COUNT(value)) + " channels)";
  return std::to_string(value);
}

std::string VersionText(std::uint32_t version)
{
  // The major number sits in the high 16 bits, followed by two 8-bit fields: 0x00010203 gives
  // "1.2.3".
  return std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) + "." +
         std::to_string(version & 0xFF);
}

const char* CreationProcName(AAX_CProcPtrID kind)
{
  switch (kind)
  {
    case kAAX_ProcPtrID_Create_EffectParameters: return "effect parameters";
    case kAAX_ProcPtrID_Create_EffectGUI: return "effect GUI";
    default: return "other";
  }
}

// No literal + temporary string here: GCC 12 takes that for an overlapping copy at -O2
// (-Wrestrict).
std::string FieldText(const ContextField& field)
{
  // The text also serves as the grouping key in PrintText, so any detail added here keeps fields
  // that differ in it on separate lines. Kinds without a case print the kind name alone.
  std::string text = ContextFieldKindName(field.kind);
  switch (field.kind)
  {
    case ContextField::Kind::MIDINode:
      text += " type ";
      text += std::to_string(field.nodeType) + " \"" + field.name + "\" mask " + Hex(field.mask);
      break;
    case ContextField::Kind::PrivateData:
    case ContextField::Kind::DataInPort:
      text += " ";
      text += std::to_string(field.sizeBytes) + " bytes, option " + std::to_string(field.options);
      break;
    case ContextField::Kind::AuxOutputStem:
      text += " \"" + field.name + "\" " + Hex(static_cast<std::uint32_t>(field.stemFormat));
      break;
    case ContextField::Kind::Meters:
      text += " ";
      // Meters show only how many IDs there are, not the IDs themselves.
      text += std::to_string(field.meterIDs.size());
      break;
    default: break;
  }
  return text;
}

void PrintText(std::ostream& out, const VersionRecord* version, const Registration& registration,
               const std::vector<HostParameterInfo>& parameters)
{
  if (version != nullptr)
    out << "Version resource: product \"" << version->productName << "\", maker \""
        << version->companyName << "\", file version " << version->fileVersion
        << ", product version " << version->productVersion << "\n";
  else
    out << "Version resource: (none)\n";
  // Absent values print "(not set)"; a package version prints dotted and in hex, for example
  // "1.2.3 (0x10203)".
  out << "Manufacturer: " << registration.manufacturerName.value_or("(not set)") << "\n";
  out << "Package version: "
      << (registration.packageVersion ? VersionText(*registration.packageVersion) + " (" +
                                            Hex(*registration.packageVersion) + ")"
                                      : std::string("(not set)"))
      << "\n";
  out << "Package names:";
  for (const std::string& name : registration.packageNames)
    out << " \"" << name << "\"";
  out << "\n";
  for (const EffectRecord& effect : registration.effects)
  {
    out << "\nEffect " << effect.id << "\n  names:";
    for (const std::string& name : effect.names)
      out << " \"" << name << "\"";
    out << "\n  categories:";
    for (const std::uint32_t category : effect.categories)
      out << " " << category;
    out << "\n  creation procedures:";
    for (const auto& [kind, proc] : effect.creationProcs)
      out << " " << kind << " (" << CreationProcName(kind) << ")";
    out << "\n";
    for (std::size_t i = 0; i < effect.components.size(); ++i)
    {
      const ComponentRecord& component = effect.components[i];
      out << "  component " << i << ":\n    properties, in order:\n";
      for (const auto& [property, value] : component.properties)
        out << "      " << property << " " << PropertyName(property) << " = "
            << PropertyValueText(property, value) << "\n";
      out << "    context fields, in order:";
      // Runs of alike fields with consecutive indices print as one line.
      for (std::size_t f = 0; f < component.fields.size();)
      {
        // Each candidate is compared with the run's first field. For indices 0, 1 and 2 with equal
        // text, last stops at 2, "0-2: " and the text print once, and f jumps past the run; a gap
        // in the indices or a different text starts a new line.
        std::size_t last = f;
        while (last + 1 < component.fields.size() &&
               component.fields[last + 1].index == component.fields[last].index + 1 &&
               FieldText(component.fields[last + 1]) == FieldText(component.fields[f]))
          ++last;
        out << "\n      " << component.fields[f].index;
        if (last > f)
          out << "-" << component.fields[last].index;
        out << ": " << FieldText(component.fields[f]);
        f = last + 1;
      }
      out << "\n    render callback: " << (component.renderCallback != nullptr ? "set" : "none")
          << "\n";
    }
  }
  // A master bypass row shows "-" in the id column and its id at the end. The comma is attached to
  // the default before padding so it stays beside the value, and snprintf cuts any line longer
  // than 256 bytes.
  if (!parameters.empty())
  {
    out << "\nParameters:\n";
    for (const HostParameterInfo& parameter : parameters)
    {
      char line[256];
      std::snprintf(line, sizeof line, "  %-4s %-21s %-12s default %-12s %d steps%s\n",
                    parameter.masterBypass ? "-" : parameter.id.c_str(),
                    ("\"" + parameter.name + "\"").c_str(), parameter.valueText.c_str(),
                    (parameter.defaultText + ",").c_str(), static_cast<int>(parameter.steps),
                    parameter.masterBypass ? (" (master bypass, id " + parameter.id + ")").c_str()
                                           : "");
      out << line;
    }
  }
}

using Json = nlohmann::ordered_json;

// ID properties get a "text" entry beside the raw number, while stem formats keep only the number.
// Every field carries size and options whatever its kind, and MIDI nodes add type, name and mask.
Json ComponentJson(const ComponentRecord& component)
{
  Json properties = Json::array();
  for (const auto& [id, value] : component.properties)
  {
    Json property = {{"id", id}, {"name", PropertyName(id)}, {"value", value}};
    if (IsIDProperty(id))
      property["text"] = FourCCText(static_cast<std::uint32_t>(value));
    properties.push_back(std::move(property));
  }
  Json fields = Json::array();
  for (const ContextField& field : component.fields)
  {
    Json entry = {{"index", field.index},
                  {"kind", ContextFieldKindName(field.kind)},
                  {"size", field.sizeBytes},
                  {"options", field.options}};
    if (field.kind == ContextField::Kind::MIDINode)
    {
      entry["nodeType"] = field.nodeType;
      entry["name"] = field.name;
      entry["mask"] = field.mask;
    }
    fields.push_back(std::move(entry));
  }
  return {{"properties", std::move(properties)},
          {"fields", std::move(fields)},
          {"renderCallback", component.renderCallback != nullptr}};
}

Json EffectJson(const EffectRecord& effect)
{
  // Effects list their creation procedures by kind number and name, followed by each component in
  // registration order.
  Json procedures = Json::array();
  for (const auto& [kind, proc] : effect.creationProcs)
    procedures.push_back({{"kind", kind}, {"name", CreationProcName(kind)}});
  Json components = Json::array();
  for (const ComponentRecord& component : effect.components)
    components.push_back(ComponentJson(component));
  return {{"id", effect.id},
          {"names", effect.names},
          {"categories", effect.categories},
          {"creationProcedures", std::move(procedures)},
          {"components", std::move(components)}};
}

void PrintJson(std::ostream& out, const VersionRecord* version, const Registration& registration,
               const std::vector<HostParameterInfo>& parameters)
{
  // ordered_json keeps keys in insertion order, so the object follows the order written here. A
  // missing version resource, manufacturer or package version becomes null rather than being left
  // out, and dump(-1) writes the whole object on one line.
  Json description;
  description["versionResource"] = version != nullptr
                                       ? Json{{"productName", version->productName},
                                              {"companyName", version->companyName},
                                              {"fileVersion", version->fileVersion},
                                              {"productVersion", version->productVersion}}
                                       : Json(nullptr);
  description["manufacturer"] =
      registration.manufacturerName ? Json(*registration.manufacturerName) : Json(nullptr);
  description["packageVersion"] =
      registration.packageVersion ? Json(*registration.packageVersion) : Json(nullptr);
  description["packageNames"] = registration.packageNames;
  description["effects"] = Json::array();
  for (const EffectRecord& effect : registration.effects)
    description["effects"].push_back(EffectJson(effect));
  description["parameters"] = Json::array();
  for (const HostParameterInfo& p : parameters)
    description["parameters"].push_back({{"id", p.id},
                                         {"name", p.name},
                                         {"normalizedDefault", p.normalizedDefault},
                                         {"default", p.defaultText},
                                         {"normalizedValue", p.normalizedValue},
                                         {"steps", p.steps},
                                         {"value", p.valueText},
                                         {"masterBypass", p.masterBypass}});
  // Texts from the module need not be valid UTF-8; such bytes print as U+FFFD.
  out << description.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

} // namespace

void PrintDescription(std::ostream& out, const VersionRecord* version,
                      const Registration& registration,
                      const std::vector<HostParameterInfo>& parameters, bool json)
{
  // Both forms take the same inputs, and version may be null in either.
  if (json)
    PrintJson(out, version, registration, parameters);
  else
    PrintText(out, version, registration, parameters);
}

} // namespace jaskhost

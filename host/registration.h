#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AAX/AAX.h"
#include "AAX/AAX_DescriptionTypes.h"
#include "AAX/AAX_Properties.h"

namespace jaskhost
{

// What a library registered, as the host recorded it.

struct ContextField
{
  enum class Kind
  {
    AudioIn,
    AudioOut,
    BufferLength,
    Clock,
    SideChainIn,
    MIDINode,
    PrivateData,
    DataInPort,
    Meters,
    AuxOutputStem
  };
  AAX_CFieldIndex index = 0;
  Kind kind = Kind::PrivateData;
  std::int32_t sizeBytes = 0;
  std::uint32_t options = 0; // private-data options or data-in-port type
  std::int32_t nodeType = 0;
  std::string name;
  std::uint32_t mask = 0;
  std::int32_t stemFormat = 0;
  std::vector<AAX_CTypeID> meterIDs;
};

const char* ContextFieldKindName(ContextField::Kind kind);

struct ComponentRecord
{
  std::vector<ContextField> fields;
  // In the order added to the component's property map.
  std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> properties;
  AAX_CProcessProc renderCallback = nullptr;

  std::optional<AAX_CPropertyValue> Property(AAX_EProperty id) const;
  const ContextField* Field(AAX_CFieldIndex index) const;
};

struct EffectRecord
{
  std::string id;
  std::vector<std::string> names;
  std::vector<std::uint32_t> categories;
  std::vector<ComponentRecord> components;
  std::vector<std::pair<AAX_CProcPtrID, AAXCreateObjectProc>> creationProcs;

  AAXCreateObjectProc CreationProc(AAX_CProcPtrID kind) const;
};

struct AssertionRecord
{
  std::string file;
  std::int32_t line = 0;
  std::string text;
  std::int32_t value = 0;
};

struct Registration
{
  std::vector<std::string> packageNames;
  std::optional<std::string> manufacturerName;
  std::optional<std::uint32_t> packageVersion;
  std::vector<EffectRecord> effects;
  // Every call the library made into the description objects, in order.
  std::vector<std::string> calls;
};

} // namespace jaskhost

/*
 * Plays the host side of a module's description entry point, serving as ACF component factory and
 * host services and creating collection, effect, component and property-map objects on request.
 * Every object it creates shares one State, which logs each call in order, asks an optional
 * CallAnswers for the result to give, and records what a successful call added. Objects find each
 * other's host side through OwnObject, and the Live structs are held by shared_ptr so what they
 * recorded outlives objects the module releases. Recorded assembles effects, components and
 * properties into a Registration at the moment it is called, under the one mutex guarding all of
 * it.
 */
#include "host/description_host.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <map>

#include "AAX/AAX_IACFCollection.h"
#include "AAX/AAX_IACFComponentDescriptor.h"
#include "AAX/AAX_IACFEffectDescriptor.h"
#include "AAX/AAX_IACFPropertyMap.h"

namespace jaskhost
{

namespace
{

// Lets the host tell its own description objects from anything else it is handed.
constexpr acfIID IID_HostObject{
    0x4A61C0FF, 0x0001, 0x0001, {'j', 'a', 's', 'k', 'h', 'o', 's', 't'}};

// A property map's entries in the order they were added. They are shared with the component that
// took the map, so changes made to the map later still reach Recorded.
struct LiveProperties
{
  std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> entries;
};

// properties stays null until AddProcessProc_Native receives one of the host's own maps.
struct LiveComponent
{
  ComponentRecord record;
  std::shared_ptr<LiveProperties> properties;
};

// Components are shared, so fields added after AddComponent still show up in Recorded.
struct LiveEffect
{
  EffectRecord record;
  std::vector<std::shared_ptr<LiveComponent>> components;
};

} // namespace

struct DescriptionHost::State
{
  // One mutex serves every object, and it is mutable so const readers can lock it. Code already
  // holding it must call State::Answer directly, never HostObject::Answer.
  mutable std::mutex lock;
  // While null, every call is answered with success and every creation is allowed.
  CallAnswers* answers = nullptr;
  bool echo = false;
  Registration registration;
  std::vector<std::shared_ptr<LiveEffect>> effects;
  // Counts the calls made so far under each name, starting at zero, and passes that count as the
  // occurrence. ClearRecords leaves it, so the numbering carries on across clears.
  std::map<std::string, int> occurrences;
  std::vector<AssertionRecord> assertions;
  std::vector<std::string> traces;

  // Logs one call and gives the answer the plan has for it.
  AAX_Result Answer(const std::string& call, const std::string& arguments)
  {
    // Runs with the lock held. The third "Effect.AddName" gets occurrence 2. A failing result is
    // logged as " -> code"; an answer that throws is logged as " -> throws" and rethrown.
    const int occurrence = occurrences[call]++;
    std::string entry = call + "(" + arguments + ")";
    AAX_Result result = AAX_SUCCESS;
    if (answers != nullptr)
    {
      try
      {
        result = answers->Answer(call, occurrence);
      }
      catch (...)
      {
        registration.calls.push_back(entry + " -> throws");
        throw;
      }
    }
    if (result != AAX_SUCCESS)
      entry += " -> " + std::to_string(result);
    registration.calls.push_back(entry);
    return result;
  }
};

namespace
{

using State = DescriptionHost::State;

// The common base of the host's description objects, which IID_HostObject answers with.
class HostObjectBase
{
public:
  // Being polymorphic lets OwnObject dynamic_cast from this base to a concrete host class.
  virtual ~HostObjectBase() = default;
};

template <typename Interface> class HostObject : public Interface, public HostObjectBase
{
public:
  explicit HostObject(std::shared_ptr<State> state) : mState(std::move(state)) {}

  // IID_HostObject yields the HostObjectBase part rather than the interface, and any IID other
  // than that, the unknown or OwnIID is refused with a null result. Each success adds one
  // reference for the receiver to release.
  ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override
  {
    if (ppOut == nullptr)
      return ACF_E_POINTER;
    if (iid == IID_HostObject)
      *ppOut = static_cast<HostObjectBase*>(this);
    else if (iid == IID_IACFUnknown || iid == OwnIID())
      *ppOut = static_cast<Interface*>(this);
    else
    {
      *ppOut = nullptr;
      return ACF_E_NOINTERFACE;
    }
    AddRef();
    return ACF_OK;
  }
  // The count starts at 1 for the creator, and the object deletes itself when the last reference
  // is released.
  std::uint32_t AddRef() override { return ++mReferences; }
  std::uint32_t Release() override
  {
    const std::uint32_t left = --mReferences;
    if (left == 0)
      delete this;
    return left;
  }

protected:
  virtual const acfIID& OwnIID() const = 0;

  // Takes the lock for a single answer, so callers must not hold it already.
  AAX_Result Answer(const std::string& call, const std::string& arguments)
  {
    std::lock_guard<std::mutex> guard(mState->lock);
    return mState->Answer(call, arguments);
  }

  // Answers the call and, when the answer is success, records what it brought.
  template <typename Record>
  AAX_Result AnswerAndRecord(const std::string& call, const std::string& arguments, Record record)
  {
    // The lock covers both the answer and the record, so record lambdas run with it held and must
    // not take it again.
    std::lock_guard<std::mutex> guard(mState->lock);
    const AAX_Result result = mState->Answer(call, arguments);
    if (result == AAX_SUCCESS)
      record();
    return result;
  }

  std::shared_ptr<State> mState;

private:
  std::atomic<std::uint32_t> mReferences{1};
};

// Finds the host's own object of type T behind an interface the library hands back.
template <typename T> T* OwnObject(IACFUnknown* unknown)
{
  // A null pointer, an object that is not the host's own, or a host object of another class gives
  // nullptr.
  if (unknown == nullptr)
    return nullptr;
  void* out = nullptr;
  if (unknown->QueryInterface(IID_HostObject, &out) != ACF_OK || out == nullptr)
    return nullptr;
  auto* object = dynamic_cast<T*>(static_cast<HostObjectBase*>(out));
  unknown->Release(); // the query's reference; the caller keeps its own
  return object;
}

// The remaining members keep their defaults; callers fill in only what their kind uses.
ContextField MakeField(AAX_CFieldIndex index, ContextField::Kind kind)
{
  ContextField field;
  field.index = index;
  field.kind = kind;
  return field;
}

std::string Hex(std::uint32_t value)
{
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

class HostPropertyMap final : public HostObject<AAX_IACFPropertyMap>
{
public:
  using HostObject::HostObject;
  std::shared_ptr<LiveProperties> live = std::make_shared<LiveProperties>();

  // The first matching entry wins. AddProperty appends duplicates, so a property added twice reads
  // back its first value while Recorded lists both.
  AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const override
  {
    std::lock_guard<std::mutex> guard(mState->lock);
    for (const auto& [id, stored] : live->entries)
      if (id == property)
      {
        if (value != nullptr)
          *value = stored;
        return 1;
      }
    return 0;
  }
  AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override
  {
    // Answer takes the lock itself, so the entry is stored under a second lock afterwards, and
    // only when the add succeeded.
    const AAX_Result result =
        Answer("PropertyMap.AddProperty",
               std::to_string(property) + ", " + Hex(static_cast<std::uint32_t>(value)));
    if (result == AAX_SUCCESS)
    {
      std::lock_guard<std::mutex> guard(mState->lock);
      live->entries.emplace_back(property, value);
    }
    return result;
  }
  AAX_Result RemoveProperty(AAX_EProperty property) override
  {
    // Removes every entry with that id, duplicates included.
    return AnswerAndRecord("PropertyMap.RemoveProperty", std::to_string(property),
                           [&]
                           {
                             std::erase_if(live->entries, [property](const auto& entry)
                                           { return entry.first == property; });
                           });
  }

private:
  const acfIID& OwnIID() const override { return IID_IAAXPropertyMapV1; }
};

class HostComponentDescriptor final : public HostObject<AAX_IACFComponentDescriptor>
{
public:
  using HostObject::HostObject;
  std::shared_ptr<LiveComponent> live = std::make_shared<LiveComponent>();

  AAX_Result AddAudioIn(AAX_CFieldIndex field) override
  {
    return Add("Component.AddAudioIn", MakeField(field, ContextField::Kind::AudioIn), "");
  }
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override
  {
    return Add("Component.AddAudioOut", MakeField(field, ContextField::Kind::AudioOut), "");
  }
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override
  {
    return Add("Component.AddAudioBufferLength", MakeField(field, ContextField::Kind::BufferLength),
               "");
  }
  AAX_Result AddClock(AAX_CFieldIndex field) override
  {
    return Add("Component.AddClock", MakeField(field, ContextField::Kind::Clock), "");
  }
  AAX_Result AddSideChainIn(AAX_CFieldIndex field) override
  {
    return Add("Component.AddSideChainIn", MakeField(field, ContextField::Kind::SideChainIn), "");
  }
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                         std::uint32_t channelMask) override
  {
    // A null name is stored as empty. The logged arguments start with ", " because Add puts the
    // index in front.
    ContextField entry = MakeField(field, ContextField::Kind::MIDINode);
    entry.nodeType = type;
    entry.name = name != nullptr ? name : "";
    entry.mask = channelMask;
    return Add("Component.AddMIDINode", entry,
               ", " + std::to_string(type) + ", " + entry.name + ", " + Hex(channelMask));
  }
  AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t sizeBytes,
                            std::uint32_t options) override
  {
    ContextField entry = MakeField(field, ContextField::Kind::PrivateData);
    entry.sizeBytes = sizeBytes;
    entry.options = options;
    return Add("Component.AddPrivateData", entry,
               ", " + std::to_string(sizeBytes) + ", " + std::to_string(options));
  }
  AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t sizeBytes,
                           AAX_EDataInPortType type) override
  {
    ContextField entry = MakeField(field, ContextField::Kind::DataInPort);
    entry.sizeBytes = static_cast<std::int32_t>(sizeBytes);
    entry.options = static_cast<std::uint32_t>(type);
    return Add("Component.AddDataInPort", entry,
               ", " + std::to_string(sizeBytes) + ", " + std::to_string(type));
  }
  AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs,
                       std::uint32_t meterCount) override
  {
    // A null meterIDs leaves the list empty, while the logged count is still the one passed in.
    ContextField entry = MakeField(field, ContextField::Kind::Meters);
    if (meterIDs != nullptr)
      entry.meterIDs.assign(meterIDs, meterIDs + meterCount);
    return Add("Component.AddMeters", entry, ", " + std::to_string(meterCount));
  }
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, std::int32_t stemFormat,
                              const char* name) override
  {
    ContextField entry = MakeField(field, ContextField::Kind::AuxOutputStem);
    entry.stemFormat = stemFormat;
    entry.name = name != nullptr ? name : "";
    return Add("Component.AddAuxOutputStem", entry,
               ", " + Hex(static_cast<std::uint32_t>(stemFormat)));
  }
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, IACFUnknown* properties) override
  {
    // The callback is recorded once the call is answered with success. A null or foreign
    // properties object leaves the component without properties, and a host map is shared rather
    // than copied, so properties added to it later still show.
    const AAX_Result result = Answer("Component.AddProcessProc_Native", "");
    if (result != AAX_SUCCESS)
      return result;
    auto* map = OwnObject<HostPropertyMap>(properties);
    std::lock_guard<std::mutex> guard(mState->lock);
    live->record.renderCallback = proc;
    live->properties = map != nullptr ? map->live : nullptr;
    return AAX_SUCCESS;
  }

private:
  const acfIID& OwnIID() const override { return IID_IAAXComponentDescriptorV1; }

  AAX_Result Add(const std::string& call, const ContextField& entry,
                 const std::string& moreArguments)
  {
    // The logged arguments are the field index followed by moreArguments.
    return AnswerAndRecord(call, std::to_string(entry.index) + moreArguments,
                           [&] { live->record.fields.push_back(entry); });
  }
};

class HostEffectDescriptor final : public HostObject<AAX_IACFEffectDescriptor>
{
public:
  using HostObject::HostObject;
  std::shared_ptr<LiveEffect> live = std::make_shared<LiveEffect>();

  AAX_Result AddComponent(IACFUnknown* componentDescriptor) override
  {
    // The call is logged and answered before the descriptor is checked, so a foreign object
    // returns AAX_ERROR_NULL_OBJECT while the log shows success.
    const AAX_Result result = Answer("Effect.AddComponent", "");
    if (result != AAX_SUCCESS)
      return result;
    auto* component = OwnObject<HostComponentDescriptor>(componentDescriptor);
    if (component == nullptr)
      return AAX_ERROR_NULL_OBJECT;
    std::lock_guard<std::mutex> guard(mState->lock);
    // Shares the component's live record, so additions made to the component afterwards are seen
    // here.
    live->components.push_back(component->live);
    return AAX_SUCCESS;
  }
  AAX_Result AddName(const char* name) override
  {
    return AnswerAndRecord("Effect.AddName", name, [&] { live->record.names.emplace_back(name); });
  }
  AAX_Result AddCategory(std::uint32_t category) override
  {
    return AnswerAndRecord("Effect.AddCategory", std::to_string(category),
                           [&] { live->record.categories.push_back(category); });
  }
  AAX_Result AddProcPtr(AAXCreateObjectProc proc, AAX_CProcPtrID kind) override
  {
    return AnswerAndRecord("Effect.AddProcPtr", std::to_string(kind),
                           [&] { live->record.creationProcs.emplace_back(kind, proc); });
  }

private:
  const acfIID& OwnIID() const override { return IID_IAAXEffectDescriptorV1; }
};

class HostCollection final : public HostObject<AAX_IACFCollection>
{
public:
  using HostObject::HostObject;

  AAX_Result AddEffect(const char* effectID, IACFUnknown* effectDescriptor) override
  {
    // The effect ID is set only here. Adding the same descriptor twice lists it twice, with the
    // later ID on both entries.
    const AAX_Result result = Answer("Collection.AddEffect", effectID);
    if (result != AAX_SUCCESS)
      return result;
    auto* effect = OwnObject<HostEffectDescriptor>(effectDescriptor);
    if (effect == nullptr)
      return AAX_ERROR_NULL_OBJECT;
    std::lock_guard<std::mutex> guard(mState->lock);
    effect->live->record.id = effectID;
    mState->effects.push_back(effect->live);
    return AAX_SUCCESS;
  }
  AAX_Result SetManufacturerName(const char* name) override
  {
    return AnswerAndRecord("Collection.SetManufacturerName", name,
                           [&] { mState->registration.manufacturerName = name; });
  }
  AAX_Result AddPackageName(const char* name) override
  {
    return AnswerAndRecord("Collection.AddPackageName", name,
                           [&] { mState->registration.packageNames.emplace_back(name); });
  }
  AAX_Result SetPackageVersion(std::uint32_t version) override
  {
    return AnswerAndRecord("Collection.SetPackageVersion", Hex(version),
                           [&] { mState->registration.packageVersion = version; });
  }

private:
  const acfIID& OwnIID() const override { return IID_IAAXCollectionV1; }
};

} // namespace

// The State is shared with every created object, so each can outlive the others and this host, in
// any order.
DescriptionHost::DescriptionHost() : mState(std::make_shared<State>()) {}

DescriptionHost::~DescriptionHost() = default;

void DescriptionHost::AnswerWith(CallAnswers* answers)
{
  // Applies to the next call made; nullptr goes back to answering every call with success.
  std::lock_guard<std::mutex> guard(mState->lock);
  mState->answers = answers;
}

void DescriptionHost::SetEcho(bool echo)
{
  std::lock_guard<std::mutex> guard(mState->lock);
  mState->echo = echo;
}

Registration DescriptionHost::Recorded() const
{
  std::lock_guard<std::mutex> guard(mState->lock);
  // A fresh copy is built on each call, taking each component's properties from its shared map as
  // it stands now.
  Registration copy = mState->registration;
  for (const auto& effect : mState->effects)
  {
    EffectRecord record = effect->record;
    for (const auto& component : effect->components)
    {
      ComponentRecord componentRecord = component->record;
      if (component->properties != nullptr)
        componentRecord.properties = component->properties->entries;
      record.components.push_back(std::move(componentRecord));
    }
    copy.effects.push_back(std::move(record));
  }
  return copy;
}

std::vector<AssertionRecord> DescriptionHost::Assertions() const
{
  std::lock_guard<std::mutex> guard(mState->lock);
  return mState->assertions;
}

std::vector<std::string> DescriptionHost::Traces() const
{
  std::lock_guard<std::mutex> guard(mState->lock);
  return mState->traces;
}

void DescriptionHost::ClearRecords()
{
  // Leaves answers, echo and the occurrence counts as they are.
  std::lock_guard<std::mutex> guard(mState->lock);
  mState->registration = {};
  mState->effects.clear();
  mState->assertions.clear();
  mState->traces.clear();
}

ACFRESULT DescriptionHost::QueryInterface(const acfIID& iid, void** ppOut)
{
  // Answers as factory or as host services; unlike HostObject, it adds no reference.
  if (ppOut == nullptr)
    return ACF_E_POINTER;
  if (iid == IID_IACFUnknown || iid == IID_IACFComponentFactory)
    *ppOut = static_cast<IACFComponentFactory*>(this);
  else if (iid == IID_IAAXHostServicesV1)
    *ppOut = static_cast<AAX_IACFHostServices*>(this);
  else
  {
    *ppOut = nullptr;
    return ACF_E_NOINTERFACE;
  }
  return ACF_OK;
}

ACFRESULT DescriptionHost::CreateComponent(const acfCLSID& clsid, IACFUnknown*, const acfIID& iid,
                                           void** ppOut)
{
  // The outer object is ignored. An unknown class ID is refused without a log entry, while known
  // kinds count their creations separately for Refuses.
  if (ppOut == nullptr)
    return ACF_E_POINTER;
  *ppOut = nullptr;
  std::string kind;
  if (clsid == AAXCompID_AAXCollection)
    kind = "Collection";
  else if (clsid == AAXCompID_AAXEffectDescriptor)
    kind = "EffectDescriptor";
  else if (clsid == AAXCompID_AAXComponentDescriptor)
    kind = "ComponentDescriptor";
  else if (clsid == AAXCompID_AAXPropertyMap)
    kind = "PropertyMap";
  else
    return ACF_E_NOINTERFACE;

  {
    std::lock_guard<std::mutex> guard(mState->lock);
    const int occurrence = mState->occurrences["Create." + kind]++;
    const bool refused = mState->answers != nullptr && mState->answers->Refuses(kind, occurrence);
    mState->registration.calls.push_back("Create." + kind + (refused ? " -> refused" : ""));
    if (refused)
      return ACF_E_NOINTERFACE;
  }

  // The object starts with one reference, and QueryInterface adds the caller's. Release then drops
  // the creator's reference, so the caller holds the only one; if the query fails, the Release
  // deletes the object and the failure is returned.
  IACFUnknown* object = nullptr;
  if (kind == "Collection")
    object = new HostCollection(mState);
  else if (kind == "EffectDescriptor")
    object = new HostEffectDescriptor(mState);
  else if (kind == "ComponentDescriptor")
    object = new HostComponentDescriptor(mState);
  else
    object = new HostPropertyMap(mState);
  const ACFRESULT result = object->QueryInterface(iid, ppOut);
  object->Release();
  return result;
}

AAX_Result DescriptionHost::HandleAssertFailure(const char* file, std::int32_t line,
                                                const char* note, std::int32_t flags)
{
  // Every failure is recorded, with null texts stored as empty strings, echoed to stderr when echo
  // is on, and answered with success.
  std::lock_guard<std::mutex> guard(mState->lock);
  mState->assertions.push_back(
      {file != nullptr ? file : "", line, note != nullptr ? note : "", flags});
  if (mState->echo)
    std::fprintf(stderr, "assertion: %s:%d: %s\n", file, static_cast<int>(line), note);
  return AAX_SUCCESS;
}

AAX_Result DescriptionHost::Trace(std::int32_t, const char* message)
{
  // The level is ignored; each message is kept in arrival order, with null stored as empty.
  std::lock_guard<std::mutex> guard(mState->lock);
  mState->traces.emplace_back(message != nullptr ? message : "");
  if (mState->echo)
    std::fprintf(stderr, "trace: %s\n", message);
  return AAX_SUCCESS;
}

} // namespace jaskhost

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX/AAX_IACFHostServices.h"
#include "AAX/IACFComponentFactory.h"
#include "host/registration.h"

namespace jaskhost
{

// Which calls of the library the host answers with an error, and which description objects
// its factory refuses to make. Occurrences count from 0 per operation name, over the host's
// whole life.
class FailurePlan
{
public:
  static constexpr int kEvery = -1;

  // call: "Collection.AddEffect", "Effect.AddName", "Component.AddAudioIn",
  // "PropertyMap.AddProperty", ...
  void Fail(const std::string& call, AAX_Result code, int occurrence = kEvery);
  // The call raises std::runtime_error("host failure in <call>") instead of answering; only
  // for a library linked into the host's own program, where exceptions may cross.
  void Throw(const std::string& call, int occurrence = kEvery);
  // objectKind: "Collection", "EffectDescriptor", "ComponentDescriptor" or "PropertyMap".
  void Refuse(const std::string& objectKind, int occurrence = kEvery);

  // The code the occurrence-th call of this name answers.
  AAX_Result ResultFor(const std::string& call, int occurrence) const;
  bool Refuses(const std::string& objectKind, int occurrence) const;
  bool Throws(const std::string& call, int occurrence) const;

private:
  std::multimap<std::string, std::pair<int, AAX_Result>> mFailures;
  std::multimap<std::string, int> mRefusals;
  std::multimap<std::string, int> mThrows;
};

// The host side of registration: the object the library gets at ACFStartup and
// ACFRegisterPlugin. It makes the description objects, records every call into them, and
// receives the library's assertion reports and traces.
class DescriptionHost final : public IACFComponentFactory, public AAX_IACFHostServices
{
public:
  DescriptionHost();
  ~DescriptionHost();
  DescriptionHost(const DescriptionHost&) = delete;
  DescriptionHost& operator=(const DescriptionHost&) = delete;

  IACFUnknown* Unknown() { return static_cast<IACFComponentFactory*>(this); }
  FailurePlan& Failures();
  // When set, assertion reports and traces also go to standard error.
  void SetEcho(bool echo);

  // What has been registered so far, with the effects that were added to the collection.
  Registration Recorded() const;
  std::vector<AssertionRecord> Assertions() const;
  std::vector<std::string> Traces() const;
  // Forgets everything recorded; the failure plan and the occurrence counts stay.
  void ClearRecords();

  ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  ACFRESULT CreateComponent(const acfCLSID& clsid, IACFUnknown* outer, const acfIID& iid,
                            void** ppOut) override;
  AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                 std::int32_t flags) override;
  AAX_Result Trace(std::int32_t priority, const char* message) override;

  struct State;

private:
  std::shared_ptr<State> mState;
};

} // namespace jaskhost

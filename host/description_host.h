#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AAX/AAX_IACFHostServices.h"
#include "AAX/IACFComponentFactory.h"
#include "host/registration.h"

namespace jaskhost
{

// How the host answers the library's description calls; without one, every call succeeds and
// every object is made. Occurrences count from 0 per name, over the host's whole life.
class CallAnswers
{
public:
  virtual ~CallAnswers() = default;
  // call: "Collection.AddEffect", "Effect.AddName", ...; an exception thrown here leaves the
  // host's call as it is, for a library linked into the host's own program.
  virtual AAX_Result Answer(const std::string& call, int occurrence) = 0;
  // objectKind: "Collection", "EffectDescriptor", "ComponentDescriptor" or "PropertyMap".
  virtual bool Refuses(const std::string& objectKind, int occurrence) = 0;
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
  // Kept, not owned; null answers everything with success.
  void AnswerWith(CallAnswers* answers);
  // When set, assertion reports and traces also go to standard error.
  void SetEcho(bool echo);

  // What has been registered so far, with the effects that were added to the collection.
  Registration Recorded() const;
  std::vector<AssertionRecord> Assertions() const;
  std::vector<std::string> Traces() const;
  // Forgets everything recorded; the answers and the occurrence counts stay.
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

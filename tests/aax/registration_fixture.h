#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AAX/AAX_Exports.h"
#include "host/description_host.h"
#include "support/failure_plan.h"

// Registers the statically linked library with a recording host, as a host would through the
// loaded module.
class RegistrationTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    host.AnswerWith(&failures);
    ACFStartup(host.Unknown());
  }
  void TearDown() override
  {
    if (definition != nullptr)
      definition->Release();
    ACFShutdown(host.Unknown());
  }

  AAX_Result Register()
  {
    if (definition != nullptr)
      definition->Release();
    definition = nullptr;
    return ACFRegisterPlugin(host.Unknown(), &definition);
  }

  // The calls outside components and property maps, in order.
  std::vector<std::string> TopLevelCalls() const
  {
    std::vector<std::string> calls;
    for (const std::string& call : host.Recorded().calls)
      if (call.rfind("Component.", 0) != 0 && call.rfind("PropertyMap.", 0) != 0 &&
          call != "Create.ComponentDescriptor" && call != "Create.PropertyMap")
        calls.push_back(call);
    return calls;
  }

  jaskhost::FailurePlan failures;
  jaskhost::DescriptionHost host;
  IACFUnknown* definition = nullptr;
};

/*
 * Runs one registration: builds a collection over the host, lets the plug-in describe into it, and
 * turns each exception into a traced result code.
 */
#include "AAX/AAX_Init.h"

#include <exception>

#include "AAX/AAX_CheckedResult.h"
#include "AAX/AAX_Trace.h"
#include "AAX/AAX_VCollection.h"

AAX_Result AAXRegisterPlugin(IACFUnknown* host, IACFUnknown** pluginDefinition)
{
  // Cleared first so the host sees null on every failure, thrown ones included.
  if (pluginDefinition != nullptr)
    *pluginDefinition = nullptr;
  try
  {
    AAX_VCollection collection(host);
    AAX_CheckedResult result = DescribeEffects(&collection);
    IACFUnknown* definition = collection.GetIUnknown();
    if (pluginDefinition != nullptr && definition != nullptr)
    {
      // The collection releases its own reference when it is destroyed at the end of this block,
      // so the host needs one of its own.
      definition->AddRef();
      *pluginDefinition = definition;
    }
    return result;
  }
  catch (const AAX::Exception::ResultError& error)
  {
    AAX_Trace(AAX_eTracePriority_Critical, "AAXRegisterPlugin exception caught: %s", error.what());
    return error.Result();
  }
  catch (const std::exception& error)
  {
    AAX_Trace(AAX_eTracePriority_Critical, "AAXRegisterPlugin exception caught: %s", error.what());
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
  catch (...)
  {
    AAX_Trace(AAX_eTracePriority_Critical, "AAXRegisterPlugin exception caught: %s",
              "unknown exception");
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}

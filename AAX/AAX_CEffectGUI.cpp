/*
 * Implements the editor object's lifetime. Initialize takes a reference to the controller and
 * builds the view contents. SetViewContainer swaps the container, calling DeleteViewContainer
 * while the old one is still held and CreateViewContainer once the new one is stored. Uninitialize
 * detaches the view before dropping the controller. The destructor releases whatever references
 * remain.
 */
#include "AAX/AAX_CEffectGUI.h"

AAX_CEffectGUI::~AAX_CEffectGUI()
{
  if (viewContainer != nullptr)
    viewContainer->Release();
  if (controller != nullptr)
    controller->Release();
}

ACFRESULT AAX_CEffectGUI::QueryInterface(const acfIID& iid, void** interfaceOut)
{
  if (interfaceOut == nullptr)
    return ACF_E_INVALIDARG;
  *interfaceOut = nullptr;
  if (iid == IID_IACFUnknown || iid == IID_IAAXEffectGUIV1)
  {
    *interfaceOut = static_cast<AAX_IACFEffectGUI*>(this);
    // The caller now owns one reference and must Release it.
    InternalAddRef();
    return ACF_OK;
  }
  return ACF_E_NOINTERFACE;
}

AAX_Result AAX_CEffectGUI::Initialize(IACFUnknown* iController)
{
  if (iController == nullptr)
    return AAX_ERROR_NULL_OBJECT;
  // AddRef comes before releasing the old controller, so re-initialising with the same object
  // never drops its count to zero in between.
  iController->AddRef();
  if (controller != nullptr)
    controller->Release();
  controller = iController;
  CreateViewContents();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
  // The view goes first, so DeleteViewContainer runs while the controller is still held.
  SetViewContainer(nullptr);
  if (controller != nullptr)
    controller->Release();
  controller = nullptr;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(IACFUnknown* iViewContainer)
{
  if (viewContainer != nullptr)
  {
    // Runs before Release so the derived editor can still reach the old container while detaching
    // from it.
    DeleteViewContainer();
    viewContainer->Release();
    viewContainer = nullptr;
  }
  if (iViewContainer != nullptr)
  {
    iViewContainer->AddRef();
    viewContainer = iViewContainer;
    CreateViewContainer();
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID)
{
  return AAX_SUCCESS;
}

/*
 * Connects the framework's editor to a host view. The instance is found through the controller's
 * effect-parameters interface. When the host hands over an HWND container, the plug-in's editor
 * opens in it and its resize requests are routed to the container. DeleteViewContainer undoes all
 * of this, and the destructor calls it as well.
 */
#include "IPlug/AAX/AAX_CEffectGUI_IPLUG.h"

#include "AAX/AAX_IACFEffectParameters.h"
#include "AAX/AAX_IACFViewContainer.h"
#include "IGraphics/IGraphics.h"
#include "IPlug/AAX/IPlugAAX.h"

namespace iplug
{

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
  // Closes the editor and drops the resize hook even when the host never called
  // DeleteViewContainer.
  DeleteViewContainer();
}

IPlugAAX* AAX_CEffectGUI_IPLUG::Plug() const
{
  void* found = nullptr;
  if (!Controller() || Controller()->QueryInterface(IID_IAAXEffectParametersV4, &found) != ACF_OK)
    return nullptr;
  auto* parameters = static_cast<AAX_IACFEffectParameters_V4*>(found);
  // The host keeps the effect alive for longer than its editor; no reference is kept here.
  IPlugAAX* plug = dynamic_cast<IPlugAAX*>(parameters);
  parameters->Release();
  return plug;
}

void AAX_CEffectGUI_IPLUG::CreateViewContainer()
{
  void* found = nullptr;
  // The container's reference from QueryInterface is kept in container and released in
  // DeleteViewContainer.
  if (!ViewContainer() ||
      ViewContainer()->QueryInterface(IID_IAAXViewContainerV1, &found) != ACF_OK)
    return;
  container = static_cast<AAX_IACFViewContainer*>(found);
  // A container of any other type is kept, but no editor is opened in it.
  if (container->GetType() == AAX_eViewContainer_Type_HWND)
    AttachEditorView(container->GetPtr());
}

void AAX_CEffectGUI_IPLUG::AttachEditorView(void* parentWindow)
{
  IPlugAAX* plug = Plug();
  if (!plug)
    return;
  // The plug-in asks in units times the draw scale; the view takes the window's pixels.
  plug->hostViewResize = [this](int, int) { SizeViewToEditorWindow(); };
  if (plug->OpenEditor(parentWindow))
    SizeViewToEditorWindow();
}

void AAX_CEffectGUI_IPLUG::SizeViewToEditorWindow()
{
  const IPlugAAX* plug = Plug();
  const igraphics::IGraphics* ui = plug ? plug->GetUI() : nullptr;
  if (!ui || !container)
    return;
  // AAX_Point takes the vertical extent first, so the height comes before the width.
  AAX_Point size{static_cast<float>(ui->PixelHeight()), static_cast<float>(ui->PixelWidth())};
  container->SetViewSize(size);
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainer()
{
  if (IPlugAAX* plug = Plug())
  {
    plug->CloseEditor();
    // The hook captures this, so it is cleared before this object can go away; the plug-in then
    // cannot call into it afterwards.
    plug->hostViewResize = nullptr;
  }
  if (container)
    container->Release();
  container = nullptr;
}

} // namespace iplug

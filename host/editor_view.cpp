/*
 * Opens an effect's editor under a host-made top-level window. The editor object comes from the
 * effect's registered creation procedure. A GuiController passes the editor's requests for the
 * parameter interfaces on to the effect, and a Container gives it the parent window and carries
 * its size requests back. The editor must have made a child of the parent by the time it has both,
 * or construction fails and everything made so far is undone. Destruction takes the same steps in
 * the same order.
 */
#include "host/editor_view.h"

#include "AAX/AAX_IACFEffectGUI.h"
#include "AAX/AAX_IACFViewContainer.h"
#include "AAX/AAX_DescriptionTypes.h"
#include "editor/editor_geometry.h"
#include "host/host_error.h"
#include "win32/desktop.h"

namespace jaskhost
{

namespace
{

constexpr const char* kViewClass = "JaskHostView";

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The parent window only gets default handling; the editor's child window does the work.
  return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

// The host's view as the editor sees it: the parent window, and a way to ask for a size.
class EditorView::Container final : public AAX_IACFViewContainer
{
public:
  explicit Container(EditorView& view) : mView(view) {}

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override
  {
    if (!out)
      return ACF_E_INVALIDARG;
    *out = nullptr;
    // Both accepted interfaces are served by this one object.
    if (iid != IID_IACFUnknown && iid != IID_IAAXViewContainerV1)
      return ACF_E_NOINTERFACE;
    *out = static_cast<AAX_IACFViewContainer*>(this);
    AddRef();
    return ACF_OK;
  }
  // The view lives as long as the EditorView; the counts only keep the protocol.
  acfUInt32 AddRef() override { return ++mReferences; }
  acfUInt32 Release() override { return --mReferences; }
  acfUInt32 References() const { return mReferences; }

  std::int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
  void* GetPtr() override { return mView.mParent; }
  AAX_Result GetModifiers(std::uint32_t* modifiers) override
  {
    if (modifiers)
      *modifiers = 0;
    return AAX_SUCCESS;
  }
  AAX_Result SetViewSize(AAX_Point& size) override
  {
    // The requested size is kept and applied to the parent window, keeping its position and
    // z-order.
    mView.mViewWidth = static_cast<int>(size.horz);
    mView.mViewHeight = static_cast<int>(size.vert);
    SetWindowPos(mView.mParent, nullptr, 0, 0, mView.mViewWidth, mView.mViewHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
    return AAX_SUCCESS;
  }

private:
  EditorView& mView;
  acfUInt32 mReferences = 0;
};

// What the editor object is initialised with: it reaches the effect's parameters through it.
class EditorView::GuiController final : public IACFUnknown
{
public:
  explicit GuiController(AAX_IACFEffectParameters& parameters) : mParameters(parameters) {}

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override
  {
    if (!out)
      return ACF_E_INVALIDARG;
    *out = nullptr;
    if (iid == IID_IACFUnknown)
    {
      *out = static_cast<IACFUnknown*>(this);
      AddRef();
      return ACF_OK;
    }
    // Parameter interfaces come from the effect's object itself, so the reference taken is the
    // effect's and not this controller's.
    if (iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2 ||
        iid == IID_IAAXEffectParametersV3 || iid == IID_IAAXEffectParametersV4)
      return mParameters.QueryInterface(iid, out);
    return ACF_E_NOINTERFACE;
  }
  acfUInt32 AddRef() override { return ++mReferences; }
  acfUInt32 Release() override { return --mReferences; }

private:
  AAX_IACFEffectParameters& mParameters;
  acfUInt32 mReferences = 0;
};

EditorView::EditorView(const EffectRecord& effect, AAX_IACFEffectParameters& parameters, UINT dpi)
{
  const AAXCreateObjectProc create = effect.CreationProc(kAAX_ProcPtrID_Create_EffectGUI);
  if (!create)
    throw HostError("the effect registers no editor");
  IACFUnknown* made = create();
  void* found = nullptr;
  if (!made || made->QueryInterface(IID_IAAXEffectGUIV1, &found) != ACF_OK)
    throw HostError("the effect's editor object could not be made");
  mGui = static_cast<AAX_IACFEffectGUI*>(found);

  WNDCLASS wc{};
  wc.lpfnWndProc = ViewProc;
  wc.lpszClassName = kViewClass;
  // The class is unregistered again in the destructor and on the failure path.
  RegisterClass(&wc);
  mParent = CreateWindow(kViewClass, "Jask", WS_OVERLAPPEDWINDOW, 0, 0, kEditorWidth, kEditorHeight,
                         nullptr, nullptr, nullptr, nullptr);
  // The DPI is set on the parent before the editor is attached.
  desktop::SetWindowDpi(mParent, dpi);

  mController = new GuiController(parameters);
  mContainer = new Container(*this);
  mGui->Initialize(mController);
  mGui->SetViewContainer(mContainer);
  // The editor counts as open only when the parent has a child window after initialisation and
  // attachment.
  if (!EditorWindow())
  {
    // This repeats the destructor by hand, since a constructor that throws never reaches
    // ~EditorView.
    mGui->SetViewContainer(nullptr);
    mGui->Uninitialize();
    mGui->Release();
    DestroyWindow(mParent);
    UnregisterClass(kViewClass, nullptr);
    delete mContainer;
    delete mController;
    throw HostError("the editor opened no window");
  }
}

EditorView::~EditorView()
{
  // The container is detached and the editor released before the parent window goes, and the
  // helper objects are deleted last, because the editor can reach them until it is released.
  mGui->SetViewContainer(nullptr);
  mGui->Uninitialize();
  mGui->Release();
  DestroyWindow(mParent);
  UnregisterClass(kViewClass, nullptr);
  delete mContainer;
  delete mController;
}

HWND EditorView::EditorWindow() const
{
  return GetWindow(mParent, GW_CHILD);
}

void EditorView::Run(UINT milliseconds)
{
  desktop::AdvanceClock(milliseconds);
}

} // namespace jaskhost

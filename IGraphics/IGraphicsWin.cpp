/*
 * Hosts the editor as a child window of the host's parent. OpenEditorWindow registers the window
 * class for the first open window, creates the window with this object as its creation parameter,
 * sets the scale, runs the layout and starts the display timer; CloseWindow undoes these steps.
 * WndProc finds the object through the window's user data, and HandleMessage turns timer, paint
 * and mouse messages into redraws and mouse events in editor units. Pointer capture, mLastX/mLastY
 * and EndHeldGesture let a press whose button-up is lost still end with OnMouseUp. Fonts
 * registered here also go to the system until destruction.
 */
#include "IGraphics/IGraphicsWin.h"

#include <windows.h>
#include <windowsx.h>

#include "IGraphics/IGraphicsEditorDelegate.h"

namespace iplug::igraphics
{
namespace
{
// Editor windows of this module now open; the class is registered while there is one.
int gOpenWindows = 0;

// A bit tested in the SM_DIGITIZER metrics, both for SupportsMultiTouch and before registering the
// window for touch.
constexpr int kDigitizerReady = 0x40;
} // namespace

IGraphicsWin::IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphicsDrawing(dlg, w, h, fps, scale)
{
}

// The window goes first, then every font handle that RegisterFont added to the system.
IGraphicsWin::~IGraphicsWin()
{
  CloseWindow();
  for (void* font : mSystemFonts)
    RemoveFontMemResourceEx(font);
}

// A different parent closes the old window and builds a new one.
void* IGraphicsWin::OpenEditorWindow(void* parent)
{
  // Asked again while open: the same window, with the controls it already has.
  if (mPlugWnd && parent == mParentWnd)
    return mPlugWnd;
  CloseWindow();
  mParentWnd = static_cast<HWND>(parent);
  // Whole pixels per unit at first; a fractional DPI scale is taken up at the first tick.
  const float screenScale = static_cast<float>(static_cast<int>(ScaleForWindow(mParentWnd)));
  // Example: a DPI scale of 1.5 truncates to 1, so a 400x300 unit editor opens at 400x300 pixels
  // and the first tick moves it to 1.5.
  const int width = static_cast<int>(static_cast<float>(WindowWidth()) * screenScale);
  const int height = static_cast<int>(static_cast<float>(WindowHeight()) * screenScale);

  // The class is shared by all windows of the module and registered only when none is open.
  if (gOpenWindows == 0)
  {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = moduleHandle;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    RegisterClass(&wc);
  }
  // This object rides in as the creation parameter; WndProc stores it at WM_CREATE.
  mPlugWnd = CreateWindow(kWindowClassName, kWindowName, WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                          mParentWnd, nullptr, moduleHandle, this);
  if (!mPlugWnd)
  {
    // Undo the registration when no other window uses the class, so the count and the class stay
    // in step.
    if (gOpenWindows == 0)
      UnregisterClass(kWindowClassName, moduleHandle);
    return nullptr;
  }
  ++gOpenWindows;
  mCursor = LoadCursor(nullptr, IDC_ARROW);

  // The layout runs with the window's scale already set.
  SetScreenScale(screenScale);
  if (GetDelegate())
    GetDelegate()->RunLayout(this);
  if (multiTouchEnabled && (GetSystemMetrics(SM_DIGITIZER) & kDigitizerReady))
    RegisterTouchWindow(mPlugWnd, 0);
  // One millisecond under the frame period, as the framework's timer always has been.
  SetTimer(mPlugWnd, kDisplayTimerId, static_cast<UINT>(1000 / FPS() - 1), nullptr);
  // Parameter values reach the controls only after the layout has created them.
  if (GetDelegate())
    GetDelegate()->SendAllParameterValuesToControls();
  return mPlugWnd;
}

// Nothing to do without a window; otherwise restore the cursor, drop capture and timer, destroy,
// and unregister the class after the last window.
void IGraphicsWin::CloseWindow()
{
  if (!mPlugWnd)
    return;
  if (mCursorHidden)
    ShowCursor(TRUE);
  mCursorHidden = false;
  // Releasing the capture sends WM_CAPTURECHANGED, which ends a held gesture while the object is
  // still reachable.
  if (GetCapture() == mPlugWnd)
    ReleaseCapture();
  KillTimer(mPlugWnd, kDisplayTimerId);
  DestroyWindow(mPlugWnd);
  mPlugWnd = nullptr;
  if (--gOpenWindows == 0)
    UnregisterClass(kWindowClassName, moduleHandle);
}

void IGraphicsWin::HandleDisplayTimer()
{
  if (!mPlugWnd)
    return;
  // The scale is left alone while a window of this thread holds the capture, so a drag's deltas
  // are not computed across a scale change.
  if (!GetCapture())
  {
    const float scale = ScaleForWindow(mPlugWnd);
    if (scale != GetScreenScale())
      SetScreenScale(scale);
  }
  if (IsDirty())
    Paint();
}

void IGraphicsWin::Paint()
{
  RenderFrame();
  const std::uint32_t* pixels = FramePixels();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = PixelWidth();
  info.bmiHeader.biHeight = -PixelHeight(); // top-down, as both back ends keep their rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The window class has CS_OWNDC, so this is the window's own device context.
  HDC dc = GetDC(mPlugWnd);
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(PixelWidth()), static_cast<DWORD>(PixelHeight()),
                    0, 0, 0, static_cast<UINT>(PixelHeight()), pixels, &info, DIB_RGB_COLORS);
  ReleaseDC(mPlugWnd, dc);
}

void IGraphicsWin::PlatformResize()
{
  if (mPlugWnd)
    SetWindowPos(mPlugWnd, nullptr, 0, 0, PixelWidth(), PixelHeight(), SWP_NOMOVE | SWP_NOZORDER);
}

bool IGraphicsWin::RegisterFont(const char* fontId, const char* fileName)
{
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  if (!fontId || !FindResourceBytes(fileName, &data, &size))
    return false;
  // A repeated id adds no second system copy; the base still decides the result.
  if (!HasFont(fontId))
  {
    DWORD added = 0;
    if (HANDLE font = AddFontMemResourceEx(const_cast<unsigned char*>(data),
                                           static_cast<DWORD>(size), nullptr, &added))
      mSystemFonts.push_back(font);
  }
  return IGraphicsDrawing::RegisterFont(fontId, fileName);
}

bool IGraphicsWin::SupportsMultiTouch() const
{
  return (GetSystemMetrics(SM_DIGITIZER) & kDigitizerReady) != 0;
}

void IGraphicsWin::HideMouseCursor(bool hide, bool lock)
{
  // Repeated calls with the same state are ignored, so ShowCursor's display counter stays
  // balanced.
  if (hide == mCursorHidden)
    return;
  mCursorHidden = hide;
  if (hide)
  {
    ShowCursor(FALSE);
    mCursorLocked = lock;
    // The hold point is the pointer's position in device pixels when hidden.
    mHoldPoint = POINT{static_cast<LONG>(MouseDeviceX()), static_cast<LONG>(MouseDeviceY())};
  }
  else
  {
    // A locked pointer is put back at the hold point before it shows again.
    if (mCursorLocked)
    {
      POINT screen = mHoldPoint;
      ClientToScreen(mPlugWnd, &screen);
      SetCursorPos(screen.x, screen.y);
    }
    mCursorLocked = false;
    ShowCursor(TRUE);
  }
}

void IGraphicsWin::SetMouseCursor(ECursor cursor)
{
  // Stored so WM_SETCURSOR applies it again on each pointer move.
  mCursor = LoadCursor(nullptr, cursor == ECursor::SizeNWSE ? IDC_SIZENWSE : IDC_ARROW);
  SetCursor(mCursor);
}

bool IGraphicsWin::FindResourceBytes(const char* name, const unsigned char** data,
                                     std::size_t* size)
{
  // Only RT_RCDATA resources; the locked bytes stay valid as long as the module is loaded.
  HRSRC resource = FindResource(moduleHandle, name, RT_RCDATA);
  if (!resource)
    return false;
  HGLOBAL handle = LoadResource(moduleHandle, resource);
  *data = static_cast<const unsigned char*>(LockResource(handle));
  *size = SizeofResource(moduleHandle, resource);
  return *data != nullptr;
}

void IGraphicsWin::EndHeldGesture()
{
  // Only a control that holds the mouse gets the button-up, with no modifiers.
  if (GetCapturedControl())
    OnMouseUp(mLastX, mLastY, IMouseMod{});
}

IMouseMod IGraphicsWin::ModifiersOf(WPARAM wParam) const
{
  // The key-state word has no Alt flag, so A stays false.
  const WORD keys = GET_KEYSTATE_WPARAM(wParam);
  IMouseMod mod;
  mod.L = (keys & MK_LBUTTON) != 0;
  mod.R = (keys & MK_RBUTTON) != 0;
  mod.S = (keys & MK_SHIFT) != 0;
  mod.C = (keys & MK_CONTROL) != 0;
  return mod;
}

void IGraphicsWin::SetMousePosition(int deviceX, int deviceY, float* x, float* y)
{
  // Example: device x 300 at total scale 1.5 gives 200 units.
  SetMouseDevicePosition(static_cast<float>(deviceX), static_cast<float>(deviceY));
  *x = static_cast<float>(deviceX) / GetTotalScale();
  *y = static_cast<float>(deviceY) / GetTotalScale();
}

LRESULT CALLBACK IGraphicsWin::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CREATE)
  {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return 0;
  }
  auto* self = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtr(window, GWLP_USERDATA));
  // mPlugWnd is set only after CreateWindow returns, so messages during creation, and those after
  // WM_DESTROY cleared the user data, get default handling.
  if (!self || self->mPlugWnd != window)
    return DefWindowProc(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT IGraphicsWin::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
  float x = 0.0f;
  float y = 0.0f;
  switch (message)
  {
    case WM_TIMER:
      if (wParam == kDisplayTimerId)
        HandleDisplayTimer();
      return 0;

    case WM_PAINT:
    {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint validate the region so WM_PAINT does not repeat; Paint redraws the
      // whole frame.
      BeginPaint(mPlugWnd, &ps);
      Paint();
      EndPaint(mPlugWnd, &ps);
      return 0;
    }

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Capture keeps moves and the button-up coming when the pointer leaves the window.
      SetCapture(mPlugWnd);
      SetMousePosition(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &x, &y);
      mLastX = x;
      mLastY = y;
      if (message == WM_LBUTTONDOWN)
        OnMouseDown(x, y, ModifiersOf(wParam));
      else
        OnMouseDblClick(x, y, ModifiersOf(wParam));
      return 0;

    case WM_MOUSEMOVE:
    {
      SetMousePosition(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &x, &y);
      const IMouseMod mod = ModifiersOf(wParam);
      // A move counts as a drag only while the left button is down and this window holds the
      // capture.
      if (mod.L && GetCapture() == mPlugWnd)
      {
        OnMouseDrag(x, y, x - mLastX, y - mLastY, mod);
        // Example: hold y 100 at scale 2 is 50 units; a move to 104 gives dY 2, then mLastY resets
        // to 50, so the next move to 106 gives dY 3.
        if (mCursorLocked)
        {
          // The pointer goes back where it was pressed, so the next movement counts from there.
          POINT screen = mHoldPoint;
          ClientToScreen(mPlugWnd, &screen);
          SetCursorPos(screen.x, screen.y);
          x = static_cast<float>(mHoldPoint.x) / GetTotalScale();
          y = static_cast<float>(mHoldPoint.y) / GetTotalScale();
        }
      }
      else
      {
        OnMouseOver(x, y, mod);
      }
      mLastX = x;
      mLastY = y;
      return 0;
    }

    case WM_LBUTTONUP:
      SetMousePosition(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &x, &y);
      // The gesture ends here, before the capture goes, so the capture's loss finds none.
      OnMouseUp(x, y, ModifiersOf(wParam));
      if (GetCapture() == mPlugWnd)
        ReleaseCapture();
      return 0;

    // The capture went without a button-up (another window took it, the system took it back,
    // the window closes): the gesture ends where the pointer was last, as a button-up would.
    case WM_CAPTURECHANGED: EndHeldGesture(); return 0;

    case WM_MOUSEWHEEL:
    {
      // The wheel's position comes in screen coordinates.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(mPlugWnd, &p);
      // WHEEL_DELTA is 120 per notch: 240 gives 2, while 60 truncates to 0 and is dropped.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      if (notches == 0)
        return 0;
      SetMousePosition(p.x, p.y, &x, &y);
      OnMouseWheel(x, y, ModifiersOf(wParam), static_cast<float>(notches));
      return 0;
    }

    // Returning TRUE stops default handling from putting the class cursor back.
    case WM_SETCURSOR: SetCursor(mCursor); return TRUE;

    case WM_DESTROY:
      // Destroyed with its parent, the window may lose its capture only after this.
      EndHeldGesture();
      // Later messages then find no object and go to DefWindowProc.
      SetWindowLongPtr(mPlugWnd, GWLP_USERDATA, 0);
      return 0;

    default: return DefWindowProc(mPlugWnd, message, wParam, lParam);
  }
}
} // namespace iplug::igraphics

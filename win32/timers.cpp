/*
 * Keeps timers as a list in the shared State and fires them only from AdvanceClock, which also
 * moves the millisecond clock that GetTickCount reports. SetTimer rearms an existing window timer
 * with the same id rather than adding a second one. Windowless timers get fresh ids from a
 * counter.
 */
#include <algorithm>

#include "win32/desktop.h"
#include "win32/desktop_state.h"

using namespace desktop::detail;

namespace
{
constexpr UINT kMinimumPeriod = 10; // USER_TIMER_MINIMUM
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
  State& s = Desktop();
  if (window && !Find(window))
    return 0;
  // Periods under 10 ms are raised to 10, so SetTimer(w, 1, 0, nullptr) fires every 10 ms.
  const UINT period = std::max(elapseMs, kMinimumPeriod);
  if (window)
  {
    for (Timer& t : s.timers)
      if (t.window == window && t.id == id)
      {
        t.period = period;
        t.proc = proc;
        t.due = s.now + period;
        return id;
      }
  }
  else
  {
    id = s.nextTimerId++; // a timer without a window gets an id of the system's choosing
  }
  s.timers.push_back(Timer{window, id, period, proc, s.now + period, s.timerOrder++});
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
  auto& timers = Desktop().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == timers.end())
    return FALSE;
  timers.erase(it);
  return TRUE;
}

DWORD GetTickCount()
{
  return static_cast<DWORD>(Desktop().now);
}

namespace desktop
{
void AdvanceClock(UINT milliseconds)
{
  State& s = Desktop();
  const std::uint64_t end = s.now + milliseconds;
  for (;;)
  {
    // Timers may be set or killed by the handlers, so the next one is looked up afresh each time.
    const Timer* next = nullptr;
    for (const Timer& t : s.timers)
      if (t.due <= end &&
          (!next || t.due < next->due || (t.due == next->due && t.order < next->order)))
        next = &t;
    if (!next)
      break;
    Timer& t = const_cast<Timer&>(*next);
    s.now = t.due;
    // Rearmed before firing. For example, a 30 ms timer due at 30, advanced by 100 from 0, fires
    // at 30, 60 and 90, and then the clock ends at 100.
    t.due += t.period;
    // Copies are taken before the call because a handler that sets or kills timers can move or
    // erase this element.
    const HWND window = t.window;
    const UINT_PTR id = t.id;
    const TIMERPROC proc = t.proc;
    if (proc)
      proc(window, WM_TIMER, id, static_cast<DWORD>(s.now));
    else
      SendMessage(window, WM_TIMER, id, 0);
  }
  s.now = end;
}

int TimerCount()
{
  return static_cast<int>(detail::Desktop().timers.size());
}
} // namespace desktop

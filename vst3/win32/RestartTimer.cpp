/*
 * Drives a periodic callback with a Win32 timer on a hidden message-only window. The window class
 * is registered when the first window is made and unregistered when the last one is gone, counted
 * under a mutex. The callback's address sits in the window's user data, where the window procedure
 * reads it at each WM_TIMER carrying this timer id.
 */
#include "vst3/RestartTimer.h"

#include <windows.h>

#include <mutex>

namespace
{
constexpr char kWindowClassName[] = "ZarvotoneRestartTimer";
constexpr UINT_PTR kTimerId = 1;

// The class lives while one of these windows exists; a module that unloads leaves none behind.
std::mutex gClassMutex;
// Windows that currently use the class; read and changed only under gClassMutex.
int gWindowCount = 0;

LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimerId)
    {
        // Null until SetWindowLongPtrA stores the pointer, so a tick arriving before then is
        // ignored.
        if (const auto* onTick =
                reinterpret_cast<const std::function<void()>*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
            (*onTick)();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The module this code is in, which owns the window class.
HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    // The window procedure's address finds the module that holds this code, without changing its
    // load count, so the class is registered to this module and not to the host's executable.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&TimerWindowProc), &module);
    return module;
}

bool UseClass(HINSTANCE module)
{
    std::lock_guard<std::mutex> lock(gClassMutex);
    if (gWindowCount == 0)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &TimerWindowProc;
        windowClass.hInstance = module;
        windowClass.lpszClassName = kWindowClassName;
        // On failure the count is left unchanged, so the next caller tries to register the class
        // again.
        if (!RegisterClassA(&windowClass))
            return false;
    }
    ++gWindowCount;
    return true;
}

void LeaveClass(HINSTANCE module)
{
    std::lock_guard<std::mutex> lock(gClassMutex);
    if (--gWindowCount == 0)
        UnregisterClassA(kWindowClassName, module);
}
}

// A message-only window of the thread that starts the timer: its timer messages arrive through
// that thread's message loop.
struct RestartTimer::Platform
{
    HINSTANCE module = nullptr;
    HWND window = nullptr;
};

RestartTimer::Platform* RestartTimer::StartPlatform(const std::function<void()>* onTick, Vst3::FUnknown*,
                                                    Vst3::FUnknown*)
{
    const HINSTANCE module = ThisModule();
    if (!UseClass(module))
        return nullptr;
    // A message-only window is never shown and receives only the messages sent or posted to it,
    // such as its timer's.
    const HWND window = CreateWindowExA(0, kWindowClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
    if (!window)
    {
        LeaveClass(module);
        return nullptr;
    }
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(onTick));
    if (!SetTimer(window, kTimerId, kIntervalMilliseconds, nullptr))
    {
        // Each failure undoes the earlier steps in reverse order, leaving the count as it was.
        DestroyWindow(window);
        LeaveClass(module);
        return nullptr;
    }
    return new Platform{module, window};
}

void RestartTimer::StopPlatform(Platform* platform)
{
    KillTimer(platform->window, kTimerId);
    DestroyWindow(platform->window);
    // The class is left only after the window is destroyed, since a class cannot be unregistered
    // while a window of it still exists.
    LeaveClass(platform->module);
    delete platform;
}

/*
 * Windows shell services for IGraphicsWin: folder paths written into a GrowString, opening a URL
 * through the shell, reading clipboard text as UTF-8, and hiding the cursor while remembering
 * where to put it back. Each directory getter leaves an empty string when its system call fails,
 * and each one but GetModuleDir ignores a null GrowString. HideCursor and RestoreCursor share
 * mCursorHidden and the saved position, so they act only as a pair.
 */
#include "graphics/win32/IGraphicsWin.h"

#include <shellapi.h>
#include <shlobj.h>
#include <wininet.h>

#include <cstring>
#include <vector>

namespace
{
constexpr DWORD kModuleNameSize = 256;
// ShellExecute reports success with a value above 32.
constexpr INT_PTR kShellExecuteFailureLimit = 32;
}

void IGraphicsWin::GetModuleDir(HMODULE module, GrowString* dir)
{
    char name[kModuleNameSize] = "";
    const DWORD length = GetModuleFileNameA(module, name, kModuleNameSize);
    // A cut name would give a folder that is not the module's.
    if (length == 0 || length >= kModuleNameSize)
    {
        dir->Set("");
        return;
    }
    const char* lastBackslash = std::strrchr(name, '\\');
    if (!lastBackslash)
    {
        dir->Set("");
        return;
    }
    dir->SetAt(0, name, static_cast<int32_t>(lastBackslash - name + 1));
}

void IGraphicsWin::GetHostDir(GrowString* dir)
{
    // A null module handle names the running executable, so this gives the host's folder.
    if (dir)
        GetModuleDir(nullptr, dir);
}

void IGraphicsWin::GetPluginDir(GrowString* dir)
{
    if (dir)
        GetModuleDir(mModule, dir);
}

void IGraphicsWin::GetDesktopDir(GrowString* dir)
{
    if (!dir)
        return;
    char path[MAX_PATH] = "";
    dir->Set(SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOP, FALSE) ? path : "");
}

void IGraphicsWin::GetAppDataDir(GrowString* dir, bool common)
{
    if (!dir)
        return;
    char path[MAX_PATH] = "";
    // common picks the folder shared by all users; otherwise the current user's local folder is
    // used.
    const int folder = common ? CSIDL_COMMON_APPDATA : CSIDL_LOCAL_APPDATA;
    dir->Set(SUCCEEDED(SHGetFolderPathA(nullptr, folder, nullptr, 0, path)) ? path : "");
}

void IGraphicsWin::GetLocalAppDataDir(GrowString* dir)
{
    GetAppDataDir(dir, false);
}

bool IGraphicsWin::OpenUrl(const char* url, const char* title, const char* confirmation, const char* error)
{
    if (!url)
        return false;
    // Declining the confirmation returns false without showing the error message.
    if (confirmation && MessageBoxA(mWindow, confirmation, title, MB_YESNO) != IDYES)
        return false;
    DWORD connection = 0;
    // Without a connection the shell is not asked, and the error box is shown just as for a failed
    // launch.
    if (InternetGetConnectedState(&connection, 0))
    {
        const auto result =
            reinterpret_cast<INT_PTR>(ShellExecuteA(mWindow, "open", url, nullptr, nullptr, SW_SHOWNORMAL));
        if (result > kShellExecuteFailureLimit)
            return true;
    }
    if (error)
        MessageBoxA(mWindow, error, title, MB_OK);
    return false;
}

bool IGraphicsWin::GetClipboardText(GrowString* text)
{
    if (!text)
        return false;
    // Cleared first, so every false return leaves the text empty.
    text->Set("");
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(mWindow))
        return false;
    bool converted = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data)))
        {
            // Passing -1 makes the size include the terminator, so the second call fills the
            // buffer with a terminated string.
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (size > 0)
            {
                std::vector<char> utf8(static_cast<size_t>(size));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
                text->Set(utf8.data());
                converted = true;
            }
            GlobalUnlock(data);
        }
    }
    // Reached on every path once OpenClipboard has succeeded.
    CloseClipboard();
    return converted;
}

void IGraphicsWin::HideCursor()
{
    // ShowCursor keeps a display count, so the flag stops repeated calls from hiding the cursor
    // more than once.
    if (mCursorHidden)
        return;
    POINT position{};
    GetCursorPos(&position);
    mSavedCursorX = position.x;
    mSavedCursorY = position.y;
    ShowCursor(FALSE);
    mCursorHidden = true;
}

void IGraphicsWin::RestoreCursor()
{
    if (!mCursorHidden)
        return;
    SetCursorPos(mSavedCursorX, mSavedCursorY);
    ShowCursor(TRUE);
    mCursorHidden = false;
}

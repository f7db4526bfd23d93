/*
 * An in-window text entry for IGraphicsWin: OpenTextEntry creates a child EDIT over a control's
 * rectangle and subclasses it with TextEntryProc, which routes its messages to HandleEntryMessage.
 * The handler only records the outcome in mEntryState (focused, commit or cancel) and passes
 * messages on to the original procedure saved in mEntryProc. FinishTextEntry commits on request,
 * restores and destroys the EDIT, and clears the font, control, parameter and procedure;
 * OpenTextEntry refuses while mTextEntry is set, so one entry is open at a time. CommitTextEntry
 * hands the typed text to the control either as text or, with a parameter, as a normalised value.
 */
#include "framework/IParameter.h"
#include "graphics/IControl.h"
#include "graphics/TextEntryInput.h"
#include "graphics/win32/IGraphicsWin.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kEntryControlId = 99;
// Marks the EDIT as this framework's entry.
constexpr LONG_PTR kEntryMarker = 0xDEADF00B;
// The text is read in at least 32 bytes, and whole up to the entry's own limit.
constexpr int kShortestReadBuffer = 32;
constexpr int kBoldWeight = 700;
constexpr WORD kCommandNotificationCommit = 1;

COLORREF ToColorRef(const ArgbColour& colour)
{
    return RGB(colour.r, colour.g, colour.b);
}

// Left gives 0, no alignment flag; right gives ES_RIGHT; any other value centres the text.
DWORD AlignmentStyle(int32_t alignment)
{
    if (alignment == TextStyle::kAlignLeft)
        return 0;
    return alignment == TextStyle::kAlignRight ? ES_RIGHT : ES_CENTER;
}

HFONT CreateEntryFont(const TextStyle& style)
{
    // Font height is the style's size; bold maps to weight 700 and italic sets the italic flag,
    // while other styles keep the default weight.
    return CreateFontA(style.size, 0, 0, 0, style.style == TextStyle::kStyleBold ? kBoldWeight : FW_DONTCARE,
                       style.style == TextStyle::kStyleItalic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, style.face);
}
}

void IGraphicsWin::OpenTextEntry(IControl* control, const TextStyle* style, const Rect* rect, const char* text,
                                 IParameter* param)
{
    // Nothing happens while an entry is already open, or without a window, control, style or
    // rectangle.
    if (!control || mTextEntry || !mWindow || !style || !rect)
        return;
    const DWORD windowStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | AlignmentStyle(style->alignment);
    // Made one pixel wider and taller than the rectangle; kEntryControlId is passed as the child
    // identifier.
    mTextEntry =
        CreateWindowExA(0, "EDIT", text ? text : "", windowStyle, rect->left, rect->top, rect->Width() + 1,
                        rect->Height() + 1, mWindow, reinterpret_cast<HMENU>(kEntryControlId), mModule, nullptr);
    if (!mTextEntry)
        return;
    mEntryFont = CreateEntryFont(*style);
    mEditedControl = control;
    mEditedParam = param;
    // Typing is limited to the control's entry length, and the whole initial text is selected so
    // typing replaces it.
    SendMessageA(mTextEntry, EM_LIMITTEXT, static_cast<WPARAM>(control->GetTextEntryLength()), 0);
    SendMessageA(mTextEntry, WM_SETFONT, reinterpret_cast<WPARAM>(mEntryFont), 0);
    SendMessageA(mTextEntry, EM_SETSEL, 0, -1);
    // The original EDIT procedure is kept for forwarding messages and for FinishTextEntry to put
    // back.
    mEntryProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(mTextEntry, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextEntryProc)));
    SetWindowLongPtrA(mTextEntry, GWLP_USERDATA, kEntryMarker);
    SetFocus(mTextEntry);
}

void IGraphicsWin::CancelTextEntry()
{
    mEntryState = kEntryCancel;
}

LRESULT CALLBACK IGraphicsWin::TextEntryProc(HWND entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The parent window's user data is read as the IGraphicsWin; messages for any other window, or
    // before mEntryProc is stored, go to DefWindowProcA.
    auto* graphics = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrA(GetParent(entry), GWLP_USERDATA));
    if (!graphics || graphics->mTextEntry != entry || !graphics->mEntryProc)
        return DefWindowProcA(entry, message, wParam, lParam);
    return graphics->HandleEntryMessage(entry, message, wParam, lParam);
}

LRESULT IGraphicsWin::HandleEntryMessage(HWND entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Any message reaching the entry hides the tooltip first.
    HideTooltip();
    switch (message)
    {
    case WM_SETFOCUS:
        mEntryState = kEntryFocused;
        break;
    case WM_KILLFOCUS:
        mEntryState = kEntryCommit;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
        {
            // Return and Escape are swallowed here, so the EDIT itself never sees them.
            mEntryState = kEntryCommit;
            return 0;
        }
        if (wParam == VK_ESCAPE)
        {
            mEntryState = kEntryCancel;
            return 0;
        }
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == kCommandNotificationCommit)
            mEntryState = kEntryCommit;
        break;
    case WM_CHAR:
        // Characters the parameter's type rejects are dropped; with no parameter the check uses
        // kParamTypeNone.
        if (!TextEntryAcceptsCharacter(mEditedParam ? mEditedParam->Type() : kParamTypeNone,
                                       static_cast<uint32_t>(wParam)))
            return 0;
        break;
    case WM_GETDLGCODE:
    {
        // The EDIT's own answer is kept and only widened: an entry with no parameter also asks for
        // the Return key.
        LRESULT code = CallWindowProcA(mEntryProc, entry, message, wParam, lParam);
        const auto* asked = reinterpret_cast<const MSG*>(lParam);
        if (!mEditedParam && asked && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    default:
        break;
    }
    return CallWindowProcA(mEntryProc, entry, message, wParam, lParam);
}

LRESULT IGraphicsWin::ColourTextEntry(HDC context)
{
    // Expects an open entry, since mEditedControl must be set. The stock DC brush is returned,
    // coloured for this context, so it needs no deleting.
    const TextStyle* style = mEditedControl->GetTextStyle();
    SetBkColor(context, ToColorRef(style->entryBackground));
    SetTextColor(context, ToColorRef(style->entryText));
    SetBkMode(context, OPAQUE);
    SetDCBrushColor(context, ToColorRef(style->entryBackground));
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

void IGraphicsWin::FinishTextEntry(bool commit)
{
    // Commit runs first because it reads mTextEntry, which is cleared next.
    if (commit)
        CommitTextEntry();
    HWND entry = mTextEntry;
    // Cleared before the window goes, and the original procedure is put back, so messages sent
    // while it is destroyed, such as focus loss, no longer reach HandleEntryMessage and cannot set
    // a new state.
    mTextEntry = nullptr;
    if (entry)
    {
        SetWindowLongPtrA(entry, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mEntryProc));
        DestroyWindow(entry);
    }
    if (mEntryFont)
        DeleteObject(mEntryFont);
    mEntryFont = nullptr;
    mEditedControl = nullptr;
    mEditedParam = nullptr;
    mEntryProc = nullptr;
    mEntryState = kEntryIdle;
}

void IGraphicsWin::CommitTextEntry()
{
    if (!mTextEntry || !mEditedControl)
        return;
    // At least 32 bytes: with an entry length of 5 the buffer is 32, with 100 it is 101, room for
    // the text and its terminator.
    const int size = std::max(kShortestReadBuffer, mEditedControl->GetTextEntryLength() + 1);
    std::vector<char> text(static_cast<size_t>(size), '\0');
    SendMessageA(mTextEntry, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text.data()));
    // The last byte is forced to a terminator whatever WM_GETTEXT wrote.
    text.back() = '\0';
    if (!mEditedParam)
    {
        mEditedControl->OnTextEntered(text.data());
        return;
    }
    // With a parameter the text becomes a value through TextEntryValue and is normalised before
    // the control takes it as user input.
    const double value = TextEntryValue(*mEditedParam, text.data());
    mEditedControl->SetValueFromUserInput(NormaliseParamValue(*mEditedParam, value));
}

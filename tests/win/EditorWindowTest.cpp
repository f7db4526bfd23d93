/*
 * Google Test cases that load the editor test plug-in (and once the product plug-in) through the
 * host tools, open its editor in a host window and check what it does through Win32 messages,
 * captured pixels and the begin-edit, automate and end-edit calls the host records. Small helpers
 * turn positions into EditorAction steps played into the window, each followed by a wait for
 * redraw-timer ticks so the editor can react. MessageRecorder swaps one window's procedure to log
 * what that window receives, and most tests attach it only after the editor has settled, so only
 * messages caused by the step under test count.
 */
#include "framework/vst2/Vst2Constants.h"
#include "framework/win32/ModuleInstance.h"
#include "graphics/PIX_MemBitmap.h"
#include "graphics/PngDecoder.h"
#include "graphics/win32/IGraphicsWin.h"
#include "tests/win/EditorTestEffect.h"
#include "tools/vsthost/EditorWindow.h"
#include "tools/vsthost/HostContext.h"
#include "tools/vsthost/PluginInstance.h"
#include "tools/vsthost/PluginLibrary.h"
#include "tools/vsthost/Vst2Editor.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kSampleRate = 44100.0;
constexpr int32_t kBlockSize = 512;
// Ticks to wait after opening before a test measures anything, so startup painting is over.
constexpr int32_t kSettleTicks = 3;
constexpr int32_t kTicksPerStep = 2;
// Keeps only the low 24 colour bits, so pixels are compared regardless of their top byte.
constexpr uint32_t kRgbMask = 0x00FFFFFFu;
// Side of the square knob image in pixels; the resource test expects the knob strip to be this
// wide and this many pixels tall per frame.
constexpr int32_t kKnobSize = 50;

HWND Handle(void* window)
{
    return static_cast<HWND>(window);
}

std::string ClassName(HWND window)
{
    // Zero-initialized, so a failed lookup yields an empty string rather than garbage.
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    // Walks only the direct children, from the first child through its following siblings.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

RECT RectIn(HWND window, HWND parent)
{
    RECT rect;
    GetWindowRect(window, &rect);
    // Treats the RECT as two POINTs, so both corners are converted from screen to parent client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

Rect RectOf(const int32_t (&edges)[4])
{
    return {edges[0], edges[1], edges[2], edges[3]};
}

EditorAction Mouse(EditorAction::Kind kind, int32_t x, int32_t y)
{
    EditorAction action{kind};
    action.x = x;
    action.y = y;
    return action;
}

// Presses and releases the left button in the middle of a rectangle.
void Click(EditorWindow& window, const Rect& rect)
{
    // Integer midpoint: a rect from 10 to 30 across gives x = 20.
    const int32_t x = (rect.left + rect.right) / 2;
    const int32_t y = (rect.top + rect.bottom) / 2;
    window.Play(Mouse(EditorAction::Kind::Press, x, y));
    window.Play(Mouse(EditorAction::Kind::Release, x, y));
    // Waits so the click's effects, such as an opened entry or a repaint, happen before the next
    // step.
    window.WaitForTicks(kTicksPerStep);
}

void Type(EditorWindow& window, const std::string& text)
{
    EditorAction action{EditorAction::Kind::Type};
    action.text = text;
    // No wait after typing; PressKey waits, so typing and its closing key are handled together.
    window.Play(action);
}

void PressKey(EditorWindow& window, int32_t key)
{
    EditorAction action{EditorAction::Kind::Key};
    action.key = key;
    window.Play(action);
    window.WaitForTicks(kTicksPerStep);
}

// Records what one window receives: each message with its wParam, and for a paint its update
// rectangle.
class MessageRecorder
{
public:
    struct Received
    {
        UINT message;
        WPARAM wParam;
        Rect update;
    };

    // Subclasses the window; current_ is static, so only one recorder may be alive at a time and
    // RecordingProc reaches it through that pointer.
    explicit MessageRecorder(HWND window) : window_(window)
    {
        current_ = this;
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    }
    // Puts the saved procedure back and clears current_ so no later message reaches a destroyed
    // recorder.
    ~MessageRecorder()
    {
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        current_ = nullptr;
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Returns the matching messages in the order they arrived.
    std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> found;
        for (const Received& received : received_)
            if (received.message == message)
                found.push_back(received);
        return found;
    }

private:
    static LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Received received{message, wParam, {}};
        RECT update;
        // The update rectangle is read before the message is forwarded, while it still holds the
        // region to paint; other messages keep an empty rectangle.
        if (message == WM_PAINT && GetUpdateRect(window, &update, FALSE))
            received.update = {update.left, update.top, update.right, update.bottom};
        current_->received_.push_back(received);
        // Forwards every message so the window behaves as it would unrecorded.
        return CallWindowProcA(current_->original_, window, message, wParam, lParam);
    }

    static MessageRecorder* current_;
    HWND window_;
    WNDPROC original_ = nullptr;
    std::vector<Received> received_;
};

MessageRecorder* MessageRecorder::current_ = nullptr;

class EditorWindowTest : public ::testing::Test
{
protected:
    EditorWindowTest()
        : library_(ZV_EDITOR_TEST_PLUGIN),
          host_(kSampleRate, kBlockSize),
          plugin_(library_.FindEntry(), &HostContext::Callback)
    {
        // Each test starts from an opened plug-in at the fixture's sample rate and block size.
        plugin_.Open(kSampleRate, kBlockSize);
    }

    AEffect* Effect() const { return plugin_.Effect(); }

    // The begin-edit, automate and end-edit calls the host heard since `first`.
    std::vector<HostContext::Edit> EditsSince(size_t first) const
    {
        // `first` must not exceed the current count; it is taken from Edits().size() before the
        // step under test.
        const auto& edits = host_.Edits();
        return {edits.begin() + static_cast<std::ptrdiff_t>(first), edits.end()};
    }

    bool ClassRegistered() const
    {
        WNDCLASSA windowClass;
        // Checks for the editor's window class in the plug-in module; tests use it to confirm the
        // class is removed once the last editor closes.
        return GetClassInfoA(GetModuleHandleA("EditorTestPlugin.dll"), IGraphicsWin::kWindowClassName, &windowClass) !=
               0;
    }

    PluginLibrary library_;
    HostContext host_;
    PluginInstance plugin_;
    // Declared after plugin_, so it is built from an existing plugin instance.
    Vst2Editor editor_{plugin_};
};

TEST_F(EditorWindowTest, ReportsItsSizeAndOpensOneChildWindowOfItsClass)
{
    ASSERT_TRUE(Effect());
    ERect* rect = nullptr;
    // The editor-rectangle call returns 1 and writes a pointer to the plug-in's rectangle through
    // `rect`.
    ASSERT_EQ(plugin_.Dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->right - rect->left, EditorTestEffect::kWidth);
    EXPECT_EQ(rect->bottom - rect->top, EditorTestEffect::kHeight);

    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    const std::vector<HWND> children = Children(Handle(window.HostHandle()));
    // Exactly one child: the editor window, of the graphics class, with its title, at the host's
    // origin and of the declared size.
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(ClassName(children[0]), IGraphicsWin::kWindowClassName);
    char title[32] = "";
    GetWindowTextA(children[0], title, sizeof title);
    EXPECT_STREQ(title, IGraphicsWin::kWindowTitle);
    const RECT placed = RectIn(children[0], Handle(window.HostHandle()));
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, EditorTestEffect::kWidth);
    EXPECT_EQ(placed.bottom - placed.top, EditorTestEffect::kHeight);
}

// The screen shows the background image wherever no control lies, and the knob over it.
void ExpectShowsTheEditorBitmaps(EditorWindow& window)
{
    window.WaitForTicks(kSettleTicks);
    const std::vector<uint32_t> shown = window.CapturePixels();
    // The capture is row-major with kWidth pixels per row, as the lambda `at` below reads it.
    ASSERT_EQ(shown.size(), static_cast<size_t>(EditorTestEffect::kWidth * EditorTestEffect::kHeight));
    std::unique_ptr<PIX_MemBitmap> background(
        LoadPngFromFile(ZV_SOURCE_DIR "/resources/img/GUI_background.png", nullptr));
    ASSERT_TRUE(background);
    ASSERT_EQ(background->GetWidth(), EditorTestEffect::kWidth);

    const uint32_t* expected = background->GetPixelData();
    const auto at = [&](int32_t x, int32_t y) { return shown[static_cast<size_t>(y * EditorTestEffect::kWidth + x)]; };
    // Indexed by the bitmap's row stride rather than its width, since a row in memory may be
    // longer than the image.
    const auto backgroundAt = [&](int32_t x, int32_t y) { return expected[y * background->GetRowStride() + x]; };
    int32_t checked = 0;
    // Samples x at 5, 25, 45, 65, 85 and y every 50 pixels from 5, a strip at the left where the
    // checks expect the bare background.
    for (int32_t y = 5; y < EditorTestEffect::kHeight; y += 50)
    {
        for (int32_t x = 5; x < 90; x += 20)
        {
            EXPECT_EQ(at(x, y) & kRgbMask, backgroundAt(x, y) & kRgbMask) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    int32_t knobPixels = 0;
    for (int32_t y = EditorTestEffect::kKnobY; y < EditorTestEffect::kKnobY + kKnobSize; ++y)
        for (int32_t x = EditorTestEffect::kKnobX; x < EditorTestEffect::kKnobX + kKnobSize; ++x)
            knobPixels += (at(x, y) & kRgbMask) != (backgroundAt(x, y) & kRgbMask);
    // Over a tenth of the knob square must differ from the background: more than 250 of its 2500
    // pixels.
    EXPECT_GT(knobPixels, kKnobSize * kKnobSize / 10) << "the knob is not drawn over the background";
}

TEST_F(EditorWindowTest, AScreenshotShowsTheDrawnBitmaps)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ExpectShowsTheEditorBitmaps(window);
}

TEST_F(EditorWindowTest, AHostParameterChangeRepaintsItsControlAndNothingElse)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    // Recording starts after the editor has settled, so only paints caused by the parameter change
    // are counted.
    MessageRecorder recorder(Handle(window.EditorHandle()));
    // Sets the value through the effect's own entry point, as a host would, not through the
    // editor.
    Effect()->setParameter(Effect(), EditorTestEffect::kSecondKnobParam, 0.9f);
    window.WaitForTicks(kTicksPerStep);

    const Rect knob{EditorTestEffect::kSecondKnobX, EditorTestEffect::kSecondKnobY,
                    EditorTestEffect::kSecondKnobX + kKnobSize, EditorTestEffect::kSecondKnobY + kKnobSize};
    const std::vector<MessageRecorder::Received> paints = recorder.Of(WM_PAINT);
    ASSERT_FALSE(paints.empty()) << "no repaint within two timer ticks";
    for (const MessageRecorder::Received& paint : paints)
    {
        const Rect& painted = paint.update;
        // Every paint must cover exactly the second knob's square; a larger or second area fails.
        EXPECT_EQ(painted, knob) << painted.left << "," << painted.top << "," << painted.right << "," << painted.bottom;
    }
}

// A host may call the editor's idle entry a thousand times a second: with nothing changed,
// neither those calls nor the redraw ticks between them paint.
void ExpectIdleCallsPaintNothing(const PluginInstance& plugin, EditorWindow& window)
{
    // Three rounds of 200 idle calls, 600 in all, each round followed by one timer tick.
    constexpr int kRounds = 3;
    constexpr int kIdleCallsPerRound = 200;
    window.WaitForTicks(kSettleTicks);
    MessageRecorder recorder(Handle(window.EditorHandle()));
    for (int round = 0; round < kRounds; ++round)
    {
        for (int call = 0; call < kIdleCallsPerRound; ++call)
            plugin.Dispatch(effEditIdle);
        window.WaitForTicks(1);
    }
    // A timer message must be seen, otherwise the absence of paints would prove nothing.
    EXPECT_FALSE(recorder.Of(WM_TIMER).empty()) << "the redraw timer never ticked";
    EXPECT_TRUE(recorder.Of(WM_PAINT).empty());
}

TEST_F(EditorWindowTest, IdleCallsWithNothingChangedPaintNothing)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    ExpectIdleCallsPaintNothing(plugin_, window);
}

// The product's own editor, with every tab's controls in its list.
TEST(ProductEditorWindow, IdleCallsWithNothingChangedPaintNothing)
{
    PluginLibrary library(ZV_PRODUCT_PLUGIN);
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    HostContext host(kSampleRate, kBlockSize);
    PluginInstance plugin(library.FindEntry(), &HostContext::Callback);
    ASSERT_TRUE(plugin.Effect()) << plugin.Error();
    plugin.Open(kSampleRate, kBlockSize);
    Vst2Editor editor(plugin);
    {
        EditorWindow window(editor);
        ASSERT_TRUE(window.IsOpen()) << window.Error();
        ExpectIdleCallsPaintNothing(plugin, window);
    }
    plugin.Close();
}

TEST_F(EditorWindowTest, TheWheelTurnsTheKnobUnderTheCursorByHundredthsPerNotch)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    const struct
    {
        int notches;
        WPARAM keys;
        float expected;
    } cases[] = {{2, 0, 0.52f}, {-1, 0, 0.51f}, {3, MK_SHIFT, 0.513f}};
    // The wheel message carries a screen position.
    POINT centre{EditorTestEffect::kKnobX + kKnobSize / 2, EditorTestEffect::kKnobY + kKnobSize / 2};
    ClientToScreen(Handle(window.EditorHandle()), &centre);
    for (const auto& c : cases)
    {
        // Cast through short then WORD so a negative count fits the high word: -1 notch is -120,
        // sent as 0xFF88.
        const auto delta = static_cast<WORD>(static_cast<short>(c.notches * WHEEL_DELTA));
        SendMessageA(Handle(window.EditorHandle()), WM_MOUSEWHEEL, MAKEWPARAM(c.keys, delta),
                     MAKELPARAM(centre.x, centre.y));
        EXPECT_NEAR(Effect()->getParameter(Effect(), EditorTestEffect::kKnobParam), c.expected, 1e-6)
            << c.notches << " notches";
    }
}

// The tooltip window the editor made; a popup's owner is the top-level window of the child
// it was made for.
HWND FindTooltipWindow(HWND editor)
{
    HWND tooltip = nullptr;
    // Searches every top-level tooltip window and keeps the one owned by the editor's root window.
    while ((tooltip = FindWindowExA(nullptr, tooltip, TOOLTIPS_CLASSA, nullptr)))
        if (GetWindow(tooltip, GW_OWNER) == GetAncestor(editor, GA_ROOT))
            return tooltip;
    return nullptr;
}

std::string TooltipText(HWND tooltip, HWND editor)
{
    char text[256] = "";
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = editor;
    // Asks for the tool registered on the editor with the editor's own handle as its id.
    tool.uId = reinterpret_cast<UINT_PTR>(editor);
    tool.lpszText = text;
    // Copies the tool's current text into `text`; an empty result means no tooltip is set.
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

TEST_F(EditorWindowTest, HoveringAControlShowsItsTooltipAndMovingOffHidesIt)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    HWND editor = Handle(window.EditorHandle());
    HWND tooltip = FindTooltipWindow(editor);
    ASSERT_TRUE(tooltip);

    const int32_t x = EditorTestEffect::kKnobX + kKnobSize / 2;
    const int32_t y = EditorTestEffect::kKnobY + kKnobSize / 2;
    // A move followed by a hover over the knob's centre sets the knob's tooltip.
    SendMessageA(editor, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(editor, WM_MOUSEHOVER, 0, MAKELPARAM(x, y));
    EXPECT_EQ(TooltipText(tooltip, editor), EditorTestEffect::kKnobTooltip);

    // The background control has no tooltip.
    SendMessageA(editor, WM_MOUSEMOVE, 0, MAKELPARAM(20, 600));
    EXPECT_EQ(TooltipText(tooltip, editor), "");
}

TEST_F(EditorWindowTest, KeysNoControlTakesGoToTheHostsTopLevelWindow)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    // Records the host window, not the editor, so only forwarded keys are counted.
    MessageRecorder host(Handle(window.HostHandle()));
    // A letter and space are offered to the controls first, F1 to none.
    const WPARAM keys[] = {'A', VK_SPACE, VK_F1};
    for (WPARAM key : keys)
    {
        SendMessageA(Handle(window.EditorHandle()), WM_KEYDOWN, key, 1);
        SendMessageA(Handle(window.EditorHandle()), WM_KEYUP, key, 1);
    }
    const std::vector<MessageRecorder::Received> downs = host.Of(WM_KEYDOWN);
    const std::vector<MessageRecorder::Received> ups = host.Of(WM_KEYUP);
    // Each key must reach the host once going down and once coming up, in the order sent.
    ASSERT_EQ(downs.size(), 3u);
    ASSERT_EQ(ups.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(downs[i].wParam, keys[i]);
        EXPECT_EQ(ups[i].wParam, keys[i]);
    }
}

TEST_F(EditorWindowTest, DraggingAKnobUpTellsTheHostOneGestureOfRisingValues)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    // Edits recorded while opening and settling are left out of the checks.
    const size_t first = host_.Edits().size();
    const int32_t x = EditorTestEffect::kKnobX + kKnobSize / 2;
    const int32_t y = EditorTestEffect::kKnobY + kKnobSize / 2;
    // Presses at the knob's centre, drags up 10 then 20 pixels, and releases there, with a tick
    // after each step.
    for (const EditorAction& step :
         {Mouse(EditorAction::Kind::Press, x, y), Mouse(EditorAction::Kind::Drag, x, y - 10),
          Mouse(EditorAction::Kind::Drag, x, y - 20), Mouse(EditorAction::Kind::Release, x, y - 20)})
    {
        window.Play(step);
        window.WaitForTicks(1);
    }

    const std::vector<HostContext::Edit> edits = EditsSince(first);
    ASSERT_GE(edits.size(), 4u);
    EXPECT_EQ(edits.front().opcode, audioMasterBeginEdit);
    EXPECT_EQ(edits.back().opcode, audioMasterEndEdit);
    // Starts at the knob's default of 0.5, so the first automated value must already be above it.
    float last = 0.5f;
    for (size_t i = 0; i < edits.size(); ++i)
    {
        EXPECT_EQ(edits[i].index, EditorTestEffect::kKnobParam);
        // The first and last edits are the gesture's begin and end, so only those in between carry
        // values.
        if (i == 0 || i + 1 == edits.size())
            continue;
        EXPECT_EQ(edits[i].opcode, audioMasterAutomate);
        EXPECT_GT(edits[i].value, last) << "edit " << i;
        last = edits[i].value;
    }
    // The parameter ends at the last value the host was told.
    EXPECT_FLOAT_EQ(Effect()->getParameter(Effect(), EditorTestEffect::kKnobParam), last);
}

TEST_F(EditorWindowTest, TheTextEntryCommitsOnEnterAndCancelsOnEscape)
{
    struct Case
    {
        const char* typed;
        int32_t key;
        float expected;
    };
    // The entry of a continuous parameter refuses letters.
    const Case cases[] = {{"42.5", VK_RETURN, 0.425f}, {"4x2.5", VK_RETURN, 0.425f}, {"77", VK_ESCAPE, 0.5f}};
    for (const Case& c : cases)
    {
        // Each case resets the parameter and opens a fresh window, so results do not carry over.
        Effect()->setParameter(Effect(), EditorTestEffect::kPromptParam, 0.5f);
        EditorWindow window(editor_);
        ASSERT_TRUE(window.IsOpen()) << window.Error();
        window.WaitForTicks(kSettleTicks);
        const size_t first = host_.Edits().size();
        Click(window, RectOf(EditorTestEffect::kPromptRect));
        HWND entry = FindWindowExA(Handle(window.EditorHandle()), nullptr, "EDIT", nullptr);
        ASSERT_TRUE(entry) << "no text entry opened";
        // The new entry must take keyboard focus, or the typed text would go elsewhere.
        EXPECT_EQ(GetFocus(), entry);
        // The release of the press that opened the entry still ends the host's gesture.
        const std::vector<HostContext::Edit> gesture = EditsSince(first);
        ASSERT_EQ(gesture.size(), 2u);
        EXPECT_EQ(gesture[0].opcode, audioMasterBeginEdit);
        EXPECT_EQ(gesture[1].opcode, audioMasterEndEdit);

        Type(window, c.typed);
        PressKey(window, c.key);
        // Both Enter and Escape must close the entry window.
        EXPECT_FALSE(IsWindow(entry)) << c.typed << ": the entry is still open";
        EXPECT_FLOAT_EQ(Effect()->getParameter(Effect(), EditorTestEffect::kPromptParam), c.expected) << c.typed;
    }
}

TEST_F(EditorWindowTest, ThePopupMenuReturnsTheChosenItem)
{
    struct Case
    {
        std::vector<int32_t> keyPath;
        float expected;
    };
    // Arrow keys skip the separator, so the fourth reachable item is Epsilon at index 4.
    const Case cases[] = {{{1}, 0.1f}, {{2, 1}, 0.6f}, {{2, 0}, 0.5f}, {{3}, 0.4f}};
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    for (const Case& c : cases)
    {
        EditorAction choice{EditorAction::Kind::ChooseMenuItem};
        // The choice is queued before the click, so the menu the click opens is answered with this
        // key path.
        choice.menuPath = c.keyPath;
        window.Play(choice);
        Click(window, RectOf(EditorTestEffect::kMenuRect));
        EXPECT_FLOAT_EQ(Effect()->getParameter(Effect(), EditorTestEffect::kMenuParam), c.expected)
            << "path of " << c.keyPath.size() << " ending in " << c.keyPath.back();
    }
}

TEST_F(EditorWindowTest, ARenameReadsTheWholeEnteredNameUpToTheEntryLimit)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    Click(window, RectOf(EditorTestEffect::kNameRect));
    // Exactly 40 characters, checked below, so the expected name is easy to count.
    const std::string name = "A program name of forty characters, long";
    ASSERT_EQ(name.size(), 40u);
    Type(window, name + "and more than the entry takes");
    PressKey(window, VK_RETURN);
    // The expected name is the typed text cut at kNameEntryLength, as long as that limit falls
    // within its first 48 characters.
    EXPECT_EQ(plugin_.Text(effGetProgramName), (name + "and more").substr(0, EditorTestEffect::kNameEntryLength));
}

TEST_F(EditorWindowTest, CloseDestroysTheWindowAndASecondOpenUnderAnotherParentPaints)
{
    HWND firstEditor = nullptr;
    {
        // The inner scope closes the first window before the second opens.
        EditorWindow first(editor_);
        ASSERT_TRUE(first.IsOpen()) << first.Error();
        firstEditor = Handle(first.EditorHandle());
        first.WaitForTicks(kSettleTicks);
    }
    EXPECT_FALSE(IsWindow(firstEditor));
    // With no editor open, the window class must be gone from the module.
    EXPECT_FALSE(ClassRegistered());

    EditorWindow second(editor_);
    ASSERT_TRUE(second.IsOpen()) << second.Error();
    // The second window must paint the bitmaps again, not just open.
    ExpectShowsTheEditorBitmaps(second);
}

TEST_F(EditorWindowTest, AWindowDestroyedByItsHostLeavesNoDanglingHandle)
{
    HWND parent = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 900, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(parent);
    // Opens the editor directly under a window this test owns, bypassing EditorWindow.
    ASSERT_EQ(plugin_.Dispatch(effEditOpen, 0, 0, parent), 1);
    HWND editor = GetWindow(parent, GW_CHILD);
    ASSERT_TRUE(editor);
    // The host throws its window away without closing the editor first.
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(editor));

    {
        EditorWindow reopened(editor_);
        ASSERT_TRUE(reopened.IsOpen()) << reopened.Error();
        const RECT placed = RectIn(Handle(reopened.EditorHandle()), Handle(reopened.HostHandle()));
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.top, 0);
        EXPECT_EQ(placed.right - placed.left, EditorTestEffect::kWidth);
        ExpectShowsTheEditorBitmaps(reopened);
    }
    // The editor counted the destroyed window out: closing the last one removes the class.
    EXPECT_FALSE(ClassRegistered());
}

TEST_F(EditorWindowTest, OpeningAgainUnderANewParentMovesTheOpenWindowThere)
{
    EditorWindow window(editor_);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.WaitForTicks(kSettleTicks);
    HWND parent = CreateWindowExA(0, "STATIC", "second host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 700, 900,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(parent);
    // A second open while one is already open reparents the existing editor.
    ASSERT_EQ(plugin_.Dispatch(effEditOpen, 0, 0, parent), 1);

    // The first host is left with no children, so the window was moved rather than copied.
    EXPECT_TRUE(Children(Handle(window.HostHandle())).empty());
    const std::vector<HWND> children = Children(parent);
    ASSERT_EQ(children.size(), 1u);
    const RECT placed = RectIn(children[0], parent);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, EditorTestEffect::kWidth);
    EXPECT_EQ(placed.bottom - placed.top, EditorTestEffect::kHeight);
    // Closing now empties the new parent, which is then destroyed by the test itself.
    plugin_.Dispatch(effEditClose);
    EXPECT_TRUE(Children(parent).empty());
    DestroyWindow(parent);
}

// An editor without controls draws nothing, but the region it was asked to paint is still
// validated, or Windows would ask again for ever.
TEST(EditorWindowPaint, AnEditorWithoutControlsValidatesWhatItWasAskedToPaint)
{
    // Registers the window class under the test executable, since no plug-in module is loaded
    // here.
    SetModuleInstance(GetModuleHandleA(nullptr));
    HWND parent = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(parent);
    {
        // A null plug and no controls; the draw bitmap is made before the window opens.
        IGraphicsWin graphics(nullptr, 64, 48, EditorTestEffect::kFrameRate);
        graphics.CreateDrawBitmap();
        HWND editor = Handle(graphics.OpenEditorWindow(parent));
        ASSERT_TRUE(editor);
        InvalidateRect(editor, nullptr, FALSE);
        constexpr int kMessagesToPump = 200;
        MSG message;
        // Pumps at most 200 messages, so a window that keeps asking to be painted ends the loop
        // instead of hanging.
        for (int i = 0; i < kMessagesToPump && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
            DispatchMessageA(&message);
        RECT update;
        // An empty update region means the paint validated what it was asked to draw.
        EXPECT_FALSE(GetUpdateRect(editor, &update, FALSE));
    }
    DestroyWindow(parent);
}

// PNG resources come from the plug-in module by id, under a name that ends in ".png".
TEST(EditorWindowResources, LoadsPngResourcesOfTheModuleByIdAndName)
{
    PluginLibrary library(ZV_EDITOR_TEST_PLUGIN);
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    // Resources are looked up in the loaded plug-in module, which must stay loaded for the whole
    // test.
    SetModuleInstance(GetModuleHandleA("EditorTestPlugin.dll"));
    IGraphicsWin graphics(nullptr, EditorTestEffect::kWidth, EditorTestEffect::kHeight, EditorTestEffect::kFrameRate);
    constexpr int kMissingId = 4242;
    const struct
    {
        int id;
        const char* name;
        int32_t width;
        int32_t height;
    } cases[] = {
        {EditorTestEffect::kBackgroundId, "resources/img/GUI_background.png", EditorTestEffect::kWidth,
         EditorTestEffect::kHeight},
        {EditorTestEffect::kKnobId, "KNOB.PNG", kKnobSize, kKnobSize * EditorTestEffect::kKnobFrames},
        {EditorTestEffect::kBackgroundId, "background.bmp", 0, 0},
        {EditorTestEffect::kBackgroundId, "png", 0, 0},
        {EditorTestEffect::kBackgroundId, nullptr, 0, 0},
        {kMissingId, "missing.png", 0, 0},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<PIX_IBitmap> bitmap(graphics.LoadPngResource(c.id, c.name));
        const char* name = c.name ? c.name : "null";
        if (c.width == 0)
        {
            EXPECT_FALSE(bitmap) << c.id << " " << name;
            continue;
        }
        ASSERT_TRUE(bitmap) << c.id << " " << name;
        EXPECT_EQ(bitmap->GetWidth(), c.width) << name;
        EXPECT_EQ(bitmap->GetHeight(), c.height) << name;
    }
    // Clears the module instance so later tests do not use this plug-in's module.
    SetModuleInstance(nullptr);
}
}

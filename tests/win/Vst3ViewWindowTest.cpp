/*
 * Tests on Windows that an editor view from the editor test module makes, shares and destroys its
 * child window the way a host expects. The fixture constructor loads the module and calls its
 * GetPluginFactory export. It creates the factory's first class as an IComponent, initialises it
 * and queries it for its IEditController. The destructor releases these in reverse order and
 * destroys the two host windows. SetUp ends a test when no controller was obtained, so CreateView
 * can assume one. Each test counts host children and checks window lifetime with IsWindow after
 * calls to attached, removed and release in different orders.
 */
#include "graphics/win32/IGraphicsWin.h"
#include "vst3/abi/IComponent.h"
#include "vst3/abi/IEditController.h"
#include "vst3/abi/IPlugView.h"
#include "vst3/abi/ModuleEntryPoints.h"
#include "vst3/abi/ResultCodes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using FactoryEntry = Vst3::IClassFactory*(PLUGIN_API*)();

// Registered in the constructor and unregistered in the destructor, so each test starts with the
// class newly registered.
constexpr char kHostClass[] = "Vst3ViewTestHost";
// Both hosts are 900 pixels square, larger than the 650 by 830 editor size the first test expects.
constexpr int kHostSize = 900;

// Walks GW_CHILD and then GW_HWNDNEXT, so only direct children are listed, in Z order; a count of
// one means the view made exactly one window inside the host.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The buffer starts empty, so a failed lookup returns an empty string; longer names are cut to 127
// characters.
std::string ClassName(HWND window)
{
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The editor test module loaded as a host loads it, its effect created and initialised, and
// two top-level host windows the editor can be a child of.
class Vst3ViewWindowTest : public ::testing::Test
{
protected:
    // The host windows are created before any module check, so the destructor always has them to
    // destroy even when loading fails and the constructor returns early.
    Vst3ViewWindowTest() : module_(LoadLibraryA(ZV_EDITOR_TEST_MODULE))
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kHostClass;
        RegisterClassA(&windowClass);
        for (HWND& host : hosts_)
            host = CreateWindowExA(0, kHostClass, "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, kHostSize,
                                   kHostSize, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (!module_)
            return;
        // GetProcAddress returns a FARPROC, so the address is cast through void* to the factory
        // entry type.
        auto entry =
            reinterpret_cast<FactoryEntry>(reinterpret_cast<void*>(GetProcAddress(module_, "GetPluginFactory")));
        factory_ = entry ? entry() : nullptr;
        Vst3::PClassInfo info{};
        void* answer = nullptr;
        // Only the factory's first class is used; any failure leaves component_ and controller_
        // null, and SetUp then fails the test.
        if (!factory_ || factory_->getClassInfo(0, &info) != Vst3::kResultOk ||
            factory_->createInstance(reinterpret_cast<Vst3::FIDString>(info.cid),
                                     reinterpret_cast<Vst3::FIDString>(Vst3::IComponent::kIid.bytes),
                                     &answer) != Vst3::kResultOk)
            return;
        component_ = static_cast<Vst3::IComponent*>(answer);
        component_->initialize(nullptr);
        // The controller comes from the component itself; the destructor releases the two pointers
        // separately, one release for each interface obtained.
        component_->queryInterface(Vst3::IEditController::kIid.bytes, &answer);
        controller_ = static_cast<Vst3::IEditController*>(answer);
    }

    // Interfaces are released before the factory, and the factory before FreeLibrary, so no call
    // goes into an unloaded module; a test may already have released and nulled controller_ and
    // component_.
    ~Vst3ViewWindowTest() override
    {
        if (controller_)
            controller_->release();
        if (component_)
        {
            component_->terminate();
            component_->release();
        }
        if (factory_)
            factory_->release();
        for (HWND host : hosts_)
            DestroyWindow(host);
        UnregisterClassA(kHostClass, GetModuleHandleA(nullptr));
        if (module_)
            FreeLibrary(module_);
    }

    // An ASSERT in SetUp stops the test body, so tests call through controller_ without checking
    // it.
    void SetUp() override { ASSERT_NE(controller_, nullptr) << "the test module gave no effect"; }

    // Each call asks the controller for a new "editor" view, which the caller must release.
    Vst3::IPlugView* CreateView() { return controller_->createView("editor"); }

    HMODULE module_;
    Vst3::IClassFactory* factory_ = nullptr;
    Vst3::IComponent* component_ = nullptr;
    Vst3::IEditController* controller_ = nullptr;
    // A second host lets a test attach another view elsewhere and check that it gets no window.
    HWND hosts_[2] = {};
};

TEST_F(Vst3ViewWindowTest, AttachMakesOneEditorChildAndRemovedDestroysIt)
{
    Vst3::IPlugView* view = CreateView();
    Vst3::IPlugView* other = CreateView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(other, nullptr);
    // The rest of the test depends on the two views being separate objects, because it checks that
    // only one of them can hold the editor window.
    EXPECT_NE(view, other);

    Vst3::ViewRect size{};
    ASSERT_EQ(view->getSize(&size), Vst3::kResultOk);
    EXPECT_EQ(size.right - size.left, 650);
    EXPECT_EQ(size.bottom - size.top, 830);
    // Each non-Windows platform type is refused by the query and by attached, and a refused attach
    // leaves the host with no children.
    for (const char* type : {"NSView", "X11EmbedWindowID"})
    {
        EXPECT_EQ(view->isPlatformTypeSupported(type), Vst3::kResultFalse) << type;
        EXPECT_EQ(view->attached(hosts_[0], type), Vst3::kResultFalse) << type;
        EXPECT_TRUE(Children(hosts_[0]).empty()) << type;
    }

    ASSERT_EQ(view->isPlatformTypeSupported("HWND"), Vst3::kResultOk);
    ASSERT_EQ(view->attached(hosts_[0], "HWND"), Vst3::kResultOk);
    std::vector<HWND> children = Children(hosts_[0]);
    ASSERT_EQ(children.size(), 1u);
    // The single child has the graphics layer's window class.
    EXPECT_EQ(ClassName(children[0]), IGraphicsWin::kWindowClassName);

    // A second view does not take the window from the first.
    EXPECT_EQ(other->attached(hosts_[1], "HWND"), Vst3::kResultFalse);
    EXPECT_TRUE(Children(hosts_[1]).empty());
    EXPECT_EQ(Children(hosts_[0]), children);
    // Removing and releasing the refused view must leave the first view's window alive.
    other->removed();
    other->release();
    EXPECT_TRUE(IsWindow(children[0]));

    // Only removed on the view that owns the window destroys it and empties the host.
    EXPECT_EQ(view->removed(), Vst3::kResultOk);
    EXPECT_FALSE(IsWindow(children[0]));
    EXPECT_TRUE(Children(hosts_[0]).empty());
    view->release();
}

TEST_F(Vst3ViewWindowTest, ReleaseOrdersLeaveNoWindowBehind)
{
    struct Case
    {
        const char* name;
        bool removeFirst;
        bool releaseEffectFirst;
    };
    // Three orders in which a host may let go of an attached view; each must end with the editor
    // window destroyed.
    const Case cases[] = {
        {"removed, then released", true, false},
        {"released without removed", false, false},
        {"effect released before its view", false, true},
    };
    // Each case attaches a new view to host 0; the single-child assert also shows that the
    // previous case left no window behind.
    for (const Case& c : cases)
    {
        Vst3::IPlugView* view = CreateView();
        ASSERT_EQ(view->attached(hosts_[0], "HWND"), Vst3::kResultOk) << c.name;
        const std::vector<HWND> children = Children(hosts_[0]);
        ASSERT_EQ(children.size(), 1u) << c.name;
        if (c.removeFirst)
            view->removed();
        // This must stay the last case, because it nulls controller_ and any later CreateView
        // would dereference it; nulling also keeps the destructor from releasing the pointers
        // twice.
        if (c.releaseEffectFirst)
        {
            // The host lets go of the effect; the view still holds it.
            controller_->release();
            controller_ = nullptr;
            component_->terminate();
            component_->release();
            component_ = nullptr;
            EXPECT_TRUE(IsWindow(children[0])) << c.name;
        }
        // A count of zero means this was the last reference, and the window must be gone whether
        // or not removed came first or the effect was released first.
        EXPECT_EQ(view->release(), 0u) << c.name;
        EXPECT_FALSE(IsWindow(children[0])) << c.name;
    }
}

TEST_F(Vst3ViewWindowTest, AViewReleasedBeforeTheOneShowingTheEditorLeavesItOpen)
{
    // The window belongs to the view that attached it, whatever order the views were created in:
    // releasing the older view, which was never attached, leaves the window open.
    Vst3::IPlugView* older = CreateView();
    Vst3::IPlugView* newer = CreateView();
    ASSERT_EQ(newer->attached(hosts_[1], "HWND"), Vst3::kResultOk);
    older->release();
    // The children are read after the older view's release, so a count of one also shows that the
    // release did not destroy the window.
    const std::vector<HWND> children = Children(hosts_[1]);
    ASSERT_EQ(children.size(), 1u);
    newer->removed();
    EXPECT_FALSE(IsWindow(children[0]));
    newer->release();
}
}

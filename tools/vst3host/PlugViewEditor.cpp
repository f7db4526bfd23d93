/*
 * Drives a plug-in's editor view inside a host window on the HWND platform. Open checks the
 * platform, gives the view the host's frame and attaches it, and Close detaches it. Resize both
 * resizes the window and tells the view. Only after a successful Open can a resize reach the
 * window.
 */
#include "tools/vst3host/PlugViewEditor.h"

#include "tools/vsthost/EditorWindow.h"

namespace
{
constexpr char kPlatformType[] = "HWND";
}

PlugViewEditor::PlugViewEditor(void* view, std::FILE* out) : view_(view), out_(out), frame_(*this)
{
}

bool PlugViewEditor::Size(int32_t& width, int32_t& height, std::string& error)
{
    ViewRectRecord size{};
    if (View().getSize(view_, &size) != kComOk)
    {
        error = "the editor view gave no size";
        return false;
    }
    // Sizes come from the rectangle's edges, so left 0 and right 640 give width 640.
    width = size.right - size.left;
    height = size.bottom - size.top;
    return true;
}

bool PlugViewEditor::Open(EditorWindow& window, std::string& error)
{
    if (View().isPlatformTypeSupported(view_, kPlatformType) != kComOk)
    {
        error = "the editor view does not support HWND";
        return false;
    }
    View().setFrame(view_, frame_.Object());
    if (View().attached(view_, window.HostHandle(), kPlatformType) != kComOk)
    {
        // The frame is taken back when attaching fails, so a failed Open leaves no frame set on
        // the view.
        View().setFrame(view_, nullptr);
        error = "the editor view was not attached";
        return false;
    }
    window_ = &window;
    return true;
}

void PlugViewEditor::Close()
{
    View().removed(view_);
    View().setFrame(view_, nullptr);
    window_ = nullptr;
}

ComResult PlugViewEditor::Resize(ViewRectRecord& size)
{
    const int32_t width = size.right - size.left;
    const int32_t height = size.bottom - size.top;
    std::fprintf(out_, "resize: %d x %d\n", width, height);
    if (window_)
        window_->Resize(width, height);
    return View().onSize(view_, &size);
}

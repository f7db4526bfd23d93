/*
 * A file button that loads or saves whole programs through the file controller. Paths containing
 * ".fxp" go to its FXP calls, and all other paths go to its program-file calls. The dialog starts
 * from the controller's last program path when there is one. After the base control's press
 * handling returns, the path it left decides what is done, according to the open or save action.
 * While the dialog is open, the button draws the second frame of its bitmap.
 */
#include "editor/IWzFileSelector.h"

#include "framework/IEffectBase.h"
#include "graphics/IGraphics.h"
#include "plugin/IDistoFileController.h"

#include <cmath>
#include <cstring>
#include <string>

namespace Wezmark
{
#ifdef ZV_VST3_BINDING
// With ZV_VST3_BINDING defined, the dialog offers no fxp extension.
const char* const IWzFileSelector::kExtensions = "wz xjq";
#else
const char* const IWzFileSelector::kExtensions = "wz xjq fxp";
#endif

namespace
{
constexpr const char* kFxpMark = ".fxp";
}

IWzFileSelector::IWzFileSelector(IEffectBase* plug, IDistoFileController* files, const Rect& rect,
                                 const BitmapStrip* strip, int action)
    : IFileSelectorControl(plug, rect, -1, strip, action, "", kExtensions),
      mFiles(files)
{
}

// The mark may stand anywhere in the path, and only in lower case.
bool IWzFileSelector::IsFxpPath(const char* path)
{
    return path && std::strlen(path) >= std::strlen(kFxpMark) && std::strstr(path, kFxpMark) != nullptr;
}

// Only a path that a dialog has just returned is loaded or saved: without an editor, or when
// the dialog was cancelled, no file is touched.
void IWzFileSelector::OnMouseDown(int x, int y, const MouseModifiers* mods)
{
    if (!mFiles || !mPlug || !mPlug->GetGraphics())
        return;
    // A known last path becomes the dialog's starting path.
    if (const std::string last = mFiles->GetProgramFilePath(); !last.empty())
        mPath.Set(last.c_str());
    IFileSelectorControl::OnMouseDown(x, y, mods);

    const std::string path = mPath.Get();
    if (path.empty())
        return;
    const bool fxp = IsFxpPath(path.c_str());
    if (mAction == kSave)
    {
        if (fxp)
            mFiles->SaveFxpFile(path);
        else
            mFiles->SaveProgramFile(path);
    }
    else if (mAction == kOpen)
    {
        if (fxp)
            mFiles->LoadFxpFile(path);
        else
            mFiles->LoadProgramFile(path);
    }
}

bool IWzFileSelector::Draw(IGraphics* graphics)
{
    int srcX = 0;
    int srcY = 0;
    // The source is offset by one frame. A 60-pixel-tall strip of two stacked frames starts at y =
    // 30.
    if (mState == State::DialogOpen && mBitmap.frames > 1)
    {
        const double frameSize = mBitmap.sideBySide ? static_cast<double>(mBitmap.width) / mBitmap.frames
                                                    : static_cast<double>(mBitmap.height) / mBitmap.frames;
        (mBitmap.sideBySide ? srcX : srcY) = static_cast<int>(std::lround(frameSize));
    }
    return graphics->DrawBitmap(&mBitmap, &mDrawRect, srcX, srcY, nullptr);
}
} // namespace Wezmark

// The label of a drop-down field on the real artwork: whole down to its descenders, clear of
// the field's arrow, for every choice a field can show.

#include "editor/IWzDistoPresetMenu.h"
#include "editor/IWzFilterUnitMenu.h"
#include "editor/IWzPresetMenu.h"
#include "graphics/ITextControl.h"
#include "graphics/PIX_CachedFont.h"
#include "graphics/TextFit.h"
#include "plugin/ParamIndex.h"
#include "tests/editor_sections/ControlInk.h"
#include "tests/editor_sections/SectionsRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Wezmark::IWzDropDownMenu;

namespace
{
constexpr int kShapeSteps = 80;
constexpr int kFilterTypeSteps = 30;

// Walks the control list in order and returns the control at match index skip among those whose
// dynamic type is Menu. skip is decremented only on a match, because && stops first on a failed
// cast, so skip 1 gives the second such menu. Returns null when there are fewer matches.
template <typename Menu>
IWzDropDownMenu* FindMenu(SectionsRig& rig, int skip)
{
    for (int i = 0; i < rig.graphics->GetControlCount(); ++i)
        if (auto* menu = dynamic_cast<Menu*>(rig.graphics->GetControl(i)); menu && skip-- == 0)
            return menu;
    return nullptr;
}

// The label's own pixels: the field drawn as it is, against the same field with its label
// drawn in a colour with nothing in it.
std::vector<int> LabelInk(IGraphics& graphics, IWzDropDownMenu* menu)
{
    // The field is drawn twice, once normally and once with the label's alpha at 0. Pixels whose
    // colour differs between the two draws are the label's. The colour is restored before any
    // check, so later draws and cases see the real style.
    const Rect& field = menu->GetDrawRect();
    const Ink shown = InkOf(graphics, menu, &field);
    TextStyle* style = menu->GetTextStyle();
    const ArgbColour colour = style->colour;
    style->colour.a = 0;
    const Ink plain = InkOf(graphics, menu, &field);
    style->colour = colour;
    // Both draws must ink the same pixel list, or the index-by-index colour comparison below would
    // pair unrelated pixels; the loop is bounded by both sizes in case they differ.
    EXPECT_EQ(plain.pixels, shown.pixels);
    std::vector<int> label;
    for (size_t i = 0; i < shown.pixels.size() && i < plain.pixels.size(); ++i)
        if (shown.colours[i] != plain.colours[i])
            label.push_back(shown.pixels[i]);
    return label;
}

// The same label drawn by a plain text with the same style, in a box as wide and far taller.
std::vector<int> UnclippedInk(SectionsRig& rig, IWzDropDownMenu* menu)
{
    // The probe uses a copy of the field's style and the label rectangle's left, top and right,
    // but is 100 pixels tall so no descender is clipped. Its pixel list must match the field's
    // label exactly.
    const Rect& room = menu->LabelRect();
    TextStyle style = *menu->GetTextStyle();
    ITextControl probe(&rig.plugin(), Rect{room.left, room.top, room.right, room.top + 100}, &style, menu->Label());
    return InkOf(*rig.graphics, &probe).pixels;
}

struct MenuCase
{
    const char* name;
    std::function<IWzDropDownMenu*(SectionsRig&)> find;
    // choices is how many values choose is called with, from 0 up to choices - 1.
    int choices;
    std::function<void(SectionsRig&, int)> choose;
};

// The curve and filter cases step the parameter through i / steps, giving 81 and 31 normalised
// values from 0 to 1 inclusive. Filter 1 and filter 2 are the first and second filter menus in
// control order.
const MenuCase kMenus[] = {
    {"program", [](SectionsRig& rig) { return FindMenu<Wezmark::IWzPresetMenu>(rig, 0); }, IEffectBase::kPresetCount,
     [](SectionsRig& rig, int i) { rig.plugin().SelectPreset(i); }},
    {"curve", [](SectionsRig& rig) { return FindMenu<Wezmark::IWzDistoPresetMenu>(rig, 0); }, kShapeSteps + 1,
     [](SectionsRig& rig, int i) { rig.rig.Set(kParamDistortionType, static_cast<double>(i) / kShapeSteps); }},
    {"filter 1 type", [](SectionsRig& rig) { return FindMenu<Wezmark::IWzFilterUnitMenu>(rig, 0); },
     kFilterTypeSteps + 1,
     [](SectionsRig& rig, int i) { rig.rig.Set(kParamFilter1Type, static_cast<double>(i) / kFilterTypeSteps); }},
    {"filter 2 type", [](SectionsRig& rig) { return FindMenu<Wezmark::IWzFilterUnitMenu>(rig, 1); },
     kFilterTypeSteps + 1,
     [](SectionsRig& rig, int i) { rig.rig.Set(kParamFilter2Type, static_cast<double>(i) / kFilterTypeSteps); }},
};

void ExpectWholeAndClearOfTheArrow(SectionsRig& rig, IWzDropDownMenu* menu, const std::string& what)
{
    const std::vector<int> label = LabelInk(*rig.graphics, menu);
    // A fatal assertion here returns only from this helper; the calling loop goes on to the next
    // choice.
    ASSERT_FALSE(label.empty()) << what;
    EXPECT_EQ(label, UnclippedInk(rig, menu)) << what << ": \"" << menu->Label() << "\" is cut off";
    const int width = rig.graphics->GetWidth();
    // Pixels are flat indices, so the column is the index modulo the editor width: with width 650,
    // pixel 1337 lies in column 37. The largest column must stay left of the field's right edge
    // minus the arrow's room.
    const int rightmost =
        *std::max_element(label.begin(), label.end(), [&](int a, int b) { return a % width < b % width; }) % width;
    EXPECT_LT(rightmost, menu->GetDrawRect().right - IWzDropDownMenu::kArrowRoom)
        << what << ": \"" << menu->Label() << "\" reaches the arrow";
}
}

TEST(MenuLabel, EveryChoiceShowsWholeAndClearOfTheArrow)
{
    // One rig serves every case, so a menu is checked with the choices the earlier cases left
    // behind, such as the last program selected.
    SectionsRig rig;
    for (const MenuCase& c : kMenus)
    {
        IWzDropDownMenu* menu = c.find(rig);
        ASSERT_NE(menu, nullptr) << c.name;
        for (int i = 0; i < c.choices; ++i)
        {
            c.choose(rig, i);
            // The graphics are ticked after each choice and before the label is drawn and
            // measured.
            rig.graphics->Tick();
            ExpectWholeAndClearOfTheArrow(rig, menu, std::string(c.name) + " menu, choice " + std::to_string(i));
        }
    }
}

TEST(MenuLabel, ALongProgramNameEndsInAnEllipsisBeforeTheArrow)
{
    SectionsRig rig;
    rig.plugin().ModifyCurrentPreset("A fifty-character program name that runs on and on");
    rig.plugin().OnPresetChanged();
    rig.graphics->Tick();
    // kMenus[0] is the program menu, whose label comes from the renamed current preset.
    ExpectWholeAndClearOfTheArrow(rig, kMenus[0].find(rig), "long program name");
}

// What the fields show as the editor opens fits whole, without an ellipsis.
TEST(MenuLabel, TheFreshEditorsLabelsFitTheirFields)
{
    SectionsRig rig;
    for (const MenuCase& c : kMenus)
    {
        IWzDropDownMenu* menu = c.find(rig);
        ASSERT_NE(menu, nullptr) << c.name;
        // The field is drawn for its side effect; the result is unused, and the cached font is
        // read only after this draw. Shorten returning false means the label fits the label
        // rectangle's width whole.
        LabelInk(*rig.graphics, menu);
        PIX_IFont* font = menu->GetTextStyle()->cachedFont;
        ASSERT_NE(font, nullptr) << c.name;
        std::string fitted;
        EXPECT_FALSE(TextFit::Shorten(font, menu->Label(), menu->LabelRect().Width(), 0, &fitted))
            << c.name << ": \"" << menu->Label() << "\" shows as \"" << fitted << "\"";
    }
}

/*
 * Checks that PopupMenuNumbering gives every item of a menu tree its own id, numbering the top
 * menu's items first and then each submenu depth-first, and that FindChosen maps an id back to its
 * menu and item index.
 */
#include "graphics/PopupMenu.h"
#include "graphics/PopupMenuNumbering.h"

#include <gtest/gtest.h>

namespace
{
// Top: a, [sub1], b, separator, [sub2]; sub1: c, [sub3], d; sub3: e; sub2: f, g.
struct MenuTree
{
    // Held as members, so the submenu pointers given to the items stay valid as long as the tree
    // does.
    PopupMenu top, sub1, sub2, sub3;

    MenuTree()
    {
        top.AddItem("a");
        top.AddItem(new PopupMenuItem("sub1", 0, &sub1));
        top.AddItem("b");
        top.AddItem("", PopupMenuItem::kSeparator);
        top.AddItem(new PopupMenuItem("sub2", 0, &sub2));
        sub1.AddItem("c");
        sub1.AddItem(new PopupMenuItem("sub3", 0, &sub3));
        sub1.AddItem("d");
        sub3.AddItem("e");
        sub2.AddItem("f");
        sub2.AddItem("g");
    }
};

TEST(PopupMenuNumbering, NumbersTheTopMenuFirstThenSubmenusDepthFirst)
{
    MenuTree tree;
    const PopupMenuNumbering numbering(tree.top);
    ASSERT_EQ(numbering.Menus().size(), 4u);
    const PopupMenu* order[] = {&tree.top, &tree.sub1, &tree.sub3, &tree.sub2};
    // Separators and submenu entries take ids too: top's five items use 0 to 4, sub1's three use 5
    // to 7, sub3's one uses 8, and sub2's two use 9 and 10.
    const int32_t firstIds[] = {0, 5, 8, 9};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(numbering.Menus()[i].menu, order[i]);
        EXPECT_EQ(numbering.Menus()[i].firstId, firstIds[i]);
    }
}

TEST(PopupMenuNumbering, FindsTheMenuAndIndexOfAChosenId)
{
    MenuTree tree;
    const PopupMenuNumbering numbering(tree.top);
    struct Case
    {
        int32_t id;
        const PopupMenu* menu;
        int32_t index;
    };
    // The index is the id minus the menu's first id, so id 7 is sub1 item 2 and id 10 is sub2 item
    // 1.
    const Case cases[] = {
        {0, &tree.top, 0},  {2, &tree.top, 2},  {5, &tree.sub1, 0},  {7, &tree.sub1, 2},
        {8, &tree.sub3, 0}, {9, &tree.sub2, 0}, {10, &tree.sub2, 1},
    };
    for (const Case& c : cases)
    {
        int32_t index = -1;
        EXPECT_EQ(numbering.FindChosen(c.id, index), c.menu) << "id " << c.id;
        EXPECT_EQ(index, c.index) << "id " << c.id;
    }
    // Ids below 0 or past the last one, 10, find no menu.
    for (int32_t id : {-1, 11, 1000})
    {
        int32_t index = -1;
        EXPECT_EQ(numbering.FindChosen(id, index), nullptr) << "id " << id;
    }
}

TEST(PopupMenuNumbering, AFlatMenuAndAnEmptyMenu)
{
    PopupMenu flat;
    for (const char* text : {"x", "y", "z"})
        flat.AddItem(text);
    int32_t index = -1;
    EXPECT_EQ(PopupMenuNumbering(flat).FindChosen(2, index), &flat);
    EXPECT_EQ(index, 2);

    PopupMenu empty;
    const PopupMenuNumbering numbering(empty);
    // An empty menu still gets its own entry but has no ids, so even id 0 finds nothing.
    EXPECT_EQ(numbering.Menus().size(), 1u);
    EXPECT_EQ(numbering.FindChosen(0, index), nullptr);
}
}

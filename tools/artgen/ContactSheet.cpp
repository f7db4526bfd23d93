/*
 * Builds one overview image of every manifest entry. Each entry is rendered as a vertical strip of
 * frames, and some or all of those frames are laid out in a grid under a label made of the entry's
 * id and file name. The cells are packed left to right onto shelves across a sheet of fixed width.
 * All cell sizes and places are worked out first, so the sheet height is known before the canvas
 * is made. After that come the background, the labels, the checkerboards and the cropped frames.
 */
#include "tools/artgen/ContactSheet.h"

#include <algorithm>
#include <vector>

#include "tools/artgen/ArtGenerator.h"

namespace artgen {

namespace {
constexpr int kSheetWidth = 1500;
constexpr int kMargin = 12;
constexpr int kFrameGap = 4;
constexpr int kLabelHeight = 16;
// Animations with more frames than this show every eighth frame instead of all of them.
constexpr int kMostFramesShown = 16;

// Layout of one entry: the grid of its shown frames and the pixel size of the label and grid
// together.
struct Cell {
    const ImageEntry* entry;
    std::string label;
    Canvas image;
    std::vector<int> frames;
    int columns, rows, width, height;
};

// For 40 frames the step is 8, giving 0, 8, 16, 24, 32 and then the last frame, 39; 16 or fewer
// frames are all shown.
std::vector<int> ShownFrames(int frames) {
    std::vector<int> shown;
    const int step = frames > kMostFramesShown ? 8 : 1;
    for (int i = 0; i < frames; i += step) shown.push_back(i);
    if (shown.back() != frames - 1) shown.push_back(frames - 1);
    return shown;
}

// A two-tone checkerboard of 6-pixel squares behind each frame, so transparent parts stay visible.
void Checker(Canvas& sheet, int x, int y, int width, int height) {
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            sheet.BlendPixel(x + column, y + row, ((column / 6 + row / 6) % 2) ? Hex(0x2A2E34) : Hex(0x24272C), 1.0);
}
}  // namespace

Canvas RenderContactSheet(const Manifest& manifest, const Fonts& fonts) {
    std::vector<Cell> cells;
    for (const ImageEntry& e : manifest.Entries()) {
        // When there is no slash, rfind returns npos and npos + 1 wraps to 0, so the whole path is
        // used.
        const std::string label = std::to_string(e.id) + "  " + e.path.substr(e.path.rfind('/') + 1);
        Cell cell{&e, label, RenderImage(e, fonts), ShownFrames(e.frames), 0, 0, 0, 0};
        // Frames per row across the sheet's inner width, at least one; a frameWidth of 60 gives
        // (1500 - 24) / 64 = 23.
        const int perRow = std::max(1, (kSheetWidth - 2 * kMargin) / (e.frameWidth + kFrameGap));
        cell.columns = std::min<int>(perRow, int(cell.frames.size()));
        cell.rows = (int(cell.frames.size()) + cell.columns - 1) / cell.columns;
        const int labelWidth = int(fonts.text.Measure(label, 10.0)) + 8;
        // A cell is as wide as its grid or its label, whichever is wider.
        cell.width = std::max(labelWidth, cell.columns * (e.frameWidth + kFrameGap));
        cell.height = kLabelHeight + cell.rows * (e.frameHeight + kFrameGap);
        cells.push_back(std::move(cell));
    }
    // Shelf packing in manifest order.
    struct Placed {
        int x, y;
    };
    std::vector<Placed> places;
    int x = kMargin, y = kMargin, shelf = 0;
    for (const Cell& cell : cells) {
        // A cell starts a new shelf when it would pass the right margin, unless it is already
        // first on its shelf, so a cell wider than the sheet is still placed alone; shelf tracks
        // the tallest cell on the current shelf.
        if (x + cell.width > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += shelf + kMargin;
            shelf = 0;
        }
        places.push_back({x, y});
        // Cells sit two margins apart across a shelf but one margin apart between shelves.
        x += cell.width + kMargin * 2;
        shelf = std::max(shelf, cell.height);
    }
    // The height covers the last shelf plus the bottom margin.
    Canvas sheet(kSheetWidth, y + shelf + kMargin);
    // An opaque background, so the sheet has no transparent pixels outside the frames.
    for (int row = 0; row < sheet.Height(); ++row)
        for (int column = 0; column < sheet.Width(); ++column) sheet.BlendPixel(column, row, Hex(0x0C0D10), 1.0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const ImageEntry& e = *cell.entry;
        fonts.text.Draw(sheet, cell.label, 10.0, places[i].x, places[i].y + 11, Hex(0xC8CED8), Align::Left);
        for (std::size_t k = 0; k < cell.frames.size(); ++k) {
            const int fx = places[i].x + int(k % cell.columns) * (e.frameWidth + kFrameGap);
            const int fy = places[i].y + kLabelHeight + int(k / cell.columns) * (e.frameHeight + kFrameGap);
            Checker(sheet, fx, fy, e.frameWidth, e.frameHeight);
            // Grid slot k shows strip frame frames[k], cropped from the strip at row frames[k]
            // times frameHeight.
            sheet.Draw(cell.image.Crop(0, cell.frames[k] * e.frameHeight, e.frameWidth, e.frameHeight), fx, fy);
        }
    }
    return sheet;
}

}  // namespace artgen

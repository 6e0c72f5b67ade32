#pragma once
// Where many buttons go at once, and where one new button goes: pure
// arithmetic over rectangles, shared by the dialog that makes a button per
// file, the text button and the commands on a selection.

#include <optional>
#include <string>
#include <vector>

#include "ui/types.h"

namespace orvella::editor {

// A button's caption made of a file's path: the file name without its
// extension, underscores and dots as spaces, runs of blanks as one, no
// blanks at the ends. "C:\Фильмы\День_1.Пляж.avi" gives "День 1 Пляж".
std::string CaptionFromFileName(const std::string& path);

// The part of the background the buttons are laid out in.
enum class LayoutArea { Whole, Top, Middle, Bottom };
// How the grid, and each button in its cell, lines up across.
enum class LayoutAlign { Left, Center, Right };

struct ButtonSize {
  int width = 0;
  int height = 0;
};

struct GridRequest {
  std::vector<ButtonSize> buttons;  // in reading order
  int columns = 0;                  // 0: as few as let the rows fit the area
  LayoutArea area = LayoutArea::Whole;
  int spacing = 10;  // between cells, and from the area's edges
  LayoutAlign align = LayoutAlign::Center;
  int backgroundWidth = 0;
  int backgroundHeight = 0;
};

struct GridLayout {
  // The buttons' top left corners, in the request's order: row by row,
  // left to right; every one inside the area, no two overlapping.
  std::vector<ui::Point> places;
  int columns = 0;
  // False when the buttons do not fit the area at any column count (or at
  // the one asked for); places is empty then.
  bool fits = false;
};

// The area's rectangle on a background of the given size: the whole of it,
// or its top, middle or bottom third.
ui::Rect AreaRect(LayoutArea area, int backgroundWidth, int backgroundHeight);

// The buttons in a grid of equal cells (as wide as the widest button, as
// high as the highest), spaced by spacing, centred down the area and lined
// up across it by align.
GridLayout LayOutGrid(const GridRequest& request);

// What to change when the buttons do not fit, naming only what can still
// change: the still's size when the buttons show stills; the font always; the buttons' margins (padding) and the spacing
// while they are above 0; another number of columns when one was chosen
// (the automatic one has tried them); the whole background when a part of
// it was chosen. "Уменьшите шрифт, поля или промежуток, выберите другое
// число столбцов или весь фон."
std::string GridAdvice(const GridRequest& request, int padding, bool stills = false);

// Where a new button of the given size goes: down the last button's column
// (same left), gap pixels under it or under the button that holds that
// place; when the column is full, the first free place in reading order
// (top to bottom, then left to right), gap pixels beside or under the other
// buttons, else the background's corner. Never over another button and
// never off the background: nothing when no such place is found.
std::optional<ui::Point> FirstFreePlace(ButtonSize size, const std::vector<ui::Rect>& others,
                                        std::optional<ui::Rect> last, int backgroundWidth, int backgroundHeight,
                                        int gap = 10);

// CenterX: the centres on one vertical line (x changes); CenterY: on one
// horizontal line (y changes). SpaceX, SpaceY: even gaps across or down.
enum class AlignKind { Left, Right, Top, Bottom, CenterX, CenterY, SpaceX, SpaceY };

// New places for the selected buttons, in their order: lined up on the
// selection's left, right, top or bottom edge, or on the middle of its
// bounding box; or, ordered by their left (top) edges, spaced between the
// first and the last, which stay put, so that the gaps between neighbours
// are equal to within a pixel. Fewer than three buttons space as they are.
std::vector<ui::Point> AlignButtons(const std::vector<ui::Rect>& selection, AlignKind kind);

}  // namespace orvella::editor

#pragma once
// A camera photo as the background: the window would be far larger than the
// screen, so the editor offers a smaller copy of it. Pure arithmetic and
// naming; the editor asks, scales, writes and places the window.

#include <functional>
#include <optional>
#include <string>

#include "common/project_file.h"
#include "ui/types.h"

namespace orvella::editor {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The copy's boxes, largest first: the first that fits the work area is used.
inline constexpr PictureSize kFittedBoxes[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {800, 600}};
// Larger backgrounds do not fit the smaller screens a disc meets.
inline constexpr PictureSize kLargestCommonScreen = {1024, 768};
inline constexpr int kFittedCopyQuality = 90;

// For a picture larger than the work area on either side: its size scaled
// down, proportions kept, into the largest box that fits the work area (the
// work area itself when none does). nullopt when the picture fits.
std::optional<PictureSize> FittedBackgroundSize(PictureSize picture, const ui::Rect& workArea);

// The copy's path beside the picture: "C:\Фото\фото.jpg" with 1024 x 683
// gives "C:\Фото\фото 1024x683.jpg", then "фото 1024x683 (2).jpg" and so on
// while taken(path) says the name is in use.
std::string FittedCopyName(const std::string& picture, PictureSize size,
                           const std::function<bool(const std::string&)>& taken);

// Whether anything but the first page's background uses the picture: a
// button of any page (its pictures, its file, its program) or another
// page's background. When nothing does, the fitted copy replaces it in the
// bank, so the disc does not carry a photo nobody sees.
bool UsedBesidesTheBackground(const ProjectData& project, const std::string& picture);

// The size the design area is shown at: the background's own when the
// window around it (frame: the window's size less the design area's) fits
// the work area; else the largest that fits, proportions kept (the
// background's pixels stay the design's, shown smaller).
PictureSize ShownDesignSize(PictureSize background, PictureSize frame, const ui::Rect& workArea);

// The room the design area has in the work area: the work area less the
// window around the design area. The fitted copy is sized for it.
ui::Rect DesignRoom(PictureSize frame, const ui::Rect& workArea);

// The window's top-left corner: centred on the screen, moved inside the
// work area where it fits there; along a side where the window is larger
// than the work area, at the work area's edge, so the title bar, menu and
// tabs stay on the screen.
ui::Point WindowPlace(const ui::Metrics& metrics, int width, int height);

}  // namespace orvella::editor

/*
 * Works out whether a picture is too large for the work area, what size and file name its smaller
 * copy gets, how large the design can be shown and where the window goes. FittedBackgroundSize
 * gives the size that FittedCopyName then puts into the name, and ShownDesignSize scales the
 * background into the room DesignRoom leaves. No state is kept and no file is written: sizes,
 * screen metrics and the test for a taken name come from the caller.
 */
#include "editor/logic/fitted_background.h"

#include <algorithm>

#include "common/error.h"
#include "imaging/picture.h"
#include "platform/files.h"

namespace orvella::editor {

std::optional<PictureSize> FittedBackgroundSize(PictureSize picture, const ui::Rect& workArea) {
  if (picture.width <= workArea.width && picture.height <= workArea.height) return std::nullopt;
  // A screen smaller than every box gets a copy of its own size.
  PictureSize box{workArea.width, workArea.height};
  // The order of kFittedBoxes decides the result: for a work area of 1366 x 728 the first box
  // fails and 1280 x 720 is taken, though 800 x 600 would fit too.
  for (const PictureSize& b : kFittedBoxes) {
    if (b.width <= workArea.width && b.height <= workArea.height) {
      box = b;
      break;
    }
  }
  PictureSize out;
  imaging::ScaledDownSize(picture.width, picture.height, box.width, box.height, out.width, out.height);
  return out;
}

std::string FittedCopyName(const std::string& picture, PictureSize size,
                           const std::function<bool(const std::string&)>& taken) {
  const std::string folder = platform::ExtractFilePath(picture);
  std::string stem = platform::ExtractFileName(picture);
  // Only the last extension goes: "a.b.png" keeps "a.b". A dot at the very start belongs to the
  // name, so ".jpg" stays whole and the stem is not left empty.
  if (std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  const std::string base = folder + stem + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
  std::string name = base + ".jpg";
  // With an empty taken the first name is used unchecked. The plain name counts as copy one, so
  // numbers start at 2; when "(999)" is in use too, the next turn throws.
  for (int n = 2; taken && taken(name); ++n) {
    // A folder full of earlier copies is no reason to loop on.
    if (n > 999) throw Error("Рядом с картинкой " + picture + " слишком много её копий. Удалите лишние.");
    name = base + " (" + std::to_string(n) + ").jpg";
  }
  return name;
}

// Both sides are at least 1, even where the frame alone fills the work area, so the scaling gets
// no zero or negative box.
ui::Rect DesignRoom(PictureSize frame, const ui::Rect& workArea) {
  return {workArea.left, workArea.top, std::max(1, workArea.width - frame.width),
          std::max(1, workArea.height - frame.height)};
}

PictureSize ShownDesignSize(PictureSize background, PictureSize frame, const ui::Rect& workArea) {
  const ui::Rect room = DesignRoom(frame, workArea);
  PictureSize shown;
  imaging::ScaledDownSize(background.width, background.height, room.width, room.height, shown.width, shown.height);
  return shown;
}

ui::Point WindowPlace(const ui::Metrics& metrics, int width, int height) {
  const ui::Rect work = metrics.WorkArea();
  ui::Point p{(metrics.screenWidth - width) / 2, (metrics.screenHeight - height) / 2};
  // A window that fits stays inside the work area: never under a taskbar.
  p.x = width > work.width ? work.left : std::clamp(p.x, work.left, work.Right() - width);
  // The size test must come before std::clamp, which needs its lower bound not above its upper
  // one: a window 800 high in a work area of 700 starting at 0 would give an upper bound of -100.
  p.y = height > work.height ? work.top : std::clamp(p.y, work.top, work.Bottom() - height);
  return p;
}

bool UsedBesidesTheBackground(const ProjectData& project, const std::string& picture) {
  auto same = [&picture](const std::string& file) { return platform::SamePath(file, picture); };
  // The program's path counts only while execWith is set; one left over in the field while it is
  // off is not a use.
  auto usedBy = [&same](const std::vector<ProjectButton>& buttons) {
    return std::ranges::any_of(buttons, [&same](const ProjectButton& b) {
      return same(b.activePicture) || same(b.inactivePicture) || same(b.execFile) ||
             (b.execWith && same(b.execWithFile));
    });
  };
  if (usedBy(project.buttons)) return true;
  return std::ranges::any_of(project.pages, [&](const ProjectPage& page) {
    return same(page.background) || usedBy(page.buttons);
  });
}

}  // namespace orvella::editor

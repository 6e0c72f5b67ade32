#pragma once
// The one window under a group of picture controls (the player's menu, the
// editor's design tab, a preview frame). It keeps them in stacking order,
// composes them into one 32-bit buffer, hit-tests them by rectangle and routes
// the pointer to them, capturing it for the picture on which the left button
// went down until the button is released. Its native peer only blits the
// buffer and forwards pointer input.
//
// Shown at a scale. A surface composes in its own design pixels and may be
// shown larger or smaller than that, stretched with the pictures' smooth
// filter (imaging::Resampler):
//   - Give it a scale with SetScale(s): its design size follows its bounds,
//     bounds / s rounded (an editor's design area at the display's scale);
//     or pin the design size with SetDesignSize(w, h): it is stretched over
//     whatever the bounds are (a menu fitted into a window whose size was
//     rounded to whole pixels). SetScale(1) or SetDesignSize(nothing) is 1:1.
//     The native peer shows a surface at its window's display scale with
//     SetDisplayDesignSize; what the owner set goes above that.
//   - Bounds() (the control's place in its container) stay in the
//     container's pixels, the window's. Everything else speaks design
//     pixels: the images' places and sizes, ClientRect(), Invalidate,
//     Dirty, Compose and Buffer, ImageAt, CursorAt and the Pointer* calls.
//   - The peer shows ComposeShown()'s ShownBuffer(), Width() x Height(),
//     and maps what it hears back with ToDesign(point) before calling
//     Pointer*, ImageAt or CursorAt; Invalidate reaches it in design pixels,
//     and ToShown(rect) gives the window pixels to repaint. At 1:1 all of
//     these are the identity and ShownBuffer() is Buffer().

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/image.h"

namespace orvella::ui {

struct SurfaceOptions {
  std::optional<Color> background;  // nothing: the system's button face
};

class Surface : public WinControl {
 public:
  using Options = SurfaceOptions;

  explicit Surface(std::string name, const Options& options = {});
  ~Surface() override;

  // Puts the image on this surface, in front of every other one. An image
  // lives on one surface at a time.
  void Insert(Image& image);
  // The same for an image this surface keeps until it goes.
  Image& Add(std::unique_ptr<Image> image);
  void Remove(Image& image);
  void BringToFront(Image& image);
  void SendToBack(Image& image);
  // Back to front.
  const std::vector<Image*>& Images() const { return images_; }

  // The front-most visible image whose rectangle holds the point; its
  // transparent parts count.
  Image* ImageAt(Point p) const;
  Image* Captured() const { return captured_; }
  ui::Cursor CursorAt(Point p) const;

  // Pointer input in surface coordinates, as the peer reports it. Events go
  // to the image under the pointer, or to the captured one.
  void PointerMove(ShiftState shift, Point p);
  void PointerDown(MouseButton button, ShiftState shift, Point p);
  void PointerUp(MouseButton button, ShiftState shift, Point p);
  // The system took the pointer away while a button was down (another
  // window captured it): the pressed picture gets no click, no event.
  void CancelPointer() {
    captured_ = nullptr;
    clickArmed_ = false;
  }
  // A right click at p, or the menu key with the pointer at p (nothing when
  // the pointer is elsewhere): the picture there, else the surface itself,
  // raises its context popup.
  void ContextMenu(std::optional<Point> p, bool fromKeyboard);

  // Display scale (see the top of this file).
  void SetScale(double scale);
  void SetDesignSize(std::optional<std::pair<int, int>> size);
  // The design size the peer shows at the display's scale (its layout
  // place); a scale or design size its owner set takes precedence.
  void SetDisplayDesignSize(std::optional<std::pair<int, int>> size);
  int DesignWidth() const;
  int DesignHeight() const;
  // Whether the design size differs from the bounds.
  bool Scaled() const { return DesignWidth() != Width() || DesignHeight() != Height(); }
  // Design size within the surface: {0, 0, DesignWidth(), DesignHeight()}.
  Rect ClientRect() const { return {0, 0, DesignWidth(), DesignHeight()}; }
  // A window pixel to the design pixel shown there; points outside the
  // window (a captured drag) map by the same rule.
  Point ToDesign(Point shown) const;
  // A design pixel's top-left corner in the window.
  Point ToShown(Point design) const;
  // The window pixels whose colour depends on the design area.
  Rect ToShown(const Rect& design) const;
  // Compose, then the shown buffer brought up to date; returns the window
  // areas that changed.
  std::vector<Rect> ComposeShown();
  const std::vector<std::uint32_t>& ShownBuffer() const { return shownActive_ ? shown_ : buffer_; }
  int ShownWidth() const { return shownActive_ ? shownWidth_ : bufferWidth_; }
  int ShownHeight() const { return shownActive_ ? shownHeight_ : bufferHeight_; }

  // The colour under all images.
  Color Background() const { return background_; }
  void SetBackground(Color color);

  // Areas waiting to be composed.
  const std::vector<Rect>& Dirty() const { return dirty_; }
  void Invalidate(const Rect& area);
  // Composes the dirty areas into the buffer and returns them. When no
  // buffer of the control's size can be had, the last one stays in use (the
  // window shows the background beyond it) and the next call tries again.
  std::vector<Rect> Compose();
  // Why Compose could not have a buffer of the control's size: once for
  // each size that failed, nothing otherwise.
  std::optional<std::string> TakeBufferFailure();
  // The most bytes a buffer may take; the allocator's own limit unless set
  // (tests lower it to stand for a failed allocation).
  void SetBufferLimit(std::uint64_t bytes) { bufferLimit_ = bytes; }
  // The composed pixels, BufferWidth() x BufferHeight(), BGRA, top row
  // first; the size of the control when it was last composed (the last
  // size whose buffer could be had).
  const std::vector<std::uint32_t>& Buffer() const { return buffer_; }
  int BufferWidth() const { return bufferWidth_; }
  int BufferHeight() const { return bufferHeight_; }

  // Drawn over the images into each composed area (buffer, its width, the
  // area): marks that belong to this window only, never to the pictures.
  std::function<void(std::uint32_t* buffer, int width, const Rect& area)> onDrawOverlay;

  // Fits client-aligned pictures to the surface again.
  void Realign();
  // Called by an image that moved or changed size.
  void ImageMoved(Image& image, const Rect& oldBounds);

 protected:
  void BoundsChanged(const Rect& oldBounds) override;

 private:
  void Detach(Image& image);
  // A buffer of the size filled with the background; false when it cannot be had.
  bool Allocate(std::vector<std::uint32_t>& buffer, int width, int height) const;
  // Tells the failure of a buffer of this size, unless it was told last.
  void BufferFailed(std::optional<std::pair<int, int>>& failedSize, int width, int height);
  void FitAligned(Image& image);
  void DesignSizeChanged();

  std::vector<Image*> images_;
  Image* captured_ = nullptr;
  std::uint64_t capturedSerial_ = 0;
  bool clickArmed_ = false;
  Color background_{240, 240, 240};
  std::vector<Rect> dirty_;
  std::vector<std::uint32_t> buffer_;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
  std::uint64_t bufferLimit_ = std::numeric_limits<std::uint64_t>::max();
  // The sizes whose buffers could not be had, one for each buffer: the
  // design's and the shown one each tell their own failure once.
  std::optional<std::pair<int, int>> failedDesignSize_;
  std::optional<std::pair<int, int>> failedShownSize_;
  std::optional<std::string> bufferFailure_;
  std::vector<std::unique_ptr<Image>> owned_;
  // Display scale: the owner's (one of the two), else the peer's, else 1:1.
  std::optional<double> scale_;
  std::optional<std::pair<int, int>> designSize_;
  std::optional<std::pair<int, int>> displayDesignSize_;
  // The shown buffer, when the design is stretched.
  bool shownActive_ = false;
  std::vector<std::uint32_t> shown_;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  std::unique_ptr<imaging::Resampler> resampler_;
};

}  // namespace orvella::ui

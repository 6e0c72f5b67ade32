/*
 * Keeps a list of images, gathers the areas that need repainting, and draws those areas into a
 * pixel buffer that can be stretched to the window's size. Changes to images, background or size
 * reach Invalidate, which collects dirty areas; Compose later takes them, and ComposeShown
 * resamples the result when design and window sizes differ. A left press stores the image under
 * the pointer and its serial, which the moves and the release that follow rely on. The order of
 * images_ serves both drawing, from its start, and hit-testing, from its end.
 */
#include "ui/surface.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <utility>

namespace orvella::ui {

namespace {
// More separate areas than this are merged into one: composing a little
// too much is cheaper than tracking many small pieces.
constexpr std::size_t kMaxDirtyAreas = 8;

// Rounds toward minus infinity, where plain division rounds toward zero: -7 / 2 gives -3 with a
// remainder, the signs differ, so 1 is taken off and the result is -4. CeilDiv(7, 2) negates that
// to 4.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Clamps while still in 64 bits, so the narrowing cast cannot change the value. low must not
// exceed high.
int Clamped(std::int64_t v, int low, int high) { return static_cast<int>(std::clamp<std::int64_t>(v, low, high)); }
}  // namespace

Surface::Surface(std::string name, const Options& options) : WinControl(std::move(name)) {
  if (options.background) background_ = *options.background;
}

// Images placed with Insert belong to someone else and may outlive the surface, so their pointers
// back to it are cleared.
Surface::~Surface() {
  owned_.clear();
  for (Image* image : images_) {
    image->surface_ = nullptr;
    image->parent_ = nullptr;
  }
}

// The reference is taken before the move empties the pointer, and stays good when owned_ grows
// because only the pointers move. A later Remove takes the image off the list but leaves it in
// owned_, so it still lives as long as the surface.
Image& Surface::Add(std::unique_ptr<Image> image) {
  Image& ref = *image;
  owned_.push_back(std::move(image));
  Insert(ref);
  return ref;
}

void Surface::Insert(Image& image) {
  // Leaving the old surface first also covers an image already on this one: it is taken out and
  // appended again, so images_ never gets it twice from here.
  if (image.surface_) image.surface_->Remove(image);
  image.surface_ = this;
  image.parent_ = this;
  images_.push_back(&image);
  FitAligned(image);
  if (!image.Hint().empty()) {
    if (ControlPeer* peer = Peer()) peer->HintChanged();
  }
  if (image.Visible()) Invalidate(image.Bounds());
}

void Surface::Remove(Image& image) {
  if (image.surface_ != this) return;
  Detach(image);
  if (image.Visible()) Invalidate(image.Bounds());
}

// Dropping the capture here keeps captured_ from pointing at an image that is no longer in the
// list.
void Surface::Detach(Image& image) {
  images_.erase(std::remove(images_.begin(), images_.end(), &image), images_.end());
  if (captured_ == &image) captured_ = nullptr;
  image.surface_ = nullptr;
  image.parent_ = nullptr;
}

void Surface::BringToFront(Image& image) {
  auto it = std::find(images_.begin(), images_.end(), &image);
  // An image that is not here, or is already in front, needs neither a reorder nor a repaint.
  if (it == images_.end() || it + 1 == images_.end()) return;
  images_.erase(it);
  images_.push_back(&image);
  if (image.Visible()) Invalidate(image.Bounds());
}

void Surface::SendToBack(Image& image) {
  auto it = std::find(images_.begin(), images_.end(), &image);
  if (it == images_.end() || it == images_.begin()) return;
  images_.erase(it);
  images_.insert(images_.begin(), &image);
  if (image.Visible()) Invalidate(image.Bounds());
}

Image* Surface::ImageAt(Point p) const {
  // The last image is drawn last and so lies on top; searching from the end finds it first.
  for (auto it = images_.rbegin(); it != images_.rend(); ++it) {
    if ((*it)->Visible() && (*it)->Bounds().Contains(p)) return *it;
  }
  return nullptr;
}

Cursor Surface::CursorAt(Point p) const {
  const Image* image = captured_ ? captured_ : ImageAt(p);
  return image ? image->Cursor() : Cursor();
}

void Surface::PointerMove(ShiftState shift, Point p) {
  Image* target = captured_ ? captured_ : ImageAt(p);
  if (target) {
    // Images get coordinates relative to their own corner. During a captured drag these can be
    // negative or beyond the image's size.
    target->MouseMove(shift, p.x - target->Left(), p.y - target->Top());
  } else {
    MouseMove(shift, p.x, p.y);
  }
}

void Surface::PointerDown(MouseButton button, ShiftState shift, Point p) {
  // A press goes to the image under the pointer even while another one is captured. Only the left
  // button changes the capture, and a left press on bare surface clears it.
  Image* target = ImageAt(p);
  if (button == MouseButton::Left) {
    captured_ = target;
    capturedSerial_ = target ? target->Serial() : 0;
    // The second press of a double click raises no second click.
    clickArmed_ = target && !(shift & ssDouble);
  }
  if (target) {
    target->MouseDown(button, shift, p.x - target->Left(), p.y - target->Top());
  } else {
    MouseDown(button, shift, p.x, p.y);
  }
}

void Surface::PointerUp(MouseButton button, ShiftState shift, Point p) {
  Image* target = captured_ ? captured_ : ImageAt(p);
  // The serial is read before any handler runs, since afterwards target may point to a destroyed
  // image.
  std::uint64_t serial = captured_ ? capturedSerial_ : target ? target->Serial() : 0;
  bool click = false;
  if (button == MouseButton::Left) {
    // A click needs the release inside the pressed image. Right and bottom edges are exclusive: an
    // image at left 10, 20 wide, takes x from 10 to 29.
    click = clickArmed_ && target && target->Bounds().Contains(p);
    captured_ = nullptr;
    clickArmed_ = false;
  }
  if (!target) {
    MouseUp(button, shift, p.x, p.y);
    return;
  }
  // Worked out before Click, whose handler may move or destroy the image.
  int x = p.x - target->Left(), y = p.y - target->Top();
  if (click) target->Click();
  // The click handler may have released the image, and another may have
  // taken its address: only the same live one hears the button go up.
  if (std::any_of(images_.begin(), images_.end(), [&](Image* i) { return i->Serial() == serial; })) {
    target->MouseUp(button, shift, x, y);
  }
}

void Surface::ContextMenu(std::optional<Point> p, bool fromKeyboard) {
  Image* target = p ? ImageAt(*p) : nullptr;
  // {-1, -1} stands for "no pointer position", used for the menu key even when p has picked the
  // target image.
  Point at = fromKeyboard || !p ? Point{-1, -1} : *p;
  if (target) {
    if (!fromKeyboard) at = {at.x - target->Left(), at.y - target->Top()};
    target->ContextPopup(at);
  } else {
    ContextPopup(at);
  }
}

void Surface::SetBackground(Color color) {
  if (color == background_) return;
  background_ = color;
  Invalidate(ClientRect());
}

void Surface::Invalidate(const Rect& area) {
  // Clipping to the client rectangle means an area wholly outside it leaves no dirty entry and
  // does not reach the peer.
  Rect r = area.Intersect(ClientRect());
  if (r.Empty()) return;
  // Fold in every area this one touches, then keep the list short.
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    if (!it->Intersect(r).Empty() || it->Union(r) == r || r.Union(*it) == *it) {
      // Areas {0, 0, 10, 10} and {5, 5, 10, 10} overlap and become one {0, 0, 15, 15}.
      r = r.Union(*it);
      it = dirty_.erase(it);
    } else {
      ++it;
    }
  }
  dirty_.push_back(r);
  if (dirty_.size() > kMaxDirtyAreas) {
    Rect all;
    for (const Rect& d : dirty_) all = all.Union(d);
    dirty_.assign(1, all);
  }
  // The peer hears only r, even when the list was just merged: the other areas were reported when
  // they were added.
  if (ControlPeer* peer = Peer()) peer->Invalidate(r);
}

void Surface::SetScale(double scale) {
  std::optional<double> wanted;
  // Zero, negative, infinite and NaN scales count as no scale, just as 1 does, so DesignWidth and
  // DesignHeight never divide by them.
  if (std::isfinite(scale) && scale > 0 && scale != 1) wanted = scale;
  if (wanted == scale_ && !designSize_) return;
  scale_ = wanted;
  // A scale and a pinned design size exclude each other; setting either one drops the other, here
  // and in SetDesignSize.
  designSize_.reset();
  DesignSizeChanged();
}

void Surface::SetDesignSize(std::optional<std::pair<int, int>> size) {
  if (size) size = std::pair(std::max(0, size->first), std::max(0, size->second));
  if (size == designSize_ && !scale_) return;
  designSize_ = size;
  scale_.reset();
  DesignSizeChanged();
}

void Surface::SetDisplayDesignSize(std::optional<std::pair<int, int>> size) {
  if (size) size = std::pair(std::max(0, size->first), std::max(0, size->second));
  if (size == displayDesignSize_) return;
  displayDesignSize_ = size;
  DesignSizeChanged();
}

// The first setting present wins: pinned size, scale, the peer's display size, then the bounds. A
// width of 1000 at scale 1.5 gives 667. DesignHeight must keep the same order.
int Surface::DesignWidth() const {
  if (designSize_) return designSize_->first;
  if (scale_) return static_cast<int>(std::lround(std::max(0, Width()) / *scale_));
  if (displayDesignSize_) return displayDesignSize_->first;
  return std::max(0, Width());
}

int Surface::DesignHeight() const {
  if (designSize_) return designSize_->second;
  if (scale_) return static_cast<int>(std::lround(std::max(0, Height()) / *scale_));
  if (displayDesignSize_) return displayDesignSize_->second;
  return std::max(0, Height());
}

void Surface::DesignSizeChanged() {
  for (Image* image : images_) FitAligned(*image);
  Invalidate(ClientRect());
  // The window shows all of it anew, whatever the design size did.
  if (ControlPeer* peer = Peer()) peer->Invalidate(ClientRect());
}

Point Surface::ToDesign(Point shown) const {
  const int dw = DesignWidth(), dh = DesignHeight(), w = Width(), h = Height();
  if ((dw == w && dh == h) || w <= 0 || h <= 0) return shown;
  // Flooring matters for drags past the left or top edge. With 100 design pixels over 150 window
  // pixels, x = -1 gives -100 / 150, floored to -1; truncation would give 0, a point inside the
  // surface. The product is 64-bit because it can exceed int.
  return {static_cast<int>(FloorDiv(static_cast<std::int64_t>(shown.x) * dw, w)),
          static_cast<int>(FloorDiv(static_cast<std::int64_t>(shown.y) * dh, h))};
}

Point Surface::ToShown(Point design) const {
  const int dw = DesignWidth(), dh = DesignHeight(), w = Width(), h = Height();
  if ((dw == w && dh == h) || dw <= 0 || dh <= 0) return design;
  // The first window pixel that ToDesign maps to this design pixel.
  return {static_cast<int>(CeilDiv(static_cast<std::int64_t>(design.x) * w, dw)),
          static_cast<int>(CeilDiv(static_cast<std::int64_t>(design.y) * h, dh))};
}

Rect Surface::ToShown(const Rect& design) const {
  const int dw = DesignWidth(), dh = DesignHeight(), w = Width(), h = Height();
  if ((dw == w && dh == h) || dw <= 0 || dh <= 0) return design;
  if (design.Empty()) return {};
  // The filter reads a neighbour or two on each side: as far as one design
  // pixel is wide in the window, and one more.
  const std::int64_t mx = CeilDiv(w, dw) + 1, my = CeilDiv(h, dh) + 1;
  // Edges round outward before the margin is added. At 100 over 150 the margin is 3, so design
  // columns 10 to 19 give left 15 - 3 = 12 and right 30 + 3 = 33.
  const int left = Clamped(FloorDiv(static_cast<std::int64_t>(design.left) * w, dw) - mx, 0, w);
  const int top = Clamped(FloorDiv(static_cast<std::int64_t>(design.top) * h, dh) - my, 0, h);
  const int right = Clamped(CeilDiv(static_cast<std::int64_t>(design.Right()) * w, dw) + mx, 0, w);
  const int bottom = Clamped(CeilDiv(static_cast<std::int64_t>(design.Bottom()) * h, dh) + my, 0, h);
  return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
}

std::vector<Rect> Surface::ComposeShown() {
  // Compose runs first because it may replace buffer_ and its size, which the resampler below is
  // matched against.
  std::vector<Rect> composed = Compose();
  const int width = std::max(0, Width()), height = std::max(0, Height());
  if (!Scaled()) {
    if (!shownActive_) return composed;
    // Back to 1:1: the design buffer is what the window shows, all of it.
    shownActive_ = false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint32_t>().swap(shown_);
    resampler_.reset();
    return {Rect{0, 0, bufferWidth_, bufferHeight_}};
  }
  bool whole = false;
  if (!shownActive_ || width != shownWidth_ || height != shownHeight_) {
    std::vector<std::uint32_t> fresh;
    // If this fails, the previous stretched buffer and its size stay in use, and the mismatch
    // makes the next call try again.
    if (Allocate(fresh, width, height)) {
      shown_.swap(fresh);
      shownWidth_ = width;
      shownHeight_ = height;
      shownActive_ = true;
      whole = true;
      failedShownSize_.reset();
    } else {
      BufferFailed(failedShownSize_, width, height);
    }
  }
  // With no pixels on one side there is nothing to resample. A newly made buffer is still
  // reported, as it already holds the background colour.
  if (!shownActive_ || shownWidth_ == 0 || shownHeight_ == 0 || bufferWidth_ == 0 || bufferHeight_ == 0) {
    return whole ? std::vector<Rect>{Rect{0, 0, shownWidth_, shownHeight_}} : std::vector<Rect>{};
  }
  // Compared with the buffers' real sizes, not the wanted ones, since a failed allocation can
  // leave either buffer at its old size.
  if (!resampler_ || resampler_->SourceWidth() != bufferWidth_ || resampler_->SourceHeight() != bufferHeight_ ||
      resampler_->TargetWidth() != shownWidth_ || resampler_->TargetHeight() != shownHeight_) {
    resampler_ = std::make_unique<imaging::Resampler>(bufferWidth_, bufferHeight_, shownWidth_, shownHeight_);
    whole = true;
  }
  if (whole) {
    resampler_->Apply(buffer_.data(), shown_.data(), 0, 0, shownWidth_, shownHeight_);
    return {Rect{0, 0, shownWidth_, shownHeight_}};
  }
  std::vector<Rect> changed;
  for (const Rect& area : composed) {
    // A changed design area affects the target columns and rows that read from it, so the
    // resampler says which to redo.
    auto [left, right] = resampler_->TargetColumns(area.left, area.Right());
    auto [top, bottom] = resampler_->TargetRows(area.top, area.Bottom());
    if (left >= right || top >= bottom) continue;
    resampler_->Apply(buffer_.data(), shown_.data(), left, top, right, bottom);
    changed.push_back({left, top, right - left, bottom - top});
  }
  return changed;
}

std::vector<Rect> Surface::Compose() {
  const int width = DesignWidth(), height = DesignHeight();
  if (width != bufferWidth_ || height != bufferHeight_) {
    // The new buffer first: the size is the buffer's only once it exists,
    // else rows would be written past the old one.
    std::vector<std::uint32_t> fresh;
    if (Allocate(fresh, width, height)) {
      // A new shape, even of the same pixel count: every row moves.
      buffer_.swap(fresh);
      bufferWidth_ = width;
      bufferHeight_ = height;
      dirty_.assign(1, ClientRect());
      failedDesignSize_.reset();
    } else {
      BufferFailed(failedDesignSize_, width, height);
    }
  }
  std::vector<Rect> composed;
  // Emptying dirty_ before drawing means an area invalidated by a draw or overlay callback waits
  // for the next call and does not disturb this loop.
  composed.swap(dirty_);
  const std::uint32_t fill = background_.Pixel();
  const Rect whole{0, 0, bufferWidth_, bufferHeight_};
  for (Rect& area : composed) {
    // Clipped to the real buffer, which may be smaller than the client rectangle after a failed
    // allocation; without this the fill would write outside it.
    area = area.Intersect(whole);
    if (area.Empty()) continue;
    for (int y = area.top; y < area.Bottom(); ++y) {
      std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(y) * bufferWidth_ + area.left, area.width, fill);
    }
    // Back to front, so later images paint over earlier ones, all on top of the fresh background.
    for (const Image* image : images_) {
      if (image->Visible() && !image->Bounds().Intersect(area).Empty()) {
        image->Draw(buffer_.data(), bufferWidth_, area);
      }
    }
    if (onDrawOverlay) onDrawOverlay(buffer_.data(), bufferWidth_, area);
  }
  std::erase_if(composed, [](const Rect& r) { return r.Empty(); });
  return composed;
}

bool Surface::Allocate(std::vector<std::uint32_t>& buffer, int width, int height) const {
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  // The limit is in bytes: 4000 allows 1000 pixels, so 40 x 25 passes and 40 x 26 fails. Callers
  // pass sizes that are not negative and an empty vector, so a failure leaves the buffer in use
  // untouched.
  if (pixels > bufferLimit_ / sizeof(std::uint32_t)) return false;
  try {
    buffer.assign(static_cast<std::size_t>(pixels), background_.Pixel());
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

void Surface::BufferFailed(std::optional<std::pair<int, int>>& failedSize, int width, int height) {
  // The same size failing on each repaint is reported once. A successful allocation resets the
  // remembered size, so a later failure is told again.
  if (failedSize == std::pair(width, height)) return;
  failedSize = std::pair(width, height);
  bufferFailure_ = "Не хватает памяти, чтобы показать окно размером " + std::to_string(width) + " на " +
                   std::to_string(height) + ".";
}

std::optional<std::string> Surface::TakeBufferFailure() { return std::exchange(bufferFailure_, std::nullopt); }

void Surface::ImageMoved(Image& image, const Rect& oldBounds) {
  // Fitting comes first, so the area invalidated below is where a client-aligned image ends up.
  FitAligned(image);
  if (image.Visible()) {
    Invalidate(oldBounds);
    Invalidate(image.Bounds());
  }
}

void Surface::Realign() {
  for (Image* image : images_) FitAligned(*image);
}

void Surface::FitAligned(Image& image) {
  // The comparison also stops a loop: an image already fitted is not given its bounds again when
  // ImageMoved leads back here.
  if (image.Align() == Align::Client && image.Bounds() != ClientRect()) image.SetBounds(ClientRect());
}

// The pixel buffers are not resized here; Compose and ComposeShown notice the new size when next
// called.
void Surface::BoundsChanged(const Rect& oldBounds) {
  WinControl::BoundsChanged(oldBounds);
  for (Image* image : images_) FitAligned(*image);
  Invalidate(ClientRect());
}

}  // namespace orvella::ui

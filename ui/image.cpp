/*
 * Loads pictures through a size-checked decoder, caches them by path and file stamp, and draws
 * them into a surface's pixel buffer. An image keeps the picture it was given apart from the one
 * it shows: Reshape derives the second from the first whenever picture, fit or size changes, and
 * Draw reads only the derived one. Painting is requested by invalidating an area of the surface,
 * so an image without a surface changes state only. The cache judges whether a picture is in use
 * by its shared reference count.
 */
#include "ui/image.h"

#include <cstring>

#include "common/error.h"
#include "platform/files.h"
#include "ui/surface.h"

namespace orvella::ui {

namespace {
// No picture within the pixel limit needs a larger file (an uncompressed
// bitmap of the largest size included); a larger one is not read into memory.
constexpr std::int64_t kMaxPictureFileBytes = static_cast<std::int64_t>(imaging::kMaxPixelBytes) * 2;
}  // namespace

PicturePtr LoadPictureFile(platform::Files& files, const std::string& path) {
  if (files.FileLength(path) > kMaxPictureFileBytes) throw Error("Файл " + path + " слишком велик для картинки.");
  std::string bytes = files.ReadAll(path);
  auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return std::make_shared<const imaging::Picture>(imaging::DecodePicture(path, {data, bytes.size()}));
}

namespace {
std::uint64_t PixelBytes(const PicturePtr& picture) {
  return picture ? static_cast<std::uint64_t>(picture->width) * static_cast<std::uint64_t>(picture->height) * 4 : 0;
}
}  // namespace

PicturePtr PictureCache::Load(const std::string& path) {
  // Taken before the file is read: if the file is rewritten in between, the entry carries the
  // older stamp and the next Load decodes again.
  platform::FileStamp stamp = files_.Stamp(path);
  auto found = pictures_.find(path);
  if (found != pictures_.end() && found->second.stamp == stamp) {
    found->second.lastUse = ++uses_;
    return found->second.picture;
  }
  PicturePtr picture = LoadPictureFile(files_, path);
  pictures_[path] = {stamp, picture, ++uses_};
  // The local pointer is a second reference, so Trim cannot drop the picture about to be returned.
  Trim();
  return picture;
}

void PictureCache::Put(const std::string& path, PicturePtr picture) {
  // When the caller keeps no reference of its own, the new entry is idle at once and Trim may drop
  // it if it exceeds the limit.
  pictures_[path] = {files_.Stamp(path), std::move(picture), ++uses_};
  Trim();
}

void PictureCache::SetLimit(std::uint64_t bytes) {
  limit_ = bytes;
  Trim();
}

std::uint64_t PictureCache::Bytes() const {
  std::uint64_t total = 0;
  for (const auto& [path, entry] : pictures_) total += PixelBytes(entry.picture);
  return total;
}

void PictureCache::Trim() {
  if (limit_ == UINT64_MAX) return;
  // Only what the cache alone holds counts against the limit.
  std::uint64_t idle = 0;
  for (const auto& [path, entry] : pictures_) {
    if (entry.picture.use_count() == 1) idle += PixelBytes(entry.picture);
  }
  // With a limit of 1000 bytes and three idle 10 x 10 pictures (400 bytes each), idle starts at
  // 1200; dropping the least recently used leaves 800 and the loop ends.
  while (idle > limit_) {
    auto oldest = pictures_.end();
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
      if (it->second.picture.use_count() == 1 && (oldest == pictures_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    }
    if (oldest == pictures_.end()) return;
    idle -= PixelBytes(oldest->second.picture);
    pictures_.erase(oldest);
  }
}

namespace {
std::uint64_t nextSerial = 1;
}  // namespace

Image::Image(std::string name, const Options& options)
    : Control(std::move(name)),
      autoSize_(options.autoSize),
      transparent_(options.transparent),
      fit_(options.fit),
      serial_(nextSerial++) {}

Image::~Image() {
  if (surface_) surface_->Remove(*this);
}

void Image::SetPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  if (autoSize_ && picture_) {
    Rect before = Bounds();
    SetBounds({Left(), Top(), picture_->width, picture_->height});
    if (Bounds() != before) return;  // the bounds change reshaped and repainted
  }
  Reshape();
  Repaint();
}

void Image::LoadFromFile(platform::Files& files, const std::string& path) {
  SetPicture(LoadPictureFile(files, path));
}

void Image::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize_ && picture_) SetBounds({Left(), Top(), picture_->width, picture_->height});
}

void Image::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Repaint();
}

void Image::SetFit(ImageFit fit) {
  if (fit == fit_) return;
  fit_ = fit;
  Reshape();
  Repaint();
}

void Image::Reshape() {
  // Without scaling both pointers share one picture; a scaled copy is made only when the fit needs
  // it and the control has an area.
  shown_ = picture_;
  if (!picture_ || picture_->Empty() || fit_ == ImageFit::Natural || Width() <= 0 || Height() <= 0) return;
  if (fit_ == ImageFit::Shrink && picture_->width <= Width() && picture_->height <= Height()) return;
  auto scaled = fit_ == ImageFit::Shrink ? imaging::ScaleDown(*picture_, Width(), Height())
                                         : imaging::ScaleToFit(*picture_, Width(), Height());
  shown_ = std::make_shared<const imaging::Picture>(std::move(scaled));
}

void Image::Repaint() {
  if (surface_ && Visible()) surface_->Invalidate(Bounds());
}

void Image::BoundsChanged(const Rect& oldBounds) {
  // A move alone keeps the scaled picture, but the surface is told of either change, with the old
  // bounds.
  if (oldBounds.width != Width() || oldBounds.height != Height()) Reshape();
  if (surface_) surface_->ImageMoved(*this, oldBounds);
}

void Image::HintChanged() {
  // The surface's window shows its pictures' hints.
  if (surface_) {
    if (ControlPeer* peer = surface_->Peer()) peer->HintChanged();
  }
}

void Image::VisibleChanged() {
  // Repaint would do nothing for an image just hidden, leaving its pixels on the surface, so the
  // area is invalidated whatever the new state.
  if (surface_) surface_->Invalidate(Bounds());
}

void Image::Draw(std::uint32_t* buffer, int bufferWidth, const Rect& area) const {
  if (!shown_ || shown_->Empty()) return;
  const imaging::Picture& pic = *shown_;
  // For an image at left 10 with a picture 30 wide and an area starting at 20, columns 20 to 39
  // are drawn, from source column 10 on. The buffer must cover the area.
  Rect shown = Bounds().Intersect({Left(), Top(), pic.width, pic.height}).Intersect(area);
  if (shown.Empty()) return;
  const bool keyed = transparent_ && pic.transparency == imaging::Transparency::ColorKey;
  const bool blended = pic.transparency == imaging::Transparency::Alpha;
  for (int y = shown.top; y < shown.Bottom(); ++y) {
    const std::uint32_t* src = &pic.pixels[static_cast<std::size_t>(y - Top()) * pic.width + (shown.left - Left())];
    std::uint32_t* dst = buffer + static_cast<std::size_t>(y) * bufferWidth + shown.left;
    if (keyed) {
      for (int x = 0; x < shown.width; ++x) {
        if (src[x] != pic.keyColor) dst[x] = src[x];
      }
    } else if (blended) {
      for (int x = 0; x < shown.width; ++x) {
        std::uint32_t s = src[x];
        std::uint32_t a = s >> 24;
        if (a == 255) {
          dst[x] = s;
        } else if (a != 0) {
          // Premultiplied "over": d = s + d * (255 - a) / 255, per channel.
          std::uint32_t d = dst[x], k = 255 - a;
          // Two channels per multiplication, each with 16 bits of room. For d = 200 and k = 127:
          // 25400 + 128 = 25528, plus its high byte 99 is 25627, whose high byte 100 is 99.6
          // rounded.
          std::uint32_t rb = ((d & 0x00FF00FFu) * k + 0x00800080u);
          rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
          std::uint32_t ag = (((d >> 8) & 0x00FF00FFu) * k + 0x00800080u);
          // Not shifted back down: alpha and green already sit in the high byte of each half.
          ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
          // The sum cannot carry into the next channel as long as no colour of s exceeds its
          // alpha, which premultiplied pixels guarantee.
          dst[x] = s + (rb | ag);
        }
      }
    } else {
      std::memcpy(dst, src, static_cast<std::size_t>(shown.width) * 4);
    }
  }
}

}  // namespace orvella::ui

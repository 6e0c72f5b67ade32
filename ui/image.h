#pragma once
// A windowless picture control. It lives on a Surface, which stacks, draws
// and hit-tests it; the picture is shared, so buttons with the same picture
// file hold one decoded copy.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "imaging/picture.h"
#include "ui/control.h"

#include "platform/files.h"

namespace orvella::ui {

class Surface;

using PicturePtr = std::shared_ptr<const imaging::Picture>;

// Reads and decodes a picture file. Throws Error naming the file.
PicturePtr LoadPictureFile(platform::Files& files, const std::string& path);

// Decodes each file once while it is unchanged on disk (same length and
// time of the last write): several controls that load the same file share
// its pixels, and a file written again is decoded again.
class PictureCache {
 public:
  explicit PictureCache(platform::Files& files) : files_(files) {}
  PicturePtr Load(const std::string& path);
  // The picture a program has just written to path, kept as Load would keep
  // it once decoded: no second read of a file the program made itself.
  void Put(const std::string& path, PicturePtr picture);
  // Keeps at most this many bytes of pixels that no one else holds: past
  // it, the pictures used longest ago are let go (and decoded again when
  // asked for). Pictures in use are never counted out. Unlimited by default.
  void SetLimit(std::uint64_t bytes);
  // The bytes of pixels the cache holds, in use or not.
  std::uint64_t Bytes() const;

 private:
  struct Entry {
    platform::FileStamp stamp;
    PicturePtr picture;
    std::uint64_t lastUse = 0;
  };
  void Trim();
  platform::Files& files_;
  std::map<std::string, Entry> pictures_;
  std::uint64_t limit_ = UINT64_MAX;
  std::uint64_t uses_ = 0;
};

// How a picture is fitted into the control, always from its top left corner.
enum class ImageFit {
  Natural,  // as it is, cut at the control's edges
  Shrink,   // scaled down, proportions kept, when larger than the control
  Fit,      // scaled up or down to fit, proportions kept
};

struct ImageOptions {
  bool autoSize = false;
  bool transparent = false;
  ImageFit fit = ImageFit::Natural;
};

class Image : public Control {
 public:
  using Options = ImageOptions;

  explicit Image(std::string name, const Options& options = {});
  ~Image() override;

  const PicturePtr& Picture() const { return picture_; }
  // An auto-sized image takes its picture's size. nullptr clears it.
  void SetPicture(PicturePtr picture);
  // Keeps the old picture when the file cannot be read or decoded.
  void LoadFromFile(platform::Files& files, const std::string& path);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // A transparent image lets what lies below show through its picture's
  // see-through pixels (a bitmap's key colour; a PNG's alpha is always used).
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  ImageFit Fit() const { return fit_; }
  void SetFit(ImageFit fit);
  // The picture as drawn: scaled for the control's size when its fit asks.
  const PicturePtr& Shown() const { return shown_; }

  Surface* Parent() const { return surface_; }
  // Tells surfaces apart from a picture that was released and another made
  // at the same address.
  std::uint64_t Serial() const { return serial_; }

  // Draws the part of the picture that lies in area (surface coordinates)
  // into a surface buffer of the given width.
  void Draw(std::uint32_t* buffer, int bufferWidth, const Rect& area) const;

 protected:
  void BoundsChanged(const Rect& oldBounds) override;
  void VisibleChanged() override;
  void CursorChanged() override {}
  void HintChanged() override;

 private:
  friend class Surface;
  void Reshape();
  void Repaint();

  PicturePtr picture_;
  PicturePtr shown_;
  bool autoSize_ = false;
  bool transparent_ = false;
  ImageFit fit_ = ImageFit::Natural;
  Surface* surface_ = nullptr;
  std::uint64_t serial_;
};

}  // namespace orvella::ui

#pragma once
// A still of a film: one frame, upright and at its true shape, scaled to a
// box. FFmpeg reads the film; nothing of it shows in this interface.
//
// The work is bounded on any file: packets read, bytes read, wall time and
// the frame size have caps, and every way a file can fail ends with a
// reason in Russian (Windows-1251), never a hang or a crash.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "imaging/picture.h"

namespace orvella::video {

// How the frame meets the box.
enum class Fit {
  // The whole frame, aspect kept, as large as fits: one side equals the
  // box's, the other is at most the box's. No bars are painted (they would
  // read as part of the film); the caller places the picture.
  Inside,
  // The box filled, aspect kept: the frame is scaled to cover the box and
  // its middle is kept, cutting only what the difference of shapes demands.
  Fill,
};

struct StillOptions {
  // Seconds from the film's start. Unset: 10% of its length, at most
  // kLatestDefaultMoment in, and a frame that is nearly black or nearly
  // uniform is passed over for a later moment. Set: that frame, whatever
  // it shows (the user chose it).
  std::optional<double> moment;
  int width = 320;  // the box, at least 1x1
  int height = 180;
  Fit fit = Fit::Inside;
  // Wall time for the whole still, opening the file included.
  double maxSeconds = 15;
};

inline constexpr double kLatestDefaultMoment = 300;
// Frames over these are refused before anything is decoded: an 8K film
// (8192 wide at most) is read, within the memory a still may take.
inline constexpr int kMaxFrameSide = 8192;
inline constexpr std::int64_t kMaxFramePixels = 8192ll * 4352;

enum class StillFailure {
  None,
  Missing,       // no such file
  Unreadable,    // locked by another program, no access, a read error
  NotAFilm,      // not a container we read
  AudioOnly,     // sound and no pictures
  UnknownCodec,  // a video format whose decoder is not built in
  TooLarge,      // frames over the caps above
  Damaged,       // truncated or broken: the container or every frame
  NoPicture,     // read through without one whole frame (no key frame)
  TimedOut,      // the time cap ran out before a frame
};

struct Still {
  imaging::Picture picture;  // opaque; empty on failure
  StillFailure failure = StillFailure::None;
  std::string reason;        // why there is no picture, a Russian sentence
  double moment = 0;         // seconds from the start of the frame shown
  double duration = 0;       // the film's length in seconds; 0 when unknown
  // The frame as shown before scaling: rotation and sample aspect applied.
  int displayWidth = 0;
  int displayHeight = 0;

  bool Ok() const { return failure == StillFailure::None; }
};

// The film at path: Windows-1251 (the programs' text; on Windows it is
// handed to FFmpeg as UTF-8); elsewhere the path's bytes as they are.
Still FilmStill(const std::string& path, const StillOptions& options = {});
// The same work on a film in memory.
Still FilmStill(std::span<const std::uint8_t> bytes, const StillOptions& options = {});

}  // namespace orvella::video

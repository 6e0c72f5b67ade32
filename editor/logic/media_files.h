#pragma once
// The kinds of files the bank's "Добавить" offers by name, and the films
// and sounds a menu button usually opens: one list for both.

#include <string>

namespace orvella::editor {

// As the open dialog's filter writes them.
inline constexpr const char* kVideoPatterns =
    "*.avi; *.mov; *.ogm; *.mpeg; *.mpg; *.wmv; *.mp4; *.m4v; *.mkv; *.m2ts; *.mts; *.vob; *.webm";
inline constexpr const char* kAudioPatterns = "*.mp3; *.ogg; *.wma; *.m4a; *.aac; *.flac; *.wav";

// A film or a sound: its extension is among the patterns above, letter case
// aside.
bool IsFilmOrSound(const std::string& path);
// A sound: its extension is among the sound patterns, letter case aside.
bool IsSound(const std::string& path);

}  // namespace orvella::editor

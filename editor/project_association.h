#pragma once
// The project files' association: the keys and values that the editor writes
// at every start and the setup writes at install (installer/CMakeLists.txt
// reads these lines into the setup script, so the two never disagree: keep
// each value on its own line, as a plain literal).

namespace orvella::editor {

inline constexpr char kProjectExtension[] = ".orvprj";
inline constexpr char kProjectClass[] = "orvellaproj";
inline constexpr char kProjectTypeName[] = "Проект \"Orvella\"";
// The icon of project files: the editor's second icon group.
inline constexpr char kProjectIconIndex[] = "1";

}  // namespace orvella::editor

// DeriveDiscMenu on any bytes: either orvella::Error or a disc menu of
// 3 + 7n lines, each ended by CR LF, with no drive path left and no record
// starting with "[Filebank]"; deriving it again (as a project with an empty
// bank and label) gives it back. CleanDiscLabel and the autorun lines on the
// same bytes keep their shape.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "common/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::string label = orvella::CleanDiscLabel(bytes);
  if (label.size() != bytes.size() || label.find_first_of("\"*/:<>?\\|") != std::string::npos) std::abort();
  if (orvella::AutoRunLines(label).size() != 4) std::abort();

  std::string menu;
  try {
    menu = orvella::DeriveDiscMenu(bytes);
  } catch (const orvella::Error&) {
    return 0;
  }
  if (menu.size() < 6 || menu.compare(menu.size() - 2, 2, "\r\n") != 0) std::abort();
  auto lines = orvella::SplitLines(menu);
  if (lines.size() < 3 || (lines.size() - 3) % 7 != 0) std::abort();
  if (orvella::JoinLines(lines) != menu) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    if (line.size() >= 3 && line[1] == ':' && line[2] == '\\') std::abort();
    if (i >= 3 && (i - 3) % 7 == 0 && (line == "[Filebank]" || line == "[Page]" || line == "[Pages]")) std::abort();
  }
  if (orvella::DeriveDiscMenu(menu + "[Filebank]\r\n\r\n") != menu) std::abort();
  // Every page's menu has the first page's shape; the first is that page.
  const auto pages = orvella::DeriveDiscMenus(bytes);
  if (pages.empty() || pages.front() != menu) std::abort();
  for (const auto& page : pages) {
    auto pageLines = orvella::SplitLines(page);
    if (pageLines.size() < 3 || (pageLines.size() - 3) % 7 != 0) std::abort();
  }
  return 0;
}

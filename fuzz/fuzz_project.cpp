// ReadProject on any bytes: it never throws, a read either completes or
// carries a message with the bank and label untouched, and what a complete
// read gave is written and read back to the same data.
#include <cstdlib>
#include <string_view>

#include "common/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  orvella::ProjectReading read = orvella::ReadProject(bytes, "fuzz.orvprj");
  if (read.complete == read.error.has_value()) std::abort();
  if (read.error) {
    if (read.error->empty() || !read.bank.empty() || !read.label.empty()) std::abort();
    return 0;
  }
  if (!read.background) std::abort();
  // Seven lines a record, three of header and the marker: no record is made up.
  if (read.buttons.size() * 7 + 4 > size) std::abort();
  orvella::ProjectData project{*read.background, read.buttons, read.bank, read.label, read.pages, read.firstPageName};
  orvella::ProjectReading again = orvella::ReadProject(orvella::WriteProject(project), "fuzz.orvprj");
  if (!again.complete || again.background != read.background || again.buttons != read.buttons ||
      again.bank != read.bank || again.label != read.label || again.pages != read.pages ||
      again.firstPageName != read.firstPageName)
    std::abort();
  return 0;
}

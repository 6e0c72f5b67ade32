#pragma once
// The pages after the first, as the last Open read them. The design tab
// shows the first page; Save writes the others back as they were, so a
// project of several pages loses none of them in the editor.

#include <string>
#include <utility>
#include <vector>

#include "common/project_file.h"

namespace orvella::editor {

struct KeptPages {
  std::string firstPageName;
  std::vector<ProjectPage> pages;

  // What an Open read: every page it got to, also of a file that stopped
  // part-way (Save then asks for a new name, as for its buttons).
  void Take(ProjectReading& reading) {
    firstPageName = std::move(reading.firstPageName);
    pages = std::move(reading.pages);
  }
  void PutInto(ProjectData& project) const {
    project.firstPageName = firstPageName;
    project.pages = pages;
  }
};

}  // namespace orvella::editor

#pragma once
// How the listings of Win32Files step through a folder, apart so that a test
// can hand in steps that fail part-way, as a network folder may.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace orvella::platform {

// The steps after FindFirstFile: the system's unless a test gives others.
// next answers as FindNextFileW does: FALSE with the thread's last error set.
struct FindSteps {
  std::function<BOOL(HANDLE, WIN32_FIND_DATAW*)> next = FindNextFileW;
  std::function<BOOL(HANDLE)> close = FindClose;
};

// Win32Files::ListFolderUtf8 through the given steps. Only
// ERROR_NO_MORE_FILES ends the listing: any other failure on the way throws
// Error naming the folder, never a part taken for the whole. The handle is
// closed however the listing ends.
std::vector<FolderItem> ListFolderUtf8With(const std::string& folder, const FindSteps& steps);

}  // namespace orvella::platform

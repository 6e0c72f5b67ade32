#pragma once
// The Windows shell: opening files and addresses, copying, choosing folders.

#include <optional>
#include <string>
#include <vector>

namespace orvella::platform {

// Normal restores a minimised or maximised window (SW_SHOWNORMAL); Show is
// the plain show command (SW_SHOW), which leaves the program to choose.
enum class ShowCommand { Normal, Show, Hidden, Maximized, Minimized };

// Who owns what the shell shows while it opens a file (its questions and
// error boxes): nobody, or the program's active window, as with the dialogs.
enum class Owner { None, ActiveWindow };

class Shell {
 public:
  virtual ~Shell() = default;

  // ShellExecute. Returns whether the shell reported success; callers that
  // must not report failures ignore it.
  virtual bool Open(const std::string& verb, const std::string& file,
                    const std::string& parameters, const std::string& folder,
                    ShowCommand show, Owner owner = Owner::None) = 0;
  // Copies the files into the folder with the shell's own copy (progress
  // window, no confirmations). Returns false when the shell reports failure.
  virtual bool CopyFiles(const std::vector<std::string>& files,
                         const std::string& folder) = 0;
  // The shell's folder chooser; nothing when the user cancels. The path has
  // no trailing backslash, as the shell gives it.
  virtual std::optional<std::string> ChooseFolder(const std::string& title) = 0;
};

}  // namespace orvella::platform

#pragma once
// What the editor's windows and their owners use from outside.

#include <string>
#include <string_view>
#include <vector>

namespace orvella::platform {
class DiscImageWriter;
class Dialogs;
class Files;
class Registry;
class Shell;
}  // namespace orvella::platform

namespace orvella::editor {

// The user's regional number settings, for the bank's sizes. A separator
// with no Windows-1251 form is given as the no-break space 0xA0.
struct NumberFormat {
  char thousands = ' ';
  char decimal = ',';
};

struct Services {
  platform::Files& files;
  platform::Shell& shell;
  platform::Registry& registry;
  platform::Dialogs& dialogs;
  NumberFormat numbers;
  // The command line after the program's own name.
  std::vector<std::string> arguments;
  // The player program's bytes, written into every burn folder as they are.
  std::string_view playerImage = {};
  // Makes disc images of the burn folder; none: the command is left disabled.
  platform::DiscImageWriter* images = nullptr;
};

}  // namespace orvella::editor

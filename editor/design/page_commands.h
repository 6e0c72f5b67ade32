#pragma once
// The pages' commands ("Страницы" menu): the page shown, and pages added,
// removed, renamed, moved and given one background. Each change is one step
// of the Design; showing another page is none.

#include <functional>
#include <string>

#include "editor/document/design.h"

namespace orvella {
namespace platform {
class Dialogs;
}
namespace ui {
class Application;
}

namespace editor {

class TPageNameForm;

class PageCommands {
 public:
  // refresh: the window's commands and the page's place.
  PageCommands(ui::Application& app, Design& design, platform::Dialogs& dialogs, TPageNameForm*& nameForm,
               std::function<void()> refresh);

  void Previous();
  void Next();
  // A new page after the one shown, with its background; shown.
  void Add();
  // The page shown removed (asks first when buttons of other pages lead to
  // it: their links then lead nowhere, and the check names them).
  void Remove();
  void Rename();
  // The page shown one place earlier or later; links follow it.
  void MoveEarlier();
  void MoveLater();
  // Every page gets the shown page's background.
  void BackgroundForAll();

  // "«Фильмы 2»: 2 из 5".
  std::string Place() const;

 private:
  void Show(int index);
  // The page shown by one place (by -1 or 1).
  void Move(int by);

  ui::Application& app_;
  Design& design_;
  platform::Dialogs& dialogs_;
  TPageNameForm*& nameForm_;
  std::function<void()> refresh_;
};

}  // namespace editor
}  // namespace orvella

/*
 * Carries out the page commands: turning pages, adding, removing, renaming and moving them, and
 * giving them one background. Each edit works on its own PagesState taken from the design, changes
 * it there and hands it back whole through ChangePages under a step name, so an early return
 * leaves the design as it was. In that state pages and slots run in parallel, one slot list per
 * page, and shown is an index into both. The refresh callback comes last, once the design holds
 * the new state.
 */
#include "editor/design/page_commands.h"

#include <utility>

#include "editor/dialogs/page_name_form.h"
#include "editor/logic/page_book.h"
#include "platform/dialogs.h"
#include "ui/application.h"

namespace orvella::editor {

PageCommands::PageCommands(ui::Application& app, Design& design, platform::Dialogs& dialogs,
                           TPageNameForm*& nameForm, std::function<void()> refresh)
    : app_(app), design_(design), dialogs_(dialogs), nameForm_(nameForm), refresh_(std::move(refresh)) {}

void PageCommands::Show(int index) {
  design_.ShowPage(index);
  refresh_();
}

void PageCommands::Previous() { Show(design_.ShownPage() - 1); }
void PageCommands::Next() { Show(design_.ShownPage() + 1); }

void PageCommands::Add() {
  if (design_.PageCount() >= kMaxPages) {
    dialogs_.Message(app_.Title(), "В проекте может быть не больше " + std::to_string(kMaxPages) + " страниц.",
                     platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    return;
  }
  PagesState state = design_.CurrentPages();
  const int shown = state.shown;
  state.pages = WithPageAdded(std::move(state.pages), shown);
  // The empty slot list must land where the new page does, right after the shown one: with index 1
  // shown it goes in at 2, and the later lists move up by one.
  state.slots.insert(state.slots.begin() + shown + 1, std::vector<int>{});
  state.shown = shown + 1;
  design_.ChangePages(std::move(state), "добавление страницы");
  refresh_();
}

void PageCommands::Remove() {
  PagesState state = design_.CurrentPages();
  const int shown = state.shown;
  if (state.pages.size() <= 1) return;
  // Taken before the removal, since the step name still needs it afterwards. Indexes count from 0,
  // the number passed here from 1.
  const std::string name = PageName(state.pages[shown].name, shown + 1);
  if (const int links = LinksTo(state.pages, shown); links > 0) {
    const std::string question = "На страницу «" + name + "» ведут кнопки других страниц: " + std::to_string(links) +
                                 ". Удалить её? Эти кнопки будут вести в никуда, проверка перед записью их назовёт.";
    if (dialogs_.Message(app_.Title(), question, platform::MessageIcon::Warning, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
      return;
  }
  state.pages = WithPageRemoved(std::move(state.pages), shown);
  state.slots.erase(state.slots.begin() + shown);
  // The page that followed takes over the index; after the last one the index steps back: removing
  // 2 of 0..2 shows 1.
  state.shown = std::min(shown, static_cast<int>(state.pages.size()) - 1);
  design_.ChangePages(std::move(state), "удаление страницы «" + name + "»");
  refresh_();
}

void PageCommands::Rename() {
  if (!nameForm_) return;
  PagesState state = design_.CurrentPages();
  const int shown = state.shown;
  TPageNameForm& form = *nameForm_;
  form.ledName.SetText(PageName(state.pages[shown].name, shown + 1));
  if (form.ShowModal() != ui::mrOk) return;
  state.pages[shown].name = TPageNameForm::StoredName(form.ledName.Text(), shown + 1);
  design_.ChangePages(std::move(state), "имя страницы");
  refresh_();
}

void PageCommands::MoveEarlier() { Move(-1); }
void PageCommands::MoveLater() { Move(1); }

void PageCommands::Move(int by) {
  PagesState state = design_.CurrentPages();
  const int from = state.shown, to = from + by;
  if (to < 0 || to >= static_cast<int>(state.pages.size())) return;
  state.pages = WithPageMoved(std::move(state.pages), from, to);
  // A swap is enough only because the two pages are neighbours; a longer move would have to shift
  // the lists between them too.
  std::swap(state.slots[from], state.slots[to]);
  state.shown = to;
  design_.ChangePages(std::move(state), "перемещение страницы");
  refresh_();
}

void PageCommands::BackgroundForAll() {
  PagesState state = design_.CurrentPages();
  const std::string line = state.pages[state.shown].background;
  for (ProjectPage& page : state.pages) page.background = line;
  design_.ChangePages(std::move(state), "фон для всех страниц");
  refresh_();
}

std::string PageCommands::Place() const {
  return PagePlace(design_.PageNameAt(design_.ShownPage()), design_.ShownPage(), design_.PageCount());
}

}  // namespace orvella::editor

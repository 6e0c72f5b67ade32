// Pages in the editor: the links that follow pages added, removed and
// moved; the design showing one page at a time with its buttons in their
// slots; every change of the pages one step of the history; and the project
// saved the same whichever page is shown.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/project_file.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/page_name_form.h"
#include "editor/logic/burn_check.h"
#include "editor/logic/page_book.h"
#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

// Runs the page functions first on plain lists of pages, then drives the main form by its menu and
// reads the result back from the design and the project. FourPages supplies the list whose links
// the first tests follow, and Shape turns pages into short rows, so a failed comparison shows
// which link is wrong. The form tests call Ready before anything else; after that Menu clicks,
// Shown reads the slots of the page on screen and Saved reads the whole project. Dialogs are
// answered by the handler set in the fixture's constructor, from the names and the onButton
// function a test has prepared.
ProjectButton Link(const std::string& exec) { return {1, 2, "C:\\a.bmp", "C:\\i.bmp", exec, false, ""}; }

// Four pages: A leads to B, C and D; B back and to D; C to A; D to "[page:9]"
// (a page the project lacks).
std::vector<ProjectPage> FourPages() {
  // Links count pages from 1, while the functions under test take indexes from 0, so "[page:2]"
  // means index 1, B. C has a background of its own, which lets a test see which page a new one
  // copied it from.
  return {{"A", "1 2", {Link("[page:2]"), Link("[page:3]"), Link("[page:4]")}},
          {"B", "1 2", {Link("[back]"), Link("[page:4]")}},
          {"C", "C:\\c.bmp", {Link("[page:1]"), Link("[exit]")}},
          {"D", "1 2", {Link("[page:9]"), Link("[main]")}}};
}

// Each page as "name: the lines its buttons run".
std::vector<std::string> Shape(const std::vector<ProjectPage>& pages) {
  // Rows hold the names and the function lines alone: a changed background or position does not
  // show here and needs its own check.
  std::vector<std::string> rows;
  for (const ProjectPage& p : pages) {
    // The stored name is used, not the one the user sees, so an unnamed page begins with a bare
    // colon, and one without buttons is just ":".
    std::string row = p.name + ":";
    for (const ProjectButton& b : p.buttons) row += " " + b.execFile;
    rows.push_back(row);
  }
  return rows;
}

// A link must go on meaning the same page when the page's number changes. "[page:9]" means no
// page, so it has to come through each change as it was, even when the list grows to five.
TEST(PageBookTest, LinksFollowThePagesTheyMeant) {
  struct Case {
    const char* what;
    // The pages are passed by value, so a change works on its own copy and no case sees the result
    // of another.
    std::function<std::vector<ProjectPage>(std::vector<ProjectPage>)> change;
    std::vector<std::string> shape;
  };
  // Adding after index 0 makes the new page number 2, so A's links 2, 3, 4 become 3, 4, 5 while
  // C's link to 1 stays. Removing B turns links to it into "[page:0]", a number no page has, and
  // lowers 3 and 4 to 2 and 3. Moving D from index 3 to 0 makes it page 1 and A, B, C pages 2, 3,
  // 4, so A's links become 3, 4, 1.
  const Case cases[] = {
      {"a page after A", [](auto p) { return WithPageAdded(std::move(p), 0); },
       {"A: [page:3] [page:4] [page:5]", ":", "B: [back] [page:5]", "C: [page:1] [exit]", "D: [page:9] [main]"}},
      {"a page at the end", [](auto p) { return WithPageAdded(std::move(p), 3); },
       {"A: [page:2] [page:3] [page:4]", "B: [back] [page:4]", "C: [page:1] [exit]", "D: [page:9] [main]", ":"}},
      {"B removed", [](auto p) { return WithPageRemoved(std::move(p), 1); },
       {"A: [page:0] [page:2] [page:3]", "C: [page:1] [exit]", "D: [page:9] [main]"}},
      {"A removed: D becomes the main menu's neighbour",
       [](auto p) { return WithPageRemoved(std::move(p), 0); },
       {"B: [back] [page:3]", "C: [page:0] [exit]", "D: [page:9] [main]"}},
      {"D moved first", [](auto p) { return WithPageMoved(std::move(p), 3, 0); },
       {"D: [page:9] [main]", "A: [page:3] [page:4] [page:1]", "B: [back] [page:1]", "C: [page:2] [exit]"}},
      {"A moved after B", [](auto p) { return WithPageMoved(std::move(p), 0, 1); },
       {"B: [back] [page:4]", "A: [page:1] [page:3] [page:4]", "C: [page:2] [exit]", "D: [page:9] [main]"}},
      {"a move to where it is", [](auto p) { return WithPageMoved(std::move(p), 2, 2); },
       {"A: [page:2] [page:3] [page:4]", "B: [back] [page:4]", "C: [page:1] [exit]", "D: [page:9] [main]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shape(c.change(FourPages())), c.shape);
  }
  // The new page has the background of the page it follows.
  EXPECT_EQ(WithPageAdded(FourPages(), 2)[3].background, "C:\\c.bmp");
  // The only page stays.
  EXPECT_EQ(WithPageRemoved({FourPages()[0]}, 0).size(), 1u);
  // Index 3 is D, which A and B each link to once as "[page:4]"; index 0 is A, which C alone links
  // to.
  EXPECT_EQ(LinksTo(FourPages(), 3), 2);
  EXPECT_EQ(LinksTo(FourPages(), 0), 1);
  // The index 1 is shown as page 2, and the empty name is replaced by the default made from that
  // number.
  EXPECT_EQ(PagePlace("", 1, 4), "«Страница 2»: 2 из 4");
  EXPECT_EQ(PagePlace("Фильмы", 0, 1), "«Фильмы»: 1 из 1");
}

TEST(PageBookTest, ALinkToARemovedPageIsAFindingOfTheCheck) {
  const std::vector<ProjectPage> pages = WithPageRemoved(FourPages(), 1);
  // The check takes the first page as a name and buttons, apart from the others, the way a project
  // stores them; hence the list from begin() + 1.
  const std::vector<std::string> lines =
      CheckPages(pages[0].name, pages[0].buttons, std::vector<ProjectPage>(pages.begin() + 1, pages.end()));
  ASSERT_FALSE(lines.empty());
  // A's first button was "[page:2]" and is now "[page:0]". The picture name and the point in the
  // text come from Link. Further lines are not compared, as other findings may follow.
  EXPECT_EQ(lines[0], "Кнопка «a.bmp» в точке (1, 2) на странице «A» вела на удалённую страницу: на диске кнопка "
                      "ничего не сделает. Выберите страницу в свойствах кнопки.");
}

TEST(PageNameTest, TheNameIsKeptTrimmedAndTheDefaultIsNone) {
  // The names are typed for page 3. Its own default is stored as an empty name, so the page goes
  // on being called by its number after a move, but "Страница 4" differs from that default and is
  // kept. The carriage return and the line feed each become a space, which keeps the name on one
  // line of the project file, and 70 letters are cut to 60.
  const std::pair<std::string, std::string> cases[] = {
      {"Фильмы", "Фильмы"},       {"  Фильмы 2 ", "Фильмы 2"}, {"", ""},       {"Страница 3", ""},
      {"Страница 4", "Страница 4"}, {"a\r\nb", "a  b"},          {std::string(70, 'x'), std::string(60, 'x')},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(TPageNameForm::StoredName(typed, 3), kept) << typed;
}

// Joins the main form's fixture with the two dialogs these tests use, so a test can prepare the
// answers first and then click a menu item that opens a dialog.
class EditorPagesTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  EditorPagesTest() {
    app.CreateForm(nameForm);
    app.CreateForm(buttonForm);
    // Stands in for the user whenever a form is shown modally. A form without a prepared answer is
    // cancelled, so an unexpected dialog changes nothing instead of stopping the test.
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &buttonForm) return onButton ? onButton(buttonForm) : ui::mrCancel;
      if (&shown != &nameForm || names.empty()) return ui::mrCancel;
      // Each name serves one showing of the form and is then dropped, so a second rename needs a
      // second name.
      nameForm.ledName.SetText(names.front());
      names.erase(names.begin());
      return ui::mrOk;
    };
  }

  TMainForm& Ready() {
    TMainForm& f = Start();
    // The main form reaches its dialogs through these pointers, so they are set before any menu
    // item that opens one is clicked.
    f.PageNameForm = &nameForm;
    f.ButtonForm = &buttonForm;
    buttonForm.pictures = &f.Pictures();
    f.LoadBG("C:\\Pics\\bg.bmp");
    return f;
  }

  void Menu(TMainForm& f, const char* item) { f.MainMenu.Find(item).Click(); }

  // The buttons shown: "slot:left,top exec".
  std::vector<std::string> Shown(TMainForm& f) {
    std::vector<std::string> rows;
    for (int i = 0; i < MaxButtons; ++i) {
      // An empty slot gives no row but still uses up its number, so a gap such as "0:" followed by
      // "2:" proves that the later button was not moved up.
      if (std::optional<ProjectButton> b = f.design().ButtonState(i))
        rows.push_back(std::to_string(i) + ":" + std::to_string(b->left) + "," + std::to_string(b->top) + " " +
                       b->execFile);
    }
    return rows;
  }

  // The project's pages as Save writes them.
  std::vector<std::string> Saved(TMainForm& f) {
    const ProjectData p = f.CurrentProject();
    // The project keeps its first page in fields of its own and the others in a list; they are put
    // together here so that row 0 is page 1.
    std::vector<ProjectPage> pages{{p.firstPageName, p.background, p.buttons}};
    pages.insert(pages.end(), p.pages.begin(), p.pages.end());
    return Shape(pages);
  }

  TPageNameForm nameForm{app};
  std::vector<std::string> names;
  TButtonForm buttonForm{app, files, shell, [] { return std::vector<std::string>{}; }};
  // Gets the button dialog and returns its modal result; while it is empty the dialog is
  // cancelled.
  std::function<int(TButtonForm&)> onButton;
};

TEST_F(EditorPagesTest, EachChangeOfThePagesIsOneStepUndoneAndRedoneWhole) {
  TMainForm& f = Ready();
  AddButton(f, 10, 20);
  EXPECT_EQ(f.tshEdit.Caption(), "Визуальный редактор");
  // The only page cannot be removed, so the item is off until a second one exists.
  EXPECT_FALSE(f.MainMenu.Find("page_remove").Enabled());

  Menu(f, "page_add");
  EXPECT_EQ(f.design().ShownPage(), 1);
  EXPECT_EQ(f.tshEdit.Caption(), "Визуальный редактор: «Страница 2»: 2 из 2");
  EXPECT_TRUE(Shown(f).empty());
  EXPECT_EQ(f.BackgroundFile, "C:\\Pics\\bg.bmp") << "a new page has the background of the one it follows";
  EXPECT_EQ(f.MainMenu.Find("edit_undo").Caption(), "&Отменить: добавление страницы");
  AddButton(f, 30, 40, "[page:1]");  // no step of its own: the rename's step keeps it
  names = {"Фильмы"};
  Menu(f, "page_rename");
  Menu(f, "page_earlier");
  EXPECT_EQ(f.tshEdit.Caption(), "Визуальный редактор: «Фильмы»: 1 из 2");
  // Moving the second page first swaps the numbers 1 and 2. Its link to the old first page was
  // "[page:1]" and has to become "[page:2]" to lead to the same place.
  const std::vector<std::string> done = {"Фильмы: [page:2]", ": [exit]"};
  EXPECT_EQ(Saved(f), done);
  EXPECT_EQ(Shown(f), std::vector<std::string>{"0:30,40 [page:2]"});

  // Back through every step, each showing the page it was made on.
  struct Undone {
    // The rows run from the newest step to the oldest, the order in which undo meets them. Undoing
    // the addition takes the page away together with the button placed on it.
    const char* undoItem;
    std::vector<std::string> saved;
    int shown;
  } undone[] = {
      {"&Отменить: перемещение страницы", {": [exit]", "Фильмы: [page:1]"}, 1},
      {"&Отменить: имя страницы", {": [exit]", ": [page:1]"}, 1},
      {"&Отменить: добавление страницы", {": [exit]"}, 0},
  };
  for (const Undone& u : undone) {
    SCOPED_TRACE(u.undoItem);
    // Read before the click, because afterwards the item names the next older step.
    EXPECT_EQ(f.MainMenu.Find("edit_undo").Caption(), u.undoItem);
    Menu(f, "edit_undo");
    EXPECT_EQ(Saved(f), u.saved);
    EXPECT_EQ(f.design().ShownPage(), u.shown);
  }
  EXPECT_EQ(Shown(f), std::vector<std::string>{"0:10,20 [exit]"});
  // Redo has to bring back the button that had no step of its own as well, with its link
  // renumbered by the move.
  for (int i = 0; i < 3; ++i) Menu(f, "edit_redo");
  EXPECT_EQ(Saved(f), done);
  EXPECT_EQ(Shown(f), std::vector<std::string>{"0:30,40 [page:2]"});
}

TEST_F(EditorPagesTest, APageShownAgainHasItsButtonsInTheirSlotsAndItsBackground) {
  TMainForm& f = Ready();
  for (int i = 0; i < 3; ++i) AddButton(f, 10 * i, 5, "[page:" + std::to_string(i + 1) + "]");
  Menu(f, "page_add");
  // With this text BackgroundFile is empty on the second page, which tells its background from the
  // first page's.
  f.LoadBG("480 640");
  Menu(f, "page_prev");
  // PopupSlot says which button the popup commands act on; here the middle one of the three.
  f.PopupSlot = 1;
  f.designEditor().DeletePopupButton();
  // The third button stays in slot 2. Were the page kept as a list without gaps, it would come
  // back in slot 1.
  EXPECT_EQ(Shown(f), (std::vector<std::string>{"0:0,5 [page:1]", "2:20,5 [page:3]"}));
  // Clears the mark of changes left by the steps above, so the next check sees the effect of
  // page_next alone.
  f.Document.Saved();
  Menu(f, "page_next");
  EXPECT_FALSE(f.Modified) << "showing a page changes nothing";
  EXPECT_EQ(f.BackgroundFile, "");
  EXPECT_TRUE(Shown(f).empty());
  Menu(f, "page_prev");
  EXPECT_EQ(f.BackgroundFile, "C:\\Pics\\bg.bmp");
  EXPECT_EQ(Shown(f), (std::vector<std::string>{"0:0,5 [page:1]", "2:20,5 [page:3]"}));
  // The delete made on the first page is undone there, in its slot, from
  // whichever page is shown.
  Menu(f, "page_next");
  Menu(f, "edit_undo");
  EXPECT_EQ(f.design().ShownPage(), 0);
  EXPECT_EQ(Shown(f), (std::vector<std::string>{"0:0,5 [page:1]", "1:10,5 [page:2]", "2:20,5 [page:3]"}));
  EXPECT_TRUE(f.Modified);
}

TEST_F(EditorPagesTest, RemovingAPageOthersLeadToAsksFirst) {
  TMainForm& f = Ready();
  // The link is made before page 2 exists. Adding the page leaves the number alone, so from then
  // on it leads to the new page and counts in the question below.
  AddButton(f, 10, 20, "[page:2]");
  Menu(f, "page_add");
  AddButton(f, 30, 40, "[back]");
  dialogs.messageAnswers = {platform::MessageAnswer::No};
  Menu(f, "page_remove");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "На страницу «Страница 2» ведут кнопки других страниц: 1. Удалить её? Эти кнопки будут вести в никуда, "
            "проверка перед записью их назовёт.");
  EXPECT_EQ(f.design().PageCount(), 2);
  dialogs.messageAnswers = {platform::MessageAnswer::Yes};
  Menu(f, "page_remove");
  EXPECT_EQ(f.design().PageCount(), 1);
  // The link stays on its button as "[page:0]", which the check before the burn can find.
  EXPECT_EQ(Saved(f), std::vector<std::string>{": [page:0]"});
  EXPECT_EQ(f.MainMenu.Find("edit_undo").Caption(), "&Отменить: удаление страницы «Страница 2»");
  // A page no button leads to goes without a question.
  Menu(f, "edit_undo");
  // The new page has no links to it: those already there keep to the pages they meant. The two
  // messages counted below are the earlier No and Yes.
  Menu(f, "page_add");
  Menu(f, "page_remove");
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(f.design().PageCount(), 2);
}

TEST_F(EditorPagesTest, TheProjectIsTheSameWhicheverPageIsShown) {
  TMainForm& f = Ready();
  AddButton(f, 10, 20, "[page:2]");
  Menu(f, "page_add");
  AddButton(f, 30, 40, "[main]");
  Menu(f, "page_add");
  f.LoadBG("300 200");
  AddButton(f, 50, 60, "[back]");
  // The only "[exit]" in the project is on the third page, so the save below stays silent only if
  // the check looks beyond the first page.
  AddButton(f, 70, 60, "[exit]");
  const std::string third = WriteProject(f.CurrentProject());
  Menu(f, "page_prev");
  // The page on screen and the pages put aside have to be gathered into the same project, byte for
  // byte.
  EXPECT_EQ(WriteProject(f.CurrentProject()), third);
  Menu(f, "page_prev");
  EXPECT_EQ(WriteProject(f.CurrentProject()), third);
  // Saved and opened again: every page as it was, the first shown.
  dialogs.saveAnswers.push_back("C:\\Work\\pages.orvprj");
  // From the first page to the second, so the save is made with a middle page on screen.
  Menu(f, "page_next");
  Menu(f, "file_save");
  EXPECT_TRUE(dialogs.messages.empty()) << "the way out on the third page is a way out";
  EXPECT_EQ(files.ReadAll("C:\\Work\\pages.orvprj"), third);
  ASSERT_TRUE(f.OpenProjectFile("C:\\Work\\pages.orvprj"));
  EXPECT_EQ(f.design().ShownPage(), 0);
  EXPECT_EQ(f.design().PageCount(), 3);
  EXPECT_EQ(WriteProject(f.CurrentProject()), third);
  // The burn tab shows the first page: its check reads the design.
  Menu(f, "page_next");
  f.pcMain.UserSelectPage(2);
  EXPECT_EQ(f.design().ShownPage(), 0);
  // A new project has one page.
  f.pcMain.UserSelectPage(1);
  Menu(f, "page_next");
  // The mark of changes is cleared so that file_new starts from a project that counts as saved.
  f.Document.Saved();
  Menu(f, "file_new");
  EXPECT_EQ(f.design().PageCount(), 1);
  EXPECT_EQ(f.tshEdit.Caption(), "Визуальный редактор");
}

TEST_F(EditorPagesTest, AButtonLeadsToAPageByItsNameBackOrToTheMainMenu) {
  TMainForm& f = Ready();
  // Both numbers lack a page at this moment. The first gains one when the third page is added, the
  // second never does.
  AddButton(f, 10, 20, "[page:3]");
  AddButton(f, 30, 20, "[page:0]");
  names = {"Главное"};
  Menu(f, "page_rename");
  Menu(f, "page_add");
  Menu(f, "page_add");
  names = {"Фильмы"};
  Menu(f, "page_rename");
  Menu(f, "page_prev");
  Menu(f, "page_prev");
  auto properties = [&](int slot, std::function<void(TButtonForm&)> act) {
    // The handler stays in onButton after this function returns, so it holds its own copy of act;
    // a reference would dangle.
    onButton = [act](TButtonForm& d) {
      // Called here so that the fields are set up for the button before act looks at them.
      d.FormShow(d);
      act(d);
      // A user cannot press a disabled OK, so the dialog is then cancelled and the button keeps
      // its line.
      return d.bOk.Enabled() ? ui::mrOk : ui::mrCancel;
    };
    f.PopupSlot = slot;
    f.pmImg_PropertiesClick(f);
  };
  properties(0, [](TButtonForm& d) {
    EXPECT_EQ(d.cbFunc.ItemIndex(), kFuncGoToPage);
    // The list holds the names users see: the unnamed second page appears under its default name.
    EXPECT_EQ(d.cbPage.Items(), (std::vector<std::string>{"Главное", "Страница 2", "Фильмы"}));
    EXPECT_EQ(d.cbPage.Text(), "Фильмы");
    EXPECT_TRUE(d.cbPage.Visible());
    EXPECT_FALSE(d.cbExec.Visible());
    d.cbFunc.UserSelect(kFuncBack);
    EXPECT_FALSE(d.cbPage.Visible());
  });
  EXPECT_EQ(f.design()[0].ExecFile, "[back]");
  properties(0, [](TButtonForm& d) {
    EXPECT_EQ(d.cbFunc.ItemIndex(), kFuncBack);
    // Coming from "[back]" there is no page to start with, so OK waits for a choice. Item 1 of the
    // list is page 2, hence "[page:2]" below.
    d.cbFunc.UserSelect(kFuncGoToPage);
    EXPECT_FALSE(d.bOk.Enabled()) << "a link wants its page";
    d.cbPage.UserSelect(1);
    EXPECT_TRUE(d.bOk.Enabled());
  });
  EXPECT_EQ(f.design()[0].ExecFile, "[page:2]");
  properties(0, [](TButtonForm& d) { d.cbFunc.UserSelect(kFuncMainMenu); });
  EXPECT_EQ(f.design()[0].ExecFile, "[main]");
  EXPECT_EQ(f.MainMenu.Find("edit_undo").Caption(), "&Отменить: свойства кнопки");
  // A link to a removed page opens with no page chosen: nothing to take.
  properties(1, [](TButtonForm& d) {
    EXPECT_EQ(d.cbFunc.ItemIndex(), kFuncGoToPage);
    EXPECT_EQ(d.cbPage.ItemIndex(), -1);
    EXPECT_FALSE(d.bOk.Enabled());
  });
  // OK was off, so the dialog ended in a cancel and the broken link was left as it was, not
  // silently pointed at some page.
  EXPECT_EQ(f.design()[1].ExecFile, "[page:0]");
}

}  // namespace
}  // namespace orvella::editor

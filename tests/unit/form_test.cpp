/*
 * Runs forms and the application object without a real window: message boxes land in a scripted
 * list, and app.onModal plays the part of the user while a modal form is up. A test builds forms,
 * some from a small layout table, hands them to app.CreateForm and then clicks, shows or closes
 * them. The checks cover the title made from the program's path, exceptions thrown by handlers,
 * closing, placement, modal results and where images are put. Handlers for creation and the
 * position of a form have to be set before the call that uses them.
 */
#include "ui/form.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/surface.h"

namespace orvella::ui {
namespace {

// The image comes first and overlaps the button, which lets a test see that images go to a surface
// of their own. The button carries mrOk, the result the modal test expects from a click.
const ControlLayout kLayout[] = {
    Row<Image>("iPicture", {0, 0, 10, 10}),
    Row<Button>("bOk", {5, 5, 75, 25}, {.caption = "Ok", .modalResult = mrOk}),
};

// dialogs is declared before app because app is built from a reference to it. The title set here
// is the one the error boxes must show.
class FormTest : public ::testing::Test {
 protected:
  FormTest() { app.SetTitle("Orvella"); }
  platform::ScriptedDialogs dialogs;
  Application app{dialogs};
};

TEST_F(FormTest, DefaultTitleIsTheProgramNameWithLowerCaseTail) {
  // The non-ASCII bytes are Windows-1251, where a capital and its small letter are 0x20 apart:
  // \xc4 becomes \xe4. Only the last extension is cut, so A.B.EXE leaves A.B and then A.b.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\ORVELLA.EXE", "Orvella"},
      {"D:\\\xcc\xee\xe9 \xc4\xc8\xd1\xca.exe", "\xcc\xee\xe9 \xe4\xe8\xf1\xea"},  // "Мой ДИСК" -> "Мой диск"
      {"E:\\player", "player"},  // the first letter stays as it is
      {"E:\\A.B.EXE", "A.b"},
  };
  for (const auto& [path, title] : cases) {
    app.SetTitleFromProgram(path);
    EXPECT_EQ(app.Title(), title) << path;
  }
}

TEST_F(FormTest, ErrorsInHandlersGoToAnErrorBoxAndTheProgramGoesOn) {
  Form form(app, "F", kLayout);
  int after = 0;
  // Raised inside CreateForm, so it has to be set before that call; the click afterwards shows
  // that the form still works.
  form.onCreate = [](Control&) { throw Error("broken"); };
  form.Find<Button>("bOk").onClick = [&](Control&) { ++after; };
  app.CreateForm(form);
  form.Find<Button>("bOk").Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "Orvella");
  EXPECT_EQ(dialogs.messages[0].text, "broken");
  EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(after, 1);
}

// Whatever a handler throws, std or not, is told once in the error box and
// the form goes on taking events.
TEST_F(FormTest, AnyExceptionOfAHandlerIsToldOnceAndTheFormGoesOn) {
  struct NotStd {};
  struct Case {
    const char* what;
    std::function<void()> raise;
    const char* message;
  } cases[] = {
      {"std", [] { throw std::runtime_error("vector"); },
       "Внутренняя ошибка программы: действие не выполнено.\rvector"},
      {"orvella::Error", [] { throw Error("Файл не найден."); }, "Файл не найден."},
      {"not std", [] { throw NotStd{}; }, "Внутренняя ошибка программы: действие не выполнено."},
      {"int", [] { throw 42; }, "Внутренняя ошибка программы: действие не выполнено."},
  };
  Form form(app, "F", kLayout);
  app.CreateForm(form);
  Button& ok = form.Find<Button>("bOk");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    int clicks = 0;
    // Throws on the first click only. The second click goes to the same handler and must add no
    // message, which shows that it was neither disconnected nor reported twice.
    ok.onClick = [&](Control&) {
      if (++clicks == 1) c.raise();
    };
    EXPECT_NO_THROW(ok.Click());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Orvella");
    EXPECT_EQ(dialogs.messages[0].text, c.message);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Error);
    ok.Click();
    EXPECT_EQ(clicks, 2) << "the next click runs";
    EXPECT_EQ(dialogs.messages.size(), 1u);
  }
}

TEST_F(FormTest, CloseAsksFirstAndTheMainFormEndsTheProgram) {
  Form main(app, "Main"), other(app, "Other");
  bool allow = false;
  // allow is captured by reference, so the same handler first refuses the closing and later
  // permits it. A refused Close leaves the form showing and the program running.
  main.onCloseQuery = [&](Control&, bool& canClose) { canClose = allow; };
  // main has to be created first: that is what makes it the form whose closing ends the program.
  app.CreateForm(main);
  app.CreateForm(other);
  main.Show();
  other.Show();
  other.Close();
  EXPECT_FALSE(other.Showing());
  EXPECT_FALSE(app.Terminated());
  main.Close();
  EXPECT_TRUE(main.Showing());
  allow = true;
  main.Close();
  EXPECT_FALSE(main.Showing());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(FormTest, PlacementAtFirstShow) {
  Metrics m;
  m.screenWidth = 800;
  m.screenHeight = 600;
  app.SetMetrics(m);
  Form main(app, "Main"), dialog(app, "Dialog");
  app.CreateForm(main);
  app.CreateForm(dialog);
  main.SetBorderStyle(BorderStyle::None);
  main.SetPosition(FormPosition::ScreenCenter);
  main.SetClientWidth(1000);  // wider than the screen: left edge at 0
  main.SetClientHeight(200);
  main.Show();
  // Centred, the left edge would be (800 - 1000) / 2 = -100, which is raised to 0; the top is (600
  // - 200) / 2 = 200.
  EXPECT_EQ((Point{main.Left(), main.Top()}), (Point{0, 200}));
  // Moved after it is shown, so that the dialog's place must follow where the main form is now.
  // Without a border its window is as large as its client area, hence the plain 1000 and 200
  // below.
  main.SetLeft(100);
  dialog.SetBorderStyle(BorderStyle::Single);
  dialog.SetClientWidth(400);
  dialog.SetClientHeight(100);
  EXPECT_EQ(dialog.Width(), 400 + 2 * m.fixedFrame);
  EXPECT_EQ(dialog.Height(), 100 + m.captionHeight + 2 * m.fixedFrame);
  dialog.SetPosition(FormPosition::MainFormCenter);
  app.onModal = [](Form& f) { return f.ModalResult(); };
  dialog.ShowModal();
  EXPECT_EQ(dialog.Left(), 100 + (1000 - dialog.Width()) / 2);
  EXPECT_EQ(dialog.Top(), 200 + (200 - dialog.Height()) / 2);
}

TEST_F(FormTest, ModalResultFromButtonOrClose) {
  Form main(app, "Main"), box(app, "Box", kLayout);
  app.CreateForm(main);
  app.CreateForm(box);
  app.onModal = [](Form& f) {
    f.Find<Button>("bOk").Click();
    return f.ModalResult();
  };
  EXPECT_EQ(box.ShowModal(), mrOk);
  EXPECT_FALSE(box.Showing());
  // The second showing of the same form must give mrCancel, so the mrOk of the first must not
  // linger.
  app.onModal = [](Form& f) {
    f.Close();
    return f.ModalResult();
  };
  EXPECT_EQ(box.ShowModal(), mrCancel);
  EXPECT_FALSE(app.Terminated()) << "closing a modal form only ends its showing";
}

TEST_F(FormTest, PicturesLieOnAClientFillingSurfaceUnderTheOtherControls) {
  Form form(app, "F", kLayout);
  form.SetBorderStyle(BorderStyle::Single);
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  ASSERT_TRUE(form.HasPictureSurface());
  // The first child lies at the bottom, under the button. The surface has the client size without
  // the frame, though that size was set after the form was built.
  EXPECT_EQ(form.Children().front().get(), &form.PictureSurface());
  EXPECT_EQ(form.PictureSurface().Bounds(), (Rect{0, 0, 300, 200}));
  EXPECT_EQ(form.PictureSurface().Images().front()->Name(), "iPicture");
}

}  // namespace
}  // namespace orvella::ui

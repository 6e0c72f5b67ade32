// A button made of a still of a film: its two pictures, the time shown, the
// dialog over a real film and "Кадр из фильма..." in the button's properties.

#include <gtest/gtest.h>

#include <memory>

#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/dialogs/still_form.h"
#include "editor/dialogs/text_button_form.h"
#include "editor/logic/button_recipe.h"
#include "editor/logic/still_button.h"
#include "editor/main_window.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "test_pictures.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

const std::string kFilm = std::string(ORVELLA_TEST_FILMS) + "/mp4_h264.mp4";

TEST(StillButtonTest, TheLitPictureIsFramedAndBrighterTheUnlitPlain) {
  imaging::Picture still;
  still.width = 20;
  still.height = 12;
  still.pixels.assign(240, 0xFF405060u);
  const ui::TextMask caption{4, 2, std::vector<std::uint8_t>(8, 255)};
  const TextButtonLook look{{255, 220, 0}, {10, 30, 90}};
  const imaging::Picture unlit = ComposeStillButton(still, caption, look, false);
  const imaging::Picture lit = ComposeStillButton(still, caption, look, true);
  ASSERT_EQ(unlit.width, 20);
  ASSERT_EQ(unlit.height, 12 + 2 + 2 * kStillCaptionMargin);
  EXPECT_EQ(unlit.At(0, 0), 0xFF405060u);
  EXPECT_EQ(unlit.At(10, 6), 0xFF405060u);
  EXPECT_EQ(unlit.At(0, 14), 0xFF0A1E5Au);      // the band
  EXPECT_EQ(unlit.At(8, 12 + 4), 0xFFFFDC00u);  // the caption, centred
  EXPECT_EQ(unlit.At(7, 12 + 4), 0xFF0A1E5Au);
  EXPECT_EQ(lit.At(0, 0), 0xFFFFDC00u);         // the frame, 3 pixels wide
  EXPECT_EQ(lit.At(2, 9), 0xFFFFDC00u);
  // Inside it: 0x40 + (0xFF - 0x40) / 5 = 0x66, and so on.
  EXPECT_EQ(lit.At(3, 3), 0xFF66737Fu);
  EXPECT_EQ(lit.At(10, 6), 0xFF66737Fu);
  EXPECT_EQ(lit.At(8, 12 + 4), 0xFFFFDC00u);
}

TEST(StillButtonTest, TheTimeIsHoursMinutesSeconds) {
  const std::pair<double, const char*> cases[] = {
      {0, "0:00:00"}, {61.9, "0:01:01"}, {3725, "1:02:05"}, {-3, "0:00:00"}, {36000, "10:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ClockText(seconds), text) << seconds;
}

class StillCommandTest : public ::testing::Test {
 protected:
  StillCommandTest() {
    app.SetTitle("Orvella");
    app.fontFaces = {"Arial"};
    app.onRenderText = [](const std::vector<std::string>& lines, const ui::TextStyle&) {
      std::size_t longest = 0;
      for (const std::string& line : lines) longest = std::max(longest, line.size());
      const int w = static_cast<int>(longest) * 8, h = static_cast<int>(lines.size()) * 10;
      return ui::TextMask{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 255)};
    };
    form = std::make_unique<TMainForm>(app, Services{files, shell, registry, dialogs, {' ', ','}, {}});
    app.CreateForm(*form);
    app.CreateForm(buttonForm);
    app.CreateForm(chooser);
    app.CreateForm(textForm);
    app.CreateForm(stillForm);
    form->ButtonForm = &buttonForm;
    form->PicSelectForm = &chooser;
    form->TextButtonForm = &textForm;
    form->StillForm = &stillForm;
    buttonForm.pictures = &form->Pictures();
    form->Show();
    files.AddFile(kFilm, "film");
    files.AddFile("C:\\Pics\\a.bmp", test::SolidBmp(30, 20, 0xFF0000));
    form->bank().AddFiles({kFilm, "C:\\Pics\\a.bmp"});
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &stillForm) return onStill ? onStill(stillForm) : ui::mrCancel;
      if (&shown == &buttonForm) return onButton ? onButton(buttonForm) : ui::mrCancel;
      return ui::mrCancel;
    };
  }

  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> form;
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TPicSelectForm chooser{app, buttonForm, files};
  TTextButtonForm textForm{app};
  TStillForm stillForm{app};
  std::function<int(TStillForm&)> onStill;
  std::function<int(TButtonForm&)> onButton;
};

TEST_F(StillCommandTest, TheSliderChoosesTheMomentAndOkMakesBothPictures) {
  stillForm.Prepare({RecipeKind::Still, DefaultStillLook("Поход"), kFilm, -1});
  // A film of 3 seconds: the reader's own moment, 10% in.
  EXPECT_EQ(stillForm.tbMoment.Min(), 0);
  EXPECT_EQ(stillForm.tbMoment.Max(), 3);
  EXPECT_EQ(stillForm.tbMoment.Position(), 0);
  EXPECT_EQ(stillForm.stTime.Caption(), "0:00:00 из 0:00:03");
  EXPECT_EQ(stillForm.ledCaption.Text(), "Поход");
  ASSERT_TRUE(stillForm.iStill.Picture());
  EXPECT_EQ(stillForm.iStill.Picture()->width, kStillButtonWidth);
  EXPECT_TRUE(stillForm.bOk.Enabled());
  // The arrow steps a second; PageDown ten, to the end at most.
  stillForm.tbMoment.UserSetPosition(stillForm.tbMoment.PositionAfterKey(ui::Key::Right));
  stillForm.tbMoment.UserSetPosition(stillForm.tbMoment.PositionAfterKey(ui::Key::Right));
  EXPECT_EQ(stillForm.stTime.Caption(), "0:00:02 из 0:00:03");
  EXPECT_EQ(stillForm.tbMoment.PositionAfterKey(ui::Key::PageDown), 3);
  stillForm.ledCaption.UserChangeText("Поход 2", {});
  stillForm.bOkClick(stillForm.bOk);
  ASSERT_TRUE(stillForm.Result);
  const TStillForm::Made& made = *stillForm.Result;
  EXPECT_EQ(made.recipe.kind, RecipeKind::Still);
  EXPECT_EQ(made.recipe.film, kFilm);
  EXPECT_EQ(made.recipe.momentMs, 2000);
  EXPECT_EQ(made.recipe.look.lines, std::vector<std::string>{"Поход 2"});
  EXPECT_EQ(made.active.width, kStillButtonWidth);
  EXPECT_EQ(made.active.height, kStillButtonHeight + 10 + 2 * kStillCaptionMargin);
  EXPECT_EQ(made.active.At(0, 0), 0xFFFFDC00u);
  EXPECT_NE(made.inactive.At(0, 0), 0xFFFFDC00u);
}

TEST_F(StillCommandTest, AFileThatIsNoFilmSaysWhyAndOkStaysDisabled) {
  stillForm.Prepare({RecipeKind::Still, DefaultStillLook("Нет"), std::string(ORVELLA_TEST_FILMS) + "/нет такого.mp4"});
  EXPECT_FALSE(stillForm.bOk.Enabled());
  EXPECT_FALSE(stillForm.iStill.Picture());
  EXPECT_NE(stillForm.stProblem.Caption().find("нет такого.mp4: "), std::string::npos);
}

TEST_F(StillCommandTest, PropertiesGiveTheButtonAStillInOneStep) {
  const int slot = form->AddButton(10, 10, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", kFilm, false, "");
  ASSERT_GE(slot, 0);
  const std::size_t steps = form->design().History().Size();
  onStill = [](TStillForm& d) {
    d.ledCaption.UserChangeText("Поход", {});
    d.tbMoment.UserSetPosition(1);
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  onButton = [](TButtonForm& d) {
    d.FormShow(d);
    EXPECT_TRUE(d.bStill.Enabled());
    d.bStill.Click();
    EXPECT_EQ(d.iBActive.Picture()->width, kStillButtonWidth);
    return ui::mrOk;
  };
  form->PopupSlot = slot;
  form->pmImg_PropertiesClick(*form);
  const std::string folder = "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\";
  const TImg& b = form->buttonTable[slot];
  EXPECT_EQ(b.ActivePicture, folder + "Поход.png");
  EXPECT_EQ(b.InactivePicture, folder + "Поход (неактивная).png");
  EXPECT_EQ(b.ActiveImage->Width(), kStillButtonWidth);
  // The user's picture is left alone; the new ones carry the still's recipe.
  EXPECT_TRUE(files.FileExists("C:\\Pics\\a.bmp"));
  const std::optional<ButtonRecipe> recipe = form->buttonCommands().SlotRecipe(slot);
  ASSERT_TRUE(recipe);
  EXPECT_EQ(recipe->kind, RecipeKind::Still);
  EXPECT_EQ(recipe->film, kFilm);
  EXPECT_EQ(recipe->momentMs, 1000);
  EXPECT_EQ(form->design().History().Size(), steps + 1);
  form->edit_undoClick(*form);
  EXPECT_EQ(form->buttonTable[slot].ActivePicture, "C:\\Pics\\a.bmp");
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Width(), 30);
}

TEST_F(StillCommandTest, ANewButtonThatOpensAFilmGetsItsStill) {
  onStill = [](TStillForm& d) {
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  onButton = [](TButtonForm& d) {
    d.FormShow(d);
    EXPECT_FALSE(d.bOk.Enabled());
    EXPECT_FALSE(d.bStill.Enabled());
    d.cbFunc.UserSelect(kFuncRunFile);
    d.cbExec.UserSelect(d.cbExec.IndexOf(kFilm));
    EXPECT_TRUE(d.bStill.Enabled());
    d.bStill.Click();
    EXPECT_TRUE(d.bOk.Enabled());
    return ui::mrOk;
  };
  form->pmBG_addbClick(*form);
  const TImg& b = form->buttonTable[0];
  ASSERT_TRUE(b.InUse());
  EXPECT_EQ(b.ExecFile, kFilm);
  EXPECT_EQ(b.ActivePicture, "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\mp4 h264.png");
  EXPECT_EQ(b.ActiveImage->Width(), kStillButtonWidth);
  ASSERT_TRUE(form->buttonCommands().SlotRecipe(0));
  EXPECT_EQ(form->buttonCommands().SlotRecipe(0)->kind, RecipeKind::Still);
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace orvella::editor

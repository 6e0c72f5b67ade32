// A film's button made of its still: the pixels of the two pictures (the
// caption's band, the lit frame and brighter still), the still cut to a
// button's shape, the time shown, the one-button dialog over a real film,
// "Кадр из фильма..." in the button's properties, and the application's
// background jobs that make stills.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/error.h"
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

// Fractions are cut, not rounded (61.9 is one minute and one second), and a negative time shows as
// zero. Hours are not padded, so ten of them simply widen the text.
TEST(StillButtonTest, TheTimeIsHoursMinutesSeconds) {
  const std::pair<double, const char*> cases[] = {
      {0, "0:00:00"}, {61.9, "0:01:01"}, {3725, "1:02:05"}, {-3, "0:00:00"}, {36000, "10:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ClockText(seconds), text) << seconds;
}

// Builds the main window and its dialogs over in-memory fakes. No dialog waits for a user: a test
// stores a handler in onStill or onButton, and the handler works the form's controls and returns
// its modal result.
class StillCommandTest : public ::testing::Test {
 protected:
  StillCommandTest() {
    app.SetTitle("Orvella");
    app.fontFaces = {"Arial"};
    // Stands in for font rendering with a fully covered block, 8 pixels wide for each byte of the
    // longest line and 10 high for each line. Sizes are therefore predictable: a one-line caption
    // is 10 pixels high, which the height check on the finished button relies on. Bytes are
    // counted, not letters, so a Cyrillic letter in UTF-8 adds 16 pixels.
    app.onRenderText = [](const std::vector<std::string>& lines, const ui::TextStyle&) {
      std::size_t longest = 0;
      for (const std::string& line : lines) longest = std::max(longest, line.size());
      const int w = static_cast<int>(longest) * 8, h = static_cast<int>(lines.size()) * 10;
      return ui::TextMask{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 255)};
    };
    // The main form has to exist before the lines below, which store the dialogs' addresses in it
    // and hand its pictures to the button dialog.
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
    // The in-memory entry shares the path of the film on disk but holds just the word "film". The
    // still dialog is built from app alone and is never given these files, so its frames cannot
    // come from this entry.
    files.AddFile(kFilm, "film");
    files.AddFile("C:\\Pics\\a.bmp", test::SolidBmp(30, 20, 0xFF0000));
    form->bank().AddFiles({kFilm, "C:\\Pics\\a.bmp"});
    // Replaces the modal loop. The form is recognised by its address, and a dialog without a
    // handler, or one not listed here, counts as cancelled.
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &stillForm) return onStill ? onStill(stillForm) : ui::mrCancel;
      if (&shown == &buttonForm) return onButton ? onButton(buttonForm) : ui::mrCancel;
      return ui::mrCancel;
    };
  }

  // Order matters from here down: the fakes are declared before app and the forms that are
  // constructed from them, so they are built first and destroyed last.
  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> form;
  // The lambda looks at form when it is called, not when it is stored. At this point form is still
  // null; the constructor's body fills it.
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TPicSelectForm chooser{app, buttonForm, files};
  TTextButtonForm textForm{app};
  TStillForm stillForm{app};
  std::function<int(TStillForm&)> onStill;
  std::function<int(TButtonForm&)> onButton;
};

TEST_F(StillCommandTest, TheSliderChoosesTheMomentAndOkMakesBothPictures) {
  // The -1 asks for no particular moment, so the dialog picks one itself.
  stillForm.Prepare({RecipeKind::Still, DefaultStillLook("Поход"), kFilm, -1});
  // A film of 3 seconds: the reader's own moment, 10% in.
  EXPECT_EQ(stillForm.tbMoment.Min(), 0);
  EXPECT_EQ(stillForm.tbMoment.Max(), 3);
  // A tenth of 3 seconds is 0.3, and the slider counts whole seconds, so it stands at 0.
  EXPECT_EQ(stillForm.tbMoment.Position(), 0);
  EXPECT_EQ(stillForm.stTime.Caption(), "0:00:00 из 0:00:03");
  EXPECT_EQ(stillForm.ledCaption.Text(), "Поход");
  ASSERT_TRUE(stillForm.iStill.Picture());
  EXPECT_EQ(stillForm.iStill.Picture()->width, kStillButtonWidth);
  EXPECT_TRUE(stillForm.bOk.Enabled());
  // The arrow steps a second; PageDown ten, to the end at most.
  stillForm.tbMoment.UserSetPosition(stillForm.tbMoment.PositionAfterKey(ui::Key::Right));
  // PositionAfterKey only computes where a key would lead; UserSetPosition makes the move. Two
  // steps to the right end at second 2.
  stillForm.tbMoment.UserSetPosition(stillForm.tbMoment.PositionAfterKey(ui::Key::Right));
  EXPECT_EQ(stillForm.stTime.Caption(), "0:00:02 из 0:00:03");
  // From 2 a step of ten would give 12, which is held to the maximum of 3. The result is not
  // applied, so the slider stays at 2 and the recipe below records 2000 ms.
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
  // The still's height, one caption line of 10 from the fixture's text mask, and padding above and
  // below it. The sum holds because the default look places the band outside the still, not over
  // it.
  EXPECT_EQ(made.active.height, kStillButtonHeight + 10 + 2 * made.recipe.look.padding);
  // Opaque 255, 220, 0: the lit frame reaches the very corner. The inactive picture has no frame,
  // so its corner must differ.
  EXPECT_EQ(made.active.At(0, 0), 0xFFFFDC00u);
  EXPECT_NE(made.inactive.At(0, 0), 0xFFFFDC00u);
}

TEST_F(StillCommandTest, AFileThatIsNoFilmSaysWhyAndOkStaysDisabled) {
  // The path leads to no file. Prepare must not throw; the reason goes to the form's own label.
  stillForm.Prepare({RecipeKind::Still, DefaultStillLook("Нет"), std::string(ORVELLA_TEST_FILMS) + "/нет такого.mp4"});
  EXPECT_FALSE(stillForm.bOk.Enabled());
  EXPECT_FALSE(stillForm.iStill.Picture());
  // Only the file name and the colon after it are checked; the wording of the reason is left free.
  EXPECT_NE(stillForm.stProblem.Caption().find("нет такого.mp4: "), std::string::npos);
}

TEST_F(StillCommandTest, PropertiesGiveTheButtonAStillInOneStep) {
  // The button starts with one bitmap for both its states and opens the film, which is what lets
  // the dialog offer a still.
  const int slot = form->AddButton(10, 10, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", kFilm, false, "");
  ASSERT_GE(slot, 0);
  const std::size_t steps = form->design().History().Size();
  // The handlers run nested: the properties command shows the button dialog, onButton clicks
  // bStill there, and that opens the still dialog, which lands here. The moment is set to 1
  // second, hence 1000 ms in the recipe.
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
  // The properties command works on the slot named here, so this has to be set before the call.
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
  // Both pictures and the recipe arrive as a single history step, so the one undo below brings
  // back the old bitmap, 30 pixels wide.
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
    // The still button wakes only once the function is "run file" and a film is chosen. The film
    // can be found in the list because the fixture added it to the bank. OK stays disabled until
    // the still supplies a picture.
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
  // With no caption typed, the name comes from the film's file name without its extension, the
  // underscore turned into a space.
  EXPECT_EQ(b.ActivePicture, "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\mp4 h264.png");
  EXPECT_EQ(b.ActiveImage->Width(), kStillButtonWidth);
  ASSERT_TRUE(form->buttonCommands().SlotRecipe(0));
  EXPECT_EQ(form->buttonCommands().SlotRecipe(0)->kind, RecipeKind::Still);
  EXPECT_TRUE(dialogs.messages.empty());
}

constexpr std::uint32_t kStillGrey = 0xFF646464u;  // 100, 100, 100

imaging::Picture Solid(int width, int height, std::uint32_t pixel) {
  imaging::Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(width) * height, pixel);
  return p;
}

// Full coverage everywhere, so a pixel inside the caption has exactly the text colour, with no
// blending to allow for.
ui::TextMask Ink(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 255)};
}

// Yellow on blue lit, white on dark blue unlit, as the dialog's defaults.
StillButtonLook Look(CaptionPlace place, int radius = 0) {
  // Each pair is the text colour, then the fill: lit first, unlit second. The 4 is the padding.
  return {{{255, 220, 0}, {30, 80, 200}}, {{255, 255, 255}, {10, 30, 90}}, radius, 4, place};
}

TEST(StillButtonTest, PixelsOfTheStillTheBandTheTextAndTheLitFrame) {
  // A 60 x 34 still, a caption of 20 x 10 pixels of ink, 4 of padding: a
  // band of 18; the frame is 3 wide (the shorter side over 30, at least 3).
  const imaging::Picture still = Solid(60, 34, kStillGrey);
  const ui::TextMask caption = Ink(20, 10);
  // With the band below, it takes rows 34 to 51, and the centred ink covers columns 20 to 39 and
  // rows 38 to 47. Above, the band takes rows 0 to 17 and the still starts at 18. Over, it covers
  // rows 16 to 33 of the still and adds no height.
  struct Case {
    const char* what;
    CaptionPlace place;
    bool lit;
    int x, y;
    std::uint32_t pixel;
  } cases[] = {
      {"unlit: the plain still", CaptionPlace::Below, false, 0, 0, kStillGrey},
      {"unlit: the still's middle", CaptionPlace::Below, false, 30, 17, kStillGrey},
      {"unlit: the band's fill", CaptionPlace::Below, false, 2, 36, 0xFF0A1E5Au},
      {"unlit: the caption's ink", CaptionPlace::Below, false, 30, 43, 0xFFFFFFFFu},
      {"lit: the frame at the corner", CaptionPlace::Below, true, 0, 0, 0xFFFFDC00u},
      {"lit: the frame's inner edge", CaptionPlace::Below, true, 2, 20, 0xFFFFDC00u},
      {"lit: the frame at the far corner", CaptionPlace::Below, true, 59, 51, 0xFFFFDC00u},
      {"lit: inside the frame, a brighter still", CaptionPlace::Below, true, 3, 3, 0xFF8B8B8Bu},
      {"lit: the band's fill", CaptionPlace::Below, true, 3, 36, 0xFF1E50C8u},
      {"lit: the caption's ink", CaptionPlace::Below, true, 30, 43, 0xFFFFDC00u},
      {"above: the band on top", CaptionPlace::Above, false, 5, 2, 0xFF0A1E5Au},
      {"above: the still under it", CaptionPlace::Above, false, 5, 20, kStillGrey},
      // The band laid on the still's bottom lets a quarter of it through:
      // 100 x 64/255 + fill x 191/255.
      {"over: the still above the band", CaptionPlace::Over, false, 5, 10, kStillGrey},
      {"over: the band on the still", CaptionPlace::Over, false, 5, 20, 0xFF21305Du},
  };
  for (const Case& c : cases) {
    const imaging::Picture p = ComposeStillButton(still, caption, Look(c.place), c.lit);
    EXPECT_EQ(p.width, 60) << c.what;
    EXPECT_EQ(p.height, c.place == CaptionPlace::Over ? 34 : 52) << c.what;
    EXPECT_EQ(p.transparency, imaging::Transparency::Alpha);
    EXPECT_EQ(p.At(c.x, c.y), c.pixel) << c.what << std::hex << " got " << p.At(c.x, c.y);
  }
}

TEST(StillButtonTest, RoundedCornersAreSeeThroughAndTheFrameFollowsThem) {
  const imaging::Picture still = Solid(90, 51, kStillGrey);
  // The frame is 3 wide here too, so at column 12, where the corner's arc has ended, rows 0 to 2
  // are frame and row 3 is the first inside it.
  const imaging::Picture lit = ComposeStillButton(still, Ink(10, 10), Look(CaptionPlace::Below, 12), true);
  EXPECT_EQ(lit.At(0, 0), 0u) << "outside the corner's arc";
  EXPECT_EQ(lit.At(12, 0), 0xFFFFDC00u) << "the frame along the top edge";
  EXPECT_EQ(lit.At(12, 3) >> 24, 0xFFu);
  EXPECT_NE(lit.At(12, 3), 0xFFFFDC00u) << "inside the frame";
}

// Each channel gains a quarter of its distance to alpha, rounded: 100 + 155/4 = 138.75, which is
// 139 or 0x8B. At alpha 0x80 black rises by 128/4 = 32, or 0x20.
TEST(StillButtonTest, BrighterMovesAQuarterOfTheWayToWhite) {
  EXPECT_EQ(Brighter(0xFF000000u), 0xFF404040u);
  EXPECT_EQ(Brighter(0xFF646464u), 0xFF8B8B8Bu);
  EXPECT_EQ(Brighter(0xFFFFFFFFu), 0xFFFFFFFFu);
  // Premultiplied: never brighter than its alpha.
  EXPECT_EQ(Brighter(0x80000000u), 0x80202020u);
}

// The division drops the remainder: 34/30 and 54/30 both give 1 and are raised to 3, while 180/30
// gives 6.
TEST(StillButtonTest, TheFrameIsAThirtiethOfTheShorterSideAndAtLeastThree) {
  EXPECT_EQ(StillFrameWidth(60, 34), 3);
  EXPECT_EQ(StillFrameWidth(320, 180), 6);
  EXPECT_EQ(StillFrameWidth(96, 54), 3);
}

TEST(StillButtonTest, AStillIsCutFromItsMiddleToTheButtonsShape) {
  // 480 x 270: left half red, right half green, a blue column in the middle.
  imaging::Picture still = Solid(480, 270, 0xFFFF0000u);
  for (int y = 0; y < 270; ++y) {
    for (int x = 240; x < 480; ++x) still.pixels[static_cast<std::size_t>(y) * 480 + x] = 0xFF00FF00u;
  }
  struct Case {
    int width, height;
    int x;
    std::uint32_t pixel;
  } cases[] = {
      {128, 72, 0, 0xFFFF0000u},    // the same shape: scaled whole
      {128, 72, 127, 0xFF00FF00u},
      {120, 90, 0, 0xFFFF0000u},    // 4:3: 360 of the 480 columns, from 60
      {120, 90, 119, 0xFF00FF00u},
      {90, 90, 0, 0xFFFF0000u},
  };
  // Each sample is at the left or right edge of the middle row, so a cut taken from one side
  // instead of the middle could lose a colour. The square takes 270 columns starting at 105.
  for (const Case& c : cases) {
    const imaging::Picture fitted = FitStill(still, c.width, c.height);
    EXPECT_EQ(fitted.width, c.width);
    EXPECT_EQ(fitted.height, c.height);
    EXPECT_EQ(fitted.At(c.x, c.height / 2), c.pixel) << c.width << "x" << c.height << " at " << c.x;
  }
  // A 4:3 cut of a film whose middle is a thin mark keeps the mark central.
  imaging::Picture marked = Solid(480, 270, 0xFF000000u);
  for (int y = 0; y < 270; ++y) marked.pixels[static_cast<std::size_t>(y) * 480 + 240] = 0xFFFFFFFFu;
  // The target is as high as the still, so nothing is scaled: 360 columns are taken from 60 on,
  // and the mark at 240 lands on 240 - 60 = 180.
  const imaging::Picture cut = FitStill(marked, 360, 270);
  EXPECT_EQ(cut.At(180, 100), 0xFFFFFFFFu);
  EXPECT_EQ(cut.At(178, 100), 0xFF000000u);
}

// A still 2001 pixels wide and one with no pixels both throw Error, the type whose text the
// background jobs test below expects in a message.
TEST(StillButtonTest, TooLargeOrEmptyIsRefusedWithAMessage) {
  EXPECT_THROW(ComposeStillButton(Solid(2001, 10, kStillGrey), Ink(5, 5), Look(CaptionPlace::Below), false), Error);
  EXPECT_THROW(ComposeStillButton(imaging::Picture{}, Ink(5, 5), Look(CaptionPlace::Over), false), Error);
}

// Each job is a work step and a done step, run in the order queued when the pump is called. If the
// work throws, its done step is skipped, the error's text goes to a message, and the next job
// still runs.
TEST(BackgroundJobsTest, HeadlessJobsWaitForThePumpAndAFailureIsShownNotDone) {
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  app.SetTitle("Orvella");
  std::vector<std::string> log;
  app.RunInBackground([&] { log.push_back("work 1"); }, [&] { log.push_back("done 1"); });
  app.RunInBackground([&] { throw Error("Фильм пропал."); }, [&] { log.push_back("done 2"); });
  app.RunInBackground([&] { log.push_back("work 3"); },
                      [&] {
                        log.push_back("done 3");
                        // Queued from inside a done step, while the pump is running. The same pump
                        // call must pick it up.
                        app.RunInBackground([&] { log.push_back("work 4"); }, [&] { log.push_back("done 4"); });
                      });
  EXPECT_TRUE(log.empty()) << "nothing runs before the pump";
  EXPECT_EQ(app.PendingBackgroundJobs(), 3);
  EXPECT_EQ(app.RunBackgroundJobs(1), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"work 1", "done 1"}));
  // The count covers the failed job 2, job 3, and job 4, which was queued along the way.
  EXPECT_EQ(app.RunBackgroundJobs(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"work 1", "done 1", "work 3", "done 3", "work 4", "done 4"}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Фильм пропал.");
}

}  // namespace
}  // namespace orvella::editor

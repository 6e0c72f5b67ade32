// Buttons made of text: file names, the shape and its alpha, PNG written and
// read back, the dialog and the command that writes the pictures.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <span>

#include "common/error.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/main_window.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/logic/text_button.h"
#include "editor/dialogs/text_button_form.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

// The span borrows the string's memory and keeps nothing alive. In Bytes(files.ReadAll(active))
// the temporary string lasts to the end of the full expression, long enough for DecodePng to read
// it.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Turns a throw into its message so that one EXPECT can check it; "" means that fn came back
// normally. Only Error and types derived from it are caught: another exception goes on to gtest
// and fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// A stem is the lines joined by a blank, with forbidden and control characters turned into
// underscores and with blanks and dots taken off both ends. If nothing is left it becomes
// "кнопка". Reserved device names get an underscore before the extension, since Windows reserves
// nul.txt as well as nul; COM0 and CONCERT stay as they are.
TEST(TextButtonNamesTest, StemsAreSafeFileNames) {
  struct Case {
    std::vector<std::string> lines;
    std::string stem;
  };
  // The last row shows the order of cutting and trimming: 39 letters, a blank and y make 41
  // characters, the cut to 40 leaves the blank at the end, and trimming then leaves 39.
  const Case cases[] = {
      {{"Фильм"}, "Фильм"},
      {{"Часть 1", "Начало"}, "Часть 1 Начало"},
      {{"a\\b/c:d*e?f\"g<h>i|j"}, "a_b_c_d_e_f_g_h_i_j"},
      {{"tab\there"}, "tab_here"},
      {{" ..Фильм.. "}, "Фильм"},
      {{"..."}, "кнопка"},
      {{""}, "кнопка"},
      {{"CON"}, "CON_"},
      {{"nul.txt"}, "nul_.txt"},
      {{"com7"}, "com7_"},
      {{"COM0"}, "COM0"},
      {{"CONCERT"}, "CONCERT"},
      {{std::string(60, 'x')}, std::string(40, 'x')},
      {{std::string(39, 'x') + " y"}, std::string(39, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    EXPECT_EQ(TextButtonStem(c.lines), c.stem);
  }
  EXPECT_LE(TextButtonStem({std::string(200, 'z')}).size(), kMaxFileStemLength);
}

// Both names of a pair must be free before its number is taken, so the two pictures of a button
// share one number. With "Фильм.png" and "Фильм 2 (неактивная).png" present, the unnumbered pair
// and pair 2 each lack one name, and pair 3 is chosen.
TEST(TextButtonNamesTest, TheFirstPairOfFreeNamesIsChosen) {
  const std::string folder = "C:\\Proj\\Кнопки\\";
  struct Case {
    const char* what;
    std::set<std::string> taken;
    const char* active;
    const char* inactive;
  };
  const Case cases[] = {
      {"nothing there", {}, "Фильм.png", "Фильм (неактивная).png"},
      {"the lit one taken", {"Фильм.png"}, "Фильм 2.png", "Фильм 2 (неактивная).png"},
      {"only the unlit one taken", {"Фильм (неактивная).png"}, "Фильм 2.png", "Фильм 2 (неактивная).png"},
      {"the first two taken", {"Фильм.png", "Фильм 2 (неактивная).png"}, "Фильм 3.png", "Фильм 3 (неактивная).png"},
      {"a gap is reused", {"Фильм.png", "Фильм 3.png"}, "Фильм 2.png", "Фильм 2 (неактивная).png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The search asks about full paths while the table holds bare names. rfind with position 0
    // matches only at the start, so it checks the folder prefix, and substr then cuts that prefix
    // off.
    auto taken = [&](const std::string& path) {
      EXPECT_EQ(path.rfind(folder, 0), 0u);
      return c.taken.count(path.substr(folder.size())) > 0;
    };
    EXPECT_EQ(TextButtonFileNames(folder, "Фильм", taken),
              (TextButtonFiles{folder + c.active, folder + c.inactive}));
  }
  // When each name asked about is taken, the search has to end with an Error instead of counting
  // on for ever.
  EXPECT_NE(ErrorOf([&] { TextButtonFileNames(folder, "Фильм", [](const std::string&) { return true; }); }), "");
  EXPECT_EQ(TextButtonFolder("C:\\Proj\\menu.orvprj"), "C:\\Proj\\Кнопки\\");
}

TEST(TextButtonInputTest, BadFieldsAreRefusedWithAMessage) {
  // The starting input for the table below: a case changes one field of a copy, so the message
  // that comes back belongs to that field.
  const TextButtonInput good{"  Фильм ", "", "Arial", "16", true, {}, {}, "10", "8"};
  const TextButtonSettings settings = ReadTextButtonInput(good);
  EXPECT_EQ(settings.lines, (std::vector<std::string>{"Фильм"}));
  EXPECT_EQ(settings.style.points, 16);
  EXPECT_EQ(settings.radius, 10);
  EXPECT_EQ(settings.padding, 8);
  TextButtonInput two = good;
  two.line2 = "вторая";
  EXPECT_EQ(ReadTextButtonInput(two).lines.size(), 2u);
  // A filled second line with an empty first one gives a single line, not an empty row above the
  // text.
  TextButtonInput onlySecond = good;
  onlySecond.line1 = "";
  onlySecond.line2 = "вторая";
  EXPECT_EQ(ReadTextButtonInput(onlySecond).lines, (std::vector<std::string>{"вторая"}));

  struct Case {
    const char* what;
    std::function<void(TextButtonInput&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"no text", [](TextButtonInput& i) { i.line1 = ""; }, "Введите текст кнопки."},
      {"blanks only", [](TextButtonInput& i) { i.line1 = "   "; }, "Введите текст кнопки."},
      {"a line too long", [](TextButtonInput& i) { i.line2 = std::string(101, 'x'); },
       "Строка текста кнопки длиннее 100 знаков."},
      {"no face", [](TextButtonInput& i) { i.face = ""; }, "Выберите шрифт."},
      {"size too small", [](TextButtonInput& i) { i.points = "5"; }, "Размер шрифта - целое число от 6 до 200."},
      {"size absurd", [](TextButtonInput& i) { i.points = "5000"; }, "Размер шрифта - целое число от 6 до 200."},
      {"size in letters", [](TextButtonInput& i) { i.points = "abc"; }, "Размер шрифта - целое число от 6 до 200."},
      {"size empty", [](TextButtonInput& i) { i.points = ""; }, "Размер шрифта - целое число от 6 до 200."},
      {"negative radius", [](TextButtonInput& i) { i.radius = "-1"; },
       "Скругление углов - целое число от 0 до 200."},
      {"padding too large", [](TextButtonInput& i) { i.padding = "201"; },
       "Поля вокруг текста - целое число от 0 до 200."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextButtonInput input = good;
    c.change(input);
    EXPECT_EQ(ErrorOf([&] { ReadTextButtonInput(input); }), c.message);
  }
}

TEST(TextButtonShapeTest, RoundedCornersAreTransparentAndAntialiased) {
  // With r = 8 the arcs take columns 0 to 7 and 32 to 39 and rows 0 to 7 and 12 to 19. That leaves
  // straight edges between them, so (0, 10) and (20, 0) are border pixels that must still be fully
  // covered.
  const int w = 40, h = 20, r = 8;
  for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
    EXPECT_EQ(RoundedCoverage(x, y, w, h, r), 0) << x << "," << y;
  }
  // Inside, and along the straight edges, the shape covers whole pixels.
  for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{20, 10}, {0, 10}, {w - 1, 10}, {20, 0}, {20, h - 1}}) {
    EXPECT_EQ(RoundedCoverage(x, y, w, h, r), 255) << x << "," << y;
  }
  EXPECT_EQ(RoundedCoverage(-1, 5, w, h, r), 0);
  EXPECT_EQ(RoundedCoverage(w, 5, w, h, r), 0);
  // The arc: partly covered pixels, the same in every corner.
  int partial = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = RoundedCoverage(x, y, w, h, r);
      // Only the arcs have values between 0 and 255, so this counts their antialiased pixels; the
      // total must exceed 4 * 8 / 2 = 16, or more than four to a corner on average.
      if (c > 0 && c < 255) ++partial;
      EXPECT_EQ(c, RoundedCoverage(w - 1 - x, y, w, h, r));
      EXPECT_EQ(c, RoundedCoverage(x, h - 1 - y, w, h, r));
    }
  }
  EXPECT_GT(partial, 4 * r / 2);
  // No radius: a plain rectangle; a radius past half the side is half of it.
  EXPECT_EQ(RoundedCoverage(0, 0, w, h, 0), 255);
  // The shorter side is 20, so 500 has to act as 10. Row 3 crosses the arcs of that radius, where
  // a wrong limit would show.
  for (int x = 0; x < w; ++x) EXPECT_EQ(RoundedCoverage(x, 3, w, h, 500), RoundedCoverage(x, 3, w, h, h / 2));
}

// Text coverage in a block, a full-ink column and a half-ink column.
ui::TextMask Mask() {
  ui::TextMask mask{6, 4, std::vector<std::uint8_t>(24, 0)};
  for (int y = 0; y < 4; ++y) {
    mask.coverage[y * 6 + 1] = 255;
    mask.coverage[y * 6 + 3] = 128;
  }
  return mask;
}

TEST(TextButtonShapeTest, TheTextIsLaidOverTheFillInsideTheShape) {
  const TextButtonLook look{{255, 255, 0}, {0, 0, 200}};
  const imaging::Picture p = ComposeTextButton(Mask(), look, 5, 5);
  // Padding goes on both sides of the 6 by 4 mask: 6 + 2 * 5 = 16 and 4 + 2 * 5 = 14. Pixels are
  // packed as alpha, red, green, blue from the top byte down.
  ASSERT_EQ(p.width, 16);
  ASSERT_EQ(p.height, 14);
  EXPECT_EQ(p.transparency, imaging::Transparency::Alpha);
  EXPECT_EQ(p.At(0, 0), 0u);                 // outside the rounded corner
  EXPECT_EQ(p.At(15, 13), 0u);
  EXPECT_EQ(p.At(0, 7), 0xFF0000C8u);        // the fill
  EXPECT_EQ(p.At(5 + 1, 5 + 2), 0xFFFFFF00u);  // full ink
  // Red and green are 255 * 128 / 255 = 128, or 0x80; blue is what the fill keeps, 200 * 127 / 255
  // = 99.6, rounded to 100, or 0x64. The offset 5 skips the padding.
  EXPECT_EQ(p.At(5 + 3, 5 + 2), 0xFF808064u);  // half ink: halfway between
  // On the arc the colour is premultiplied by the shape's coverage.
  const std::uint32_t arc = RoundedCoverage(1, 1, 16, 14, 5);
  // At 0 or 255 the check of the colour below would not exercise the scaling, so the pixel must
  // really lie on the arc.
  ASSERT_GT(arc, 0u);
  ASSERT_LT(arc, 255u);
  // The fill has only blue, so one channel is scaled. Adding 127 before dividing by 255 rounds to
  // the nearest: a coverage of 128 would give (25600 + 127) / 255 = 100.
  EXPECT_EQ(p.At(1, 1), arc << 24 | ((200 * arc + 127) / 255));
  EXPECT_NE(ErrorOf([] { ComposeTextButton(ui::TextMask{1990, 10, std::vector<std::uint8_t>(19900)}, {}, 0, 6); }),
            "");
}

TEST(TextButtonPngTest, WhatIsWrittenReadsBackAsDrawn) {
  // Every coverage of the text and every alpha of the arcs.
  ui::TextMask ramp{256, 3, std::vector<std::uint8_t>(256 * 3)};
  for (int i = 0; i < 256 * 3; ++i) ramp.coverage[i] = static_cast<std::uint8_t>(i % 256);
  const imaging::Picture drawn = ComposeTextButton(ramp, {{250, 240, 10}, {20, 60, 130}}, 30, 12);
  // And every premultiplied colour a channel can hold at each alpha.
  imaging::Picture all;
  all.width = 256;
  all.height = 256;
  all.transparency = imaging::Transparency::Alpha;
  for (std::uint32_t a = 0; a < 256; ++a) {
    for (std::uint32_t c = 0; c < 256; ++c) {
      // A premultiplied channel may not exceed its alpha, and c * a / 255 keeps to that: a = 100
      // and c = 200 give 78 for red, then 22 for green and 39 for blue. At alpha 0 the whole pixel
      // is 0.
      const std::uint32_t v = a == 0 ? 0 : c * a / 255;
      all.pixels.push_back(a << 24 | v << 16 | (a - v) << 8 | v / 2);
    }
  }
  for (const imaging::Picture* p : std::initializer_list<const imaging::Picture*>{&drawn, &all}) {
    // PNG stores colour that is not multiplied by alpha, so writing divides and reading multiplies
    // again. The rounding in the two steps has to cancel out for each pixel, which is why the
    // comparison below is exact.
    const std::string png = imaging::EncodePng(*p);
    const imaging::Picture read = imaging::DecodePng("button.png", Bytes(png));
    EXPECT_EQ(read.width, p->width);
    EXPECT_EQ(read.height, p->height);
    EXPECT_EQ(read.transparency, imaging::Transparency::Alpha);
    EXPECT_TRUE(read.pixels == p->pixels);
  }
  EXPECT_NE(ErrorOf([] { imaging::EncodePng(imaging::Picture{}); }), "");
}

// The dialog and the command on the main window, with text "drawn" as one
// block of ink per character.
class TextButtonCommandTest : public ::testing::Test {
 protected:
  TextButtonCommandTest() {
    files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    app.SetTitle("Orvella");
    app.fontFaces = {"Arial", "Courier New", "Tahoma"};
    app.onRenderText = [this](const std::vector<std::string>& lines, const ui::TextStyle& style) {
      rendered.push_back(style);
      // The width follows the longest line in bytes: "Фильм" as five one-byte letters gives 5 * 4
      // = 20 pixels. Two lines give a height of 12. The coverage is 200 throughout, so any pixel
      // within the text area has ink.
      std::size_t longest = 0;
      for (const std::string& line : lines) longest = std::max(longest, line.size());
      const int w = static_cast<int>(longest) * 4, h = static_cast<int>(lines.size()) * 6;
      return ui::TextMask{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 200)};
    };
    form = std::make_unique<TMainForm>(app, Services{files, shell, registry, dialogs, {' ', ','}, {}});
    app.CreateForm(*form);
    app.CreateForm(buttonForm);
    app.CreateForm(chooser);
    app.CreateForm(textForm);
    form->ButtonForm = &buttonForm;
    form->PicSelectForm = &chooser;
    form->TextButtonForm = &textForm;
    buttonForm.pictures = &form->Pictures();
    form->Show();
    // Answers a modal form; the return value is its result. For the properties dialog it first
    // notes the pictures and the preview as they stand at opening, then types left 30 and top 40,
    // where the new button is expected. Forms without a branch here are cancelled.
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &textForm) return onText ? onText(textForm) : ui::mrCancel;
      if (&shown == &buttonForm) {
        shownActive = buttonForm.FActivePicture;
        shownInactive = buttonForm.FInactivePicture;
        activePreview = buttonForm.iBActive.Picture();
        buttonForm.ledLeft.SetText("30");
        buttonForm.ledTop.SetText("40");
        return buttonOk ? ui::mrOk : ui::mrCancel;
      }
      return ui::mrCancel;
    };
  }

  // A person typing the text and pressing OK.
  std::function<int(TTextButtonForm&)> Type(const char* line1, const char* line2 = "") {
    // The pointers are captured, not the text, so the arguments must outlive the returned
    // function; string literals do.
    return [line1, line2](TTextButtonForm& d) {
      d.ledLine1.UserChangeText(line1, {});
      d.ledLine2.UserChangeText(line2, {});
      d.bOkClick(d.bOk);
      return d.ModalResult();
    };
  }

  std::vector<std::string> Bank() const { return form->bank().Paths(); }

  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  // Members are built in the order they are declared and destroyed in reverse: app takes dialogs,
  // and the forms below take app, so those must stand above their users.
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> form;
  // form is still null when this lambda is made, since the constructor body creates the main form
  // later; it is only read when the lambda runs.
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TPicSelectForm chooser{app, buttonForm, files};
  TTextButtonForm textForm{app};
  std::function<int(TTextButtonForm&)> onText;
  bool buttonOk = true;
  std::vector<ui::TextStyle> rendered;
  std::string shownActive, shownInactive;
  ui::PicturePtr activePreview;
};

TEST_F(TextButtonCommandTest, TheDialogPreviewsBothPicturesAtTheirSize) {
  textForm.ledLine1.SetText("Прошлая кнопка");
  textForm.Prepare();
  EXPECT_EQ(textForm.cbFace.Items(), app.fontFaces);
  EXPECT_EQ(textForm.cbFace.Text(), "Arial");
  // No film to start from: the last button's text is gone.
  EXPECT_EQ(textForm.ledLine1.Text(), "");
  EXPECT_EQ(textForm.stProblem.Caption(), "Введите текст кнопки.");
  textForm.ledLine1.UserChangeText("Фильм", {});
  ASSERT_TRUE(textForm.iActivePreview.Picture());
  ASSERT_TRUE(textForm.iInactivePreview.Picture());
  // "Фильм", 5 characters of 4 x 6, with 10 pixels of padding.
  EXPECT_EQ(textForm.iActivePreview.Width(), 40);
  EXPECT_EQ(textForm.iActivePreview.Height(), 26);
  EXPECT_GE(textForm.iInactivePreview.Left(), textForm.iActivePreview.Left() + 40);
  // The middle of a 40 by 26 picture lies in the block of ink, columns 10 to 29 and rows 10 to 15,
  // so the inked parts are compared here.
  EXPECT_NE(textForm.iActivePreview.Picture()->At(20, 13), textForm.iInactivePreview.Picture()->At(20, 13));

  textForm.ledSize.UserChangeText("24", {});
  textForm.cbFace.UserSelect(1);
  textForm.cbBold.UserSetChecked(false);
  EXPECT_EQ(rendered.back().points, 24);
  EXPECT_EQ(rendered.back().face, "Courier New");
  EXPECT_FALSE(rendered.back().bold);
  textForm.ledLine2.UserChangeText("вторая строка", {});
  EXPECT_EQ(textForm.iActivePreview.Height(), 12 + 20);

  textForm.ledSize.UserChangeText("1000", {});
  EXPECT_FALSE(textForm.iActivePreview.Picture());
  EXPECT_EQ(textForm.stProblem.Caption(), "Размер шрифта - целое число от 6 до 200.");
  textForm.ledSize.UserChangeText("16", {});
  EXPECT_EQ(textForm.stProblem.Caption(), "");
}

TEST_F(TextButtonCommandTest, OkWritesTwoPngsToTheBankAndAddsTheButtonInOneStep) {
  onText = Type("Фильм: 1/2");
  form->edit_textbtnClick(*form);
  const std::string active = "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\Фильм_ 1_2.png";
  const std::string inactive = "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\Фильм_ 1_2 (неактивная).png";
  ASSERT_TRUE(files.FileExists(active));
  ASSERT_TRUE(files.FileExists(inactive));
  ASSERT_TRUE(textForm.Result);
  EXPECT_TRUE(imaging::DecodePng(active, Bytes(files.ReadAll(active))).pixels == textForm.Result->active.pixels);
  EXPECT_TRUE(imaging::DecodePng(inactive, Bytes(files.ReadAll(inactive))).pixels ==
              textForm.Result->inactive.pixels);
  EXPECT_EQ(Bank(), (std::vector<std::string>{active, inactive}));
  // The properties dialog opened with both pictures set and shown.
  EXPECT_EQ(shownActive, active);
  EXPECT_EQ(shownInactive, inactive);
  ASSERT_TRUE(activePreview);
  EXPECT_EQ(activePreview->width, textForm.Result->active.width);
  const TImg& slot = form->buttonTable[0];
  ASSERT_TRUE(slot.InUse());
  EXPECT_EQ(slot.ActivePicture, active);
  EXPECT_EQ(slot.InactivePicture, inactive);
  EXPECT_EQ(slot.ActiveImage->Left(), 30);
  EXPECT_TRUE(form->Modified);
  // One step: undo takes the button away; the files and the bank stay.
  form->edit_undoClick(*form);
  EXPECT_FALSE(form->buttonTable[0].InUse());
  // Nothing else may remain to be undone: the added button, its place and its pictures were
  // recorded as one step.
  EXPECT_FALSE(form->design().History().CanUndo());
  EXPECT_TRUE(files.FileExists(active));

  // The same text again never touches the first pair.
  const std::string first = files.ReadAll(active);
  form->edit_textbtnClick(*form);
  // The files of the undone button still exist, so the second run takes the pair numbered 2. A
  // write count of 1 shows that the first file was not rewritten, even with equal bytes.
  EXPECT_EQ(files.WriteCount(active), 1);
  EXPECT_EQ(files.ReadAll(active), first);
  EXPECT_EQ(form->buttonTable[0].ActivePicture, "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\Фильм_ 1_2 2.png");
  EXPECT_TRUE(files.FileExists("C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\Фильм_ 1_2 2 (неактивная).png"));
}

// A project with a chosen name gets its "Кнопки" folder next to the project file, where an unnamed
// one used the folder under Documents.
TEST_F(TextButtonCommandTest, ASavedProjectGetsItsButtonsBesideIt) {
  form->SetWorkFile("C:\\Menus\\Лето\\menu.orvprj");
  form->Document.NameChosen();
  files.AddFolder("C:\\Menus\\Лето\\");
  onText = Type("Лето");
  form->edit_textbtnClick(*form);
  EXPECT_TRUE(files.FileExists("C:\\Menus\\Лето\\Кнопки\\Лето.png"));
  EXPECT_TRUE(files.FileExists("C:\\Menus\\Лето\\Кнопки\\Лето (неактивная).png"));
}

// The bank held nothing before: the two rows of the cancelled button go,
// the first of the list as well.
TEST_F(TextButtonCommandTest, CancelledPropertiesLeaveAnEmptyBankEmpty) {
  ASSERT_EQ(form->bank().Count(), 0);
  // The text dialog is accepted and only the properties dialog after it is cancelled, so the files
  // and bank rows made for that dialog have to be taken back.
  buttonOk = false;
  onText = Type("Фильм");
  form->edit_textbtnClick(*form);
  EXPECT_EQ(form->bank().Count(), 0);
  EXPECT_FALSE(files.FileExists("C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\Фильм.png"));
  EXPECT_FALSE(form->buttonTable[0].InUse());
}

TEST_F(TextButtonCommandTest, NothingIsWrittenForBadInputCancelOrAFailedWrite) {
  auto written = [this] {
    std::vector<std::string> pngs;
    for (const std::string& p : files.Paths()) {
      if (p.find(".png") != std::string::npos) pngs.push_back(p);
    }
    return pngs;
  };
  // Bad input: OK says why and the dialog stays open.
  onText = [](TTextButtonForm& d) {
    d.ledLine1.UserChangeText("   ", {});
    EXPECT_EQ(ErrorOf([&] { d.bOkClick(d.bOk); }), "Введите текст кнопки.");
    d.ledLine1.UserChangeText("Фильм", {});
    d.ledSize.UserChangeText("0", {});
    EXPECT_EQ(ErrorOf([&] { d.bOkClick(d.bOk); }), "Размер шрифта - целое число от 6 до 200.");
    EXPECT_EQ(d.ModalResult(), ui::mrNone);
    EXPECT_FALSE(d.Result);
    d.ledSize.UserChangeText("16", {});
    // The fields are valid again at this point, so what keeps the files from being written is the
    // cancel alone.
    return ui::mrCancel;
  };
  form->edit_textbtnClick(*form);
  EXPECT_TRUE(written().empty());
  EXPECT_TRUE(Bank().empty());

  // The second picture cannot be written: the first goes too.
  files.AddFolder("C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\");
  files.FailWrites("C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\Фильм (неактивная).png");
  onText = Type("Фильм");
  EXPECT_NE(ErrorOf([&] { form->edit_textbtnClick(*form); }).find("Фильм (неактивная).png"), std::string::npos);
  EXPECT_TRUE(written().empty());
  EXPECT_TRUE(Bank().empty());
  EXPECT_FALSE(form->buttonTable[0].InUse());
}

// Cancelling the button's properties takes the pictures and their rows
// away, and with them the bank's change: closing asks only when it did before.
TEST_F(TextButtonCommandTest, CancelLeavesTheBanksChangeMarkAsItFoundIt) {
  buttonOk = false;
  onText = Type("Фильм");
  ASSERT_FALSE(form->BankChanged());
  form->edit_textbtnClick(*form);
  EXPECT_TRUE(Bank().empty());
  EXPECT_FALSE(form->BankChanged());
  bool canClose = false;
  form->FormCloseQuery(*form, canClose);
  EXPECT_TRUE(dialogs.messages.empty()) << "closing does not ask";

  // Now the mark is set before the command starts. The cancel must put back the earlier value
  // rather than clear it, or a real change to the bank would be lost without a question.
  form->MarkBankChanged();
  form->edit_textbtnClick(*form);
  EXPECT_TRUE(form->BankChanged());
}

}  // namespace
}  // namespace orvella::editor

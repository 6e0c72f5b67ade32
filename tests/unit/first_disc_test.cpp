// What a new user meets on the way to a first disc, through the editor's
// real commands: a background from outside the bank.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/guide_form.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/logic/button_recipe.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

using platform::MessageAnswer;

// The case tables compare this path as it stands, both as the background and as a bank entry, so
// the spelling of its letters matters.
constexpr const char* kSea = "C:\\Фото\\море.bmp";

// The dialogs are members of the fixture, so one pair serves one main form after another when a
// test calls StartWithDialogs in a loop. The app, files and shell they are built from come from a
// base class, which is constructed before the members.
class FirstDiscTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  FirstDiscTest() {
    files.AddFile(kSea, test::SolidBmp(300, 200, 0x336699));
    files.AddFile("C:\\Фото\\битая.bmp", "BM not a bitmap");
    files.AddFile("C:\\Фото\\кадр.gif", "GIF89a");
    app.CreateForm(buttonForm);
    app.CreateForm(chooser);
    // Stands in for the user while a modal form is up. Forms are told apart by address; the
    // visibility of bOther is noted before onChooser runs, so a script cannot disturb it. With no
    // script set the chooser is cancelled, and so is a form other than the chooser.
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &chooser) {
        chooserShown = true;
        otherShown = chooser.bOther.Visible();
        return onChooser ? onChooser(chooser) : ui::mrCancel;
      }
      return ui::mrCancel;
    };
  }

  // Start() has to come first, because the pictures both dialogs point to belong to the main form
  // it returns. Tests that loop over cases call this once per case, which points the dialogs at
  // that case's form.
  TMainForm& StartWithDialogs() {
    TMainForm& f = Start();
    f.ButtonForm = &buttonForm;
    f.PicSelectForm = &chooser;
    buttonForm.pictures = &f.Pictures();
    chooser.pictures = &f.Pictures();
    return f;
  }

  // The lambda reads form when it is called and not when the member is built, which is before a
  // test has called Start(); the paths can be asked for only after that. chooser takes buttonForm
  // by reference and so is declared after it.
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TPicSelectForm chooser{app, buttonForm, files};
  std::function<int(TPicSelectForm&)> onChooser;
  bool chooserShown = false;
  bool otherShown = false;
};

// Returned by the scripts that click bOther, in place of mrOk or mrCancel: the script itself
// neither accepts nor cancels the choice, so the background has to come from the click.
constexpr int kStillOpen = 99;

// "Другая картинка..." in the background's chooser: the file joins the bank
// and is the background in one step; the bank's change marks the document.
TEST_F(FirstDiscTest, AnotherPictureJoinsTheBankAndBecomesTheBackground) {
  struct Case {
    const char* what;
    std::vector<std::string> bank;
    std::optional<std::string> picked;  // the open dialog's answer; nullopt: cancelled
    std::vector<std::string> messages;
    std::string background;             // after
    std::vector<std::string> bankAfter;
  };
  const std::string noPicture =
      "В банке файлов нет ни одной картинки!\rКартинку из любой папки возьмёт кнопка \"Другая картинка...\".";
  const std::string noFile =
      "В банке файлов нет ни одного файла!\rКартинку из любой папки возьмёт кнопка \"Другая картинка...\".";
  // Paths are matched without regard to case: with МОРЕ.BMP in the bank, picking море.bmp adds no
  // second entry and leaves the bank's spelling alone, while the background takes the spelling
  // that was picked.
  const Case cases[] = {
      {"an empty bank", {}, kSea, {noFile}, kSea, {kSea}},
      {"a bank of films", {"C:\\Pics\\a.avi"}, kSea, {noPicture}, kSea, {"C:\\Pics\\a.avi", kSea}},
      {"a bank with pictures", {"C:\\Pics\\bg.bmp"}, kSea, {}, kSea, {"C:\\Pics\\bg.bmp", kSea}},
      {"already in the bank, other case", {"C:\\ФОТО\\МОРЕ.BMP"}, kSea, {}, kSea, {"C:\\ФОТО\\МОРЕ.BMP"}},
      {"the open dialog cancelled", {}, std::nullopt, {noFile}, "", {}},
      {"a file that does not decode", {}, "C:\\Фото\\битая.bmp", {noFile}, "", {}},
      {"not a picture the disc shows", {}, "C:\\Фото\\кадр.gif",
       {noFile, "Фоном может быть только картинка JPG, JPEG, PNG или BMP: C:\\Фото\\кадр.gif"},
       "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = StartWithDialogs();
    files.AddFile("C:\\Pics\\a.avi", "film");
    f.bank().AddFiles(c.bank);
    // Read after the bank is filled, since filling it may already mark the document. The cases
    // that change nothing compare with this value and not with false.
    const bool markedBefore = f.Document.OtherChanges();
    // The lists are compared whole further down, so what starting the form and filling the bank
    // left in them has to go first.
    dialogs.messages.clear();
    dialogs.fileDialogs.clear();
    if (c.picked) {
      dialogs.openAnswers.push_back(std::vector<std::string>{*c.picked});
    } else {
      dialogs.openAnswers.push_back(std::nullopt);
    }
    // The fixture lives through the whole loop; without the reset a chooser shown in an earlier
    // case would count for this one.
    chooserShown = false;
    onChooser = [](TPicSelectForm& d) {
      d.bOther.Click();
      return kStillOpen;
    };
    const std::size_t steps = f.design().History().Position();
    f.MainMenu.Find("edit_bgchg").Click();
    EXPECT_TRUE(chooserShown);
    EXPECT_TRUE(otherShown);
    std::vector<std::string> texts;
    for (const auto& m : dialogs.messages) texts.push_back(m.text);
    // A picture that does not decode names itself in the reader's words.
    if (std::string(c.what) == "a file that does not decode") {
      // The wording of this message is not fixed here, only that it holds the path. It is then
      // dropped, so that the remaining {noFile} can be compared with the table like in the other
      // cases.
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_NE(texts[1].find("C:\\Фото\\битая.bmp"), std::string::npos) << texts[1];
      texts.pop_back();
    }
    EXPECT_EQ(texts, c.messages);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].options.title, "Другая картинка...");
    EXPECT_EQ(dialogs.fileDialogs[0].options.filter, "Картинки (*.jpg; *.jpeg; *.bmp; *.png)|*.jpg; *.jpeg; *.bmp; *.png");
    EXPECT_FALSE(dialogs.fileDialogs[0].options.multiSelect);
    EXPECT_EQ(f.BackgroundFile, c.background);
    EXPECT_EQ(f.bank().Paths(), c.bankAfter);
    // A cancelled or refused choice leaves no undo step and no new mark on the document.
    if (c.background.empty()) {
      EXPECT_EQ(f.design().History().Position(), steps);
      EXPECT_EQ(f.Document.OtherChanges(), markedBefore);
      continue;
    }
    // The width of 300 is that of the bitmap registered for kSea, which shows that the picture
    // itself was loaded and not just its name stored.
    ASSERT_TRUE(f.iBG.Picture());
    EXPECT_EQ(f.iBG.Picture()->width, 300);
    EXPECT_TRUE(f.Document.OtherChanges());
    // One step: undo takes the background back and leaves the bank.
    EXPECT_EQ(f.design().History().Position(), steps + 1);
    f.MainMenu.Find("edit_undo").Click();
    EXPECT_EQ(f.BackgroundFile, "");
    EXPECT_EQ(f.bank().Paths(), c.bankAfter);
  }
}

// The open dialog starts where the bank's dialog was last, and leaves its
// folder there for the next time.
TEST_F(FirstDiscTest, AnotherPictureStartsInTheBanksLastFolder) {
  files.AddFolder("C:\\Фото\\");
  files.AddFolder("C:\\Work\\");
  struct Case {
    const char* what;
    std::string remembered;
    std::string project;  // saved as, "" untitled
    std::string initial;
  } cases[] = {
      {"the bank's last folder", "C:\\Фото\\", "", "C:\\Фото\\"},
      {"nothing remembered, untitled", "", "", ""},
      {"nothing remembered, a saved project", "", "C:\\Work\\p.orvprj", "C:\\Work\\"},
      {"the remembered folder is gone", "C:\\Gone\\", "C:\\Work\\p.orvprj", "C:\\Work\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    registry.WriteSetting(kBankFolderSetting, c.remembered);
    TMainForm& f = StartWithDialogs();
    // Saving is what gives the project a folder to fall back on. The save dialog takes its answer
    // from saveAnswers.
    if (!c.project.empty()) {
      dialogs.saveAnswers.push_back(c.project);
      f.MainMenu.Find("file_save").Click();
    }
    // The save above may have recorded a dialog of its own, and the check below expects exactly
    // one.
    dialogs.fileDialogs.clear();
    dialogs.openAnswers.push_back(std::vector<std::string>{kSea});
    onChooser = [](TPicSelectForm& d) {
      d.bOther.Click();
      return kStillOpen;
    };
    f.MainMenu.Find("edit_bgchg").Click();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].options.initialFolder, c.initial);
    // This is the folder of kSea, the file picked in each case, whatever folder the dialog started
    // in.
    EXPECT_EQ(registry.ReadSetting(kBankFolderSetting), "C:\\Фото\\");
  }
}

// The button dialog's pictures come from the bank only.
TEST_F(FirstDiscTest, TheButtonDialogsChooserHasNoOtherPicture) {
  TMainForm& f = StartWithDialogs();
  f.bank().AddFiles({"C:\\Pics\\a.bmp"});
  // Opening the chooser for the background first sets otherShown to true, so the false below can
  // only come from the second showing, and the same chooser form has to hide a button it has just
  // shown.
  f.MainMenu.Find("edit_bgchg").Click();
  EXPECT_TRUE(otherShown);
  buttonForm.bBActiveChg.Click();
  EXPECT_FALSE(otherShown);
}

// A button drawn by the editor, its files in the bank, is not offered as
// the background; a photo is.
TEST_F(FirstDiscTest, TheChooserLeavesOutPicturesDrawnForButtons) {
  // One picture of 2x1 pixels goes into both PNG files, so the recipe is the only difference in
  // their content that the chooser can go by.
  imaging::Picture small;
  small.width = 2;
  small.height = 1;
  small.transparency = imaging::Transparency::Alpha;
  small.pixels = {0xFF112233u, 0xFF445566u};
  ButtonRecipe recipe;
  recipe.look.lines = {"Лето"};
  recipe.look.style = {"Arial", 16, true};
  files.AddFile("C:\\Фото\\Моя кнопка.png", PngWithRecipe(imaging::EncodePng(small), recipe));
  files.AddFile("C:\\Фото\\горы.png", imaging::EncodePng(small));
  TMainForm& f = StartWithDialogs();
  f.bank().AddFiles({"C:\\Фото\\Моя кнопка.png", kSea, "C:\\Фото\\горы.png"});
  std::vector<std::string> listed;
  // The list is copied while the chooser is up, which is when it holds what the user would see.
  onChooser = [&listed](TPicSelectForm& d) {
    listed = d.lbPics.Items();
    return ui::mrCancel;
  };
  f.MainMenu.Find("edit_bgchg").Click();
  // The bank got море.bmp before горы.png, yet the list has горы first: its order is not the order
  // of adding.
  EXPECT_EQ(listed, (std::vector<std::string>{"C:\\Фото\\горы.png", kSea}));
  EXPECT_TRUE(dialogs.messages.empty());
}

// F1 and Помощь > Как сделать диск open the built-in guide: five steps,
// each with the names and keys the editor really has.
TEST_F(FirstDiscTest, F1OpensTheGuideOfFiveSteps) {
  TMainForm& f = Start();
  // The item found by the key is compared by address with the one in the menu, so F1 and the menu
  // command cannot drift apart.
  ui::MenuItem* item = f.MainMenu.ItemForShortcut({ui::Key::F1, 0});
  ASSERT_EQ(item, &f.MainMenu.Find("help_guide"));
  EXPECT_EQ(item->Caption(), "Как сделать &диск");
  std::vector<std::string> shown;
  // Replaces the fixture's handler. GuideForm() is asked at the time of showing and may give null,
  // hence the test before the comparison. One showing adds six texts: the caption and five steps.
  app.onModal = [&](ui::Form& form) -> int {
    if (TGuideForm* guide = f.GuideForm(); guide && &form == guide) {
      shown.push_back(form.Caption());
      for (ui::StaticText* step : {&guide->stStep1, &guide->stStep2, &guide->stStep3, &guide->stStep4, &guide->stStep5})
        shown.push_back(step->Caption());
    }
    return ui::mrCancel;
  };
  item->Click();
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], "Как сделать диск");
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with "1. ", "2. " and so on.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(shown[i].rfind(std::to_string(i) + ". ", 0), 0u) << shown[i];
  // What the steps name is what the window calls it.
  for (const char* name : {"Банк файлов", "Добавить", "Визуальный редактор", "Подготовка каталога для записи",
                           "Проверить", "Копировать файлы в папку", "Другая картинка..."})
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& s) {
      return s.find(std::string("\"") + name + "\"") != std::string::npos;
    })) << name;
  // These checks tie the names quoted in the guide to the real captions: renaming a tab or button
  // fails here until the guide follows.
  EXPECT_EQ(f.tshFileBank.Caption(), "Банк файлов");
  EXPECT_EQ(f.tshEdit.Caption(), "Визуальный редактор");
  EXPECT_EQ(f.tshRecord.Caption(), "Подготовка каталога для записи");
  EXPECT_EQ(f.bCheckDisc.Caption(), "Проверить");
  EXPECT_EQ(f.bDOk.Caption(), "Копировать файлы в папку");
  EXPECT_EQ(chooser.bOther.Caption(), "Другая картинка...");
  // Shown again, the same window.
  const TGuideForm* first = f.GuideForm();
  // The second showing adds six more texts, 12 in all, and the unchanged address shows that the
  // guide form is kept.
  item->Click();
  EXPECT_EQ(f.GuideForm(), first);
  EXPECT_EQ(shown.size(), 12u);
}

}  // namespace
}  // namespace orvella::editor

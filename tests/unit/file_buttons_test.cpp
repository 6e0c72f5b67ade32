// Buttons for many files in one step, and a text button that opens a file:
// the dialogs, the pictures written, the bank, the design and its history.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <span>

#include "common/error.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/logic/burn_check.h"
#include "editor/logic/button_layout.h"
#include "editor/logic/button_recipe.h"
#include "editor/dialogs/file_buttons_form.h"
#include "editor/main_window.h"
#include "editor/logic/media_files.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/logic/text_button.h"
#include "imaging/picture.h"
#include "editor/dialogs/text_button_form.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "test_pictures.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

using test::SolidBmp;

std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

constexpr const char* kButtons = "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\";

// The editor with text "drawn" as 8 x 10 pixels of ink per character, a
// 640 x 480 background and twelve films in the bank.
class FileButtonsTest : public ::testing::Test {
 protected:
  FileButtonsTest() {
    files.SetProgramPath("C:\\Program Files\\Orvella\\OrvellaStudio.exe");
    app.SetTitle("Orvella");
    app.fontFaces = {"Arial", "Tahoma"};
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
    app.CreateForm(filesForm);
    form->ButtonForm = &buttonForm;
    form->PicSelectForm = &chooser;
    form->TextButtonForm = &textForm;
    form->FileButtonsForm = &filesForm;
    buttonForm.pictures = &form->Pictures();
    form->Show();
    files.AddFile(kBackground, SolidBmp(640, 480, 0x336699));
    std::vector<std::string> bank{kBackground};
    for (int i = 1; i <= 12; ++i) {
      films.push_back("C:\\Видео\\День_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".Пляж.avi");
      files.AddFile(films.back(), "film");
      bank.push_back(films.back());
    }
    form->bank().AddFiles(bank);
    form->LoadBG(kBackground);
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &filesForm) return onFiles ? onFiles(filesForm) : ui::mrCancel;
      if (&shown == &textForm) return onText ? onText(textForm) : ui::mrCancel;
      if (&shown == &buttonForm) return onButton ? onButton(buttonForm) : ui::mrCancel;
      return ui::mrCancel;
    };
  }

  static int PressOk(TFileButtonsForm& d) {
    d.bOkClick(d.bOk);
    return d.ModalResult();
  }

  std::vector<std::string> Bank() const { return form->bank().Paths(); }
  std::vector<std::string> Pngs() const {
    std::vector<std::string> pngs;
    for (const std::string& p : files.Paths()) {
      if (p.size() > 4 && p.substr(p.size() - 4) == ".png") pngs.push_back(p);
    }
    return pngs;
  }
  std::vector<int> UsedSlots() const {
    std::vector<int> used;
    for (int i = 0; i < MaxButtons; ++i) {
      if (form->buttonTable[i].InUse()) used.push_back(i);
    }
    return used;
  }

  static constexpr const char* kBackground = "C:\\Видео\\фон.bmp";
  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> form;
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TPicSelectForm chooser{app, buttonForm, files};
  TTextButtonForm textForm{app};
  TFileButtonsForm filesForm{app};
  std::vector<std::string> films;
  std::function<int(TFileButtonsForm&)> onFiles;
  std::function<int(TTextButtonForm&)> onText;
  std::function<int(TButtonForm&)> onButton;
};

TEST_F(FileButtonsTest, TheDialogTicksTheFilmsNoButtonOpensWithTheirCaptions) {
  // One film has its button already, and so has the way out.
  files.AddFile("C:\\Pics\\a.bmp", SolidBmp(20, 10, 0xFF0000));
  form->AddButton(0, 0, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", films[2], false, "");
  form->AddButton(0, 20, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", "[exit]", false, "");
  onFiles = [this](TFileButtonsForm& d) {
    EXPECT_EQ(d.lvFiles.Count(), 13);  // the background and the films
    if (d.lvFiles.Count() != 13) return ui::mrCancel;
    EXPECT_FALSE(d.lvFiles.Checked(0));
    EXPECT_EQ(d.lvFiles.Row(1).caption, "День 01 Пляж");
    EXPECT_EQ(d.lvFiles.Row(1).subItems, (std::vector<std::string>{films[0], ""}));
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(d.lvFiles.Checked(i), i != 3) << i;
    EXPECT_FALSE(d.cbExit.Checked());
    EXPECT_EQ(d.stStatus.Caption(),
              std::string("Кнопок: 11 (свободных мест: 69). Картинки кнопок будут записаны в папку ") + kButtons);
    // The preview is the background with the buttons over it, drawn at the
    // scale that fits the 390 x 352 frame.
    const ui::PicturePtr preview = d.iPreview.Picture();
    EXPECT_TRUE(preview && preview->width == 390 && preview->height == 293);
    if (preview) EXPECT_EQ(preview->At(0, 0), 0xFF336699u);
    EXPECT_TRUE(d.bOk.Enabled());
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
}

TEST(FilmOrSoundTest, TheExtensionDecidesInAnyLetterCase) {
  struct Case {
    const char* path;
    bool filmOrSound;
  } cases[] = {
      {"a.mp4", true},  // a pattern after a blank
      {"b.AVI", true},  // the first pattern, in capitals
      {"c.flac", true},
      {"C:\\Музыка\\d.wav", true},  // the very last pattern
      {"d.bmp", false},
      {"e", false},
      {"C:\\Видео.avi\\f", false},  // the folder's dot is no extension
      {"g.mp4.txt", false},
      {"h.avi ", false},  // taken as written: the extension is ".avi "
      {"i.avi;", false},
      {"j.mp", false},    // a pattern's beginning is not the pattern
      {"k.mp44", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFilmOrSound(c.path), c.filmOrSound) << "\"" << c.path << "\"";
}

// The film an existing button opens, written in other letters, is the same
// film; a caption cleared in place keeps the one it had.
TEST_F(FileButtonsTest, AFilmOpenedInOtherLettersIsNotTickedAndAClearedCaptionStays) {
  files.AddFile("C:\\Pics\\a.bmp", SolidBmp(20, 10, 0xFF0000));
  form->AddButton(0, 0, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", "c:\\ВИДЕО\\день_03.ПЛЯЖ.Avi", false, "");
  onFiles = [this](TFileButtonsForm& d) {
    EXPECT_EQ(d.lvFiles.Row(3).subItems.at(0), films[2]);
    EXPECT_FALSE(d.lvFiles.Checked(3));
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(d.lvFiles.Checked(i), i != 3) << i;
    d.lvFiles.UserEdited(1, std::string());
    EXPECT_EQ(d.lvFiles.Row(1).caption, "День 01 Пляж");
    EXPECT_EQ(d.stStatus.Caption().rfind("Кнопок: 12 ", 0), 0u) << d.stStatus.Caption();
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
}

// The new buttons come in front of those there were, the way out the
// front-most and current.
TEST_F(FileButtonsTest, NewButtonsLieOverTheOldOnesTheLastInFront) {
  files.AddFile("C:\\Pics\\a.bmp", SolidBmp(640, 480, 0xFF0000));
  const int old = form->AddButton(0, 0, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", "[exit]", false, "");
  onFiles = [](TFileButtonsForm& d) {
    for (int i = 0; i < d.lvFiles.Count(); ++i) d.lvFiles.UserSetChecked(i, i == 1 || i == 2);
    d.cbExit.UserSetChecked(true);
    return PressOk(d);
  };
  form->edit_filebtnsClick(*form);
  ASSERT_EQ(UsedSlots(), (std::vector<int>{old, 1, 2, 3}));
  std::vector<int> backToFront;
  for (const auto& [slot, rank] : form->design().CurrentStacking()) backToFront.push_back(slot);
  EXPECT_EQ(backToFront, (std::vector<int>{old, 1, 2, 3}));
  EXPECT_EQ(form->buttonTable[3].ExecFile, "[exit]");
  EXPECT_EQ(form->designEditor().CurrentSlot(), 3);
  const ui::Rect exit = form->buttonTable[3].ActiveImage->Bounds();
  EXPECT_EQ(form->tshEdit.PictureSurface().ImageAt({exit.left + 1, exit.top + 1}), form->buttonTable[3].ActiveImage.get());
}

TEST_F(FileButtonsTest, ThePreviewSaysWhatStandsInTheWay) {
  // 60 of the 71 slots taken leaves 11.
  files.AddFile("C:\\Pics\\a.bmp", SolidBmp(4, 4, 0xFF0000));
  for (int i = 0; i < 60; ++i) form->AddButton(i, 0, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", "[exit]", false, "");
  struct Case {
    const char* name;
    std::function<void(TFileButtonsForm&)> change;
    const char* says;  // the start of the status line
  };
  const Case cases[] = {
      {"the slots", [](TFileButtonsForm&) {}, "Кнопок отмечено 12, а места осталось для 11 (всего кнопок может быть"},
      {"fewer ticked", [](TFileButtonsForm& d) { d.lvFiles.UserSetChecked(1, false); }, "Кнопок: 11 (свободных"},
      {"too large for a band",
       [](TFileButtonsForm& d) {
         d.lvFiles.UserSetChecked(1, false);
         d.ledPadding.UserChangeText("60", {});
         d.cbArea.UserSelect(3);
       },
       "Столько кнопок не помещается: Полоса снизу - 640x160 точек."},
      {"a bad spacing", [](TFileButtonsForm& d) {
         d.lvFiles.UserSetChecked(1, false);
         d.ledSpacing.UserChangeText("-1", {});
       }, "Промежуток - целое число от 0 до 200."},
      {"nothing ticked",
       [](TFileButtonsForm& d) {
         for (int i = 0; i < d.lvFiles.Count(); ++i) d.lvFiles.UserSetChecked(i, false);
       },
       "Отметьте файлы, для которых нужны кнопки."},
      {"an emptied caption",
       [](TFileButtonsForm& d) {
         d.lvFiles.UserSetChecked(1, false);
         d.lvFiles.Items().SetCaption(2, "  ");
         d.UpdatePreview();
       },
       "У файла C:\\Видео\\День_02.Пляж.avi нет подписи"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    onFiles = [&c](TFileButtonsForm& d) {
      c.change(d);
      EXPECT_EQ(d.stStatus.Caption().rfind(c.says, 0), 0u) << d.stStatus.Caption();
      const bool ok = d.stStatus.Caption().rfind("Кнопок: ", 0) == 0;
      EXPECT_EQ(d.bOk.Enabled(), ok);
      if (!ok) {
        EXPECT_EQ(ErrorOf([&] { d.bOkClick(d.bOk); }), d.stStatus.Caption());
      }
      EXPECT_EQ(d.ModalResult(), ui::mrNone);
      return ui::mrCancel;
    };
    form->edit_filebtnsClick(*form);
    EXPECT_TRUE(Pngs().empty());
  }
}

TEST_F(FileButtonsTest, OkMakesAButtonForEachFilmAndAnExitInOneStep) {
  const std::vector<std::string> bankBefore = Bank();
  std::vector<ui::Point> previewed;
  onFiles = [&](TFileButtonsForm& d) {
    // A caption mended in place.
    std::string text = "Первый день";
    d.lvFiles.UserEdited(1, text);
    for (const TFileButtonsForm::Planned& p : d.Make()) previewed.push_back(p.place);
    return PressOk(d);
  };
  form->edit_filebtnsClick(*form);
  const std::vector<int> used = UsedSlots();
  ASSERT_EQ(used.size(), 13u);
  // Two PNGs each, beside nothing: the project is untitled.
  EXPECT_EQ(Pngs().size(), 26u);
  const std::vector<std::string> bank = Bank();
  ASSERT_EQ(bank.size(), bankBefore.size() + 26);
  EXPECT_TRUE(std::equal(bankBefore.begin(), bankBefore.end(), bank.begin()));
  std::vector<ui::Rect> rects;
  for (int i = 0; i < 13; ++i) {
    const TImg& slot = form->buttonTable[used[i]];
    EXPECT_EQ(slot.ExecFile, i < 12 ? films[i] : std::string("[exit]"));
    EXPECT_FALSE(slot.ExecWith);
    EXPECT_EQ(slot.ActivePicture, bank[bankBefore.size() + 2 * i]);
    EXPECT_EQ(slot.InactivePicture, bank[bankBefore.size() + 2 * i + 1]);
    EXPECT_EQ(slot.ActivePicture.rfind(kButtons, 0), 0u);
    EXPECT_EQ((ui::Point{slot.ActiveImage->Left(), slot.ActiveImage->Top()}), previewed[i]);
    rects.push_back(slot.ActiveImage->Bounds());
    EXPECT_EQ(ui::Rect(0, 0, 640, 480).Intersect(rects.back()), rects.back());
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_TRUE(rects[i].Intersect(rects[j]).Empty());
  EXPECT_EQ(form->buttonTable[used[0]].ActivePicture, std::string(kButtons) + "Первый день.png");
  EXPECT_EQ(form->buttonTable[used[12]].ActivePicture, std::string(kButtons) + "Выход.png");
  EXPECT_TRUE(form->Modified);
  EXPECT_EQ(form->pcMain.ActivePage(), &form->tshEdit) << "the design shows them";
  // One step takes all thirteen away, and puts them back.
  EXPECT_EQ(form->design().History().Size(), 1u);
  form->edit_undoClick(*form);
  EXPECT_TRUE(UsedSlots().empty());
  EXPECT_FALSE(form->design().History().CanUndo());
  form->edit_redoClick(*form);
  EXPECT_EQ(UsedSlots(), used);
  EXPECT_EQ(form->buttonTable[used[5]].ExecFile, films[5]);

  // Asked again: every film has its button now, and so has the way out.
  onFiles = [](TFileButtonsForm& d) {
    for (int i = 0; i < d.lvFiles.Count(); ++i) EXPECT_FALSE(d.lvFiles.Checked(i)) << i;
    EXPECT_FALSE(d.cbExit.Checked());
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
}

TEST_F(FileButtonsTest, NamesAreFreeAmongTheBanksAndNothingIsLeftWhenAWriteFails) {
  // A picture of the same name elsewhere would meet it in the disc's flat Data.
  files.AddFile("D:\\Старое\\Выход.png", "png");
  form->bank().AddFiles({"D:\\Старое\\Выход.png"});
  onFiles = [](TFileButtonsForm& d) {
    for (int i = 0; i < d.lvFiles.Count(); ++i) d.lvFiles.UserSetChecked(i, i == 1);
    return PressOk(d);
  };
  form->edit_filebtnsClick(*form);
  EXPECT_TRUE(files.FileExists(std::string(kButtons) + "День 01 Пляж.png"));
  EXPECT_TRUE(files.FileExists(std::string(kButtons) + "Выход 2.png"));
  EXPECT_TRUE(files.FileExists(std::string(kButtons) + "Выход 2 (неактивная).png"));
  EXPECT_FALSE(files.FileExists(std::string(kButtons) + "Выход.png"));

  // The third file of the next set cannot be written: none stays.
  form->edit_undoClick(*form);
  const std::vector<std::string> pngsBefore = Pngs();
  const std::vector<std::string> bankBefore = Bank();
  files.FailWrites(std::string(kButtons) + "День 03 Пляж.png");
  onFiles = [](TFileButtonsForm& d) {
    for (int i = 0; i < d.lvFiles.Count(); ++i) d.lvFiles.UserSetChecked(i, i >= 2 && i <= 4);
    d.cbExit.SetChecked(false);
    return PressOk(d);
  };
  EXPECT_NE(ErrorOf([&] { form->edit_filebtnsClick(*form); }).find("День 03 Пляж.png"), std::string::npos);
  EXPECT_EQ(Pngs(), pngsBefore);
  EXPECT_EQ(Bank(), bankBefore);
  EXPECT_TRUE(UsedSlots().empty());
  EXPECT_EQ(form->design().History().Position(), 0u);
}

TEST_F(FileButtonsTest, TheLookIsRememberedForTheUser) {
  onFiles = [](TFileButtonsForm& d) {
    d.cbFace.UserSelect(1);
    d.ledSize.UserChangeText("12", {});
    d.cbBold.UserSetChecked(false);
    d.cbActiveFill.UserSelect(5);
    d.ledPadding.UserChangeText("3", {});
    return PressOk(d);
  };
  form->edit_filebtnsClick(*form);
  // A new run of the dialog, as after a restart, takes it from the setting.
  TFileButtonsForm fresh{app};
  app.CreateForm(fresh);
  form->FileButtonsForm = &fresh;
  onFiles = [&fresh](TFileButtonsForm& d) {
    EXPECT_EQ(&d, &fresh);
    EXPECT_EQ(d.cbFace.Text(), "Tahoma");
    EXPECT_EQ(d.ledSize.Text(), "12");
    EXPECT_FALSE(d.cbBold.Checked());
    EXPECT_EQ(d.cbActiveFill.ItemIndex(), 5);
    EXPECT_EQ(d.ledPadding.Text(), "3");
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
  // A setting that is not ours leaves the defaults.
  registry.WriteSetting(kFileButtonsLookSetting, "Arial|x");
  TFileButtonsForm other{app};
  app.CreateForm(other);
  form->FileButtonsForm = &other;
  onFiles = [](TFileButtonsForm& d) {
    EXPECT_EQ(d.ledSize.Text(), "16");
    EXPECT_TRUE(d.cbBold.Checked());
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
}

TEST_F(FileButtonsTest, ATextButtonOpensAFileFromTheFirstFreePlace) {
  files.AddFile("C:\\Pics\\a.bmp", SolidBmp(100, 30, 0xFF0000));
  form->AddButton(10, 10, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", films[0], false, "");
  std::string shownExec;
  int shownFunc = -1;
  std::string shownLeft, shownTop;
  onText = [&](TTextButtonForm& d) {
    // The first film no button opens, its caption, the background behind.
    EXPECT_EQ(d.cbOpens.Item(0), "Выход из автозапуска");
    EXPECT_EQ(d.cbOpens.Text(), films[1]);
    EXPECT_EQ(d.ledLine1.Text(), "День 02 Пляж");
    EXPECT_EQ(d.ledLine2.Text(), "");
    EXPECT_EQ(d.iPreviewBackground.Picture(), form->iBG.Picture());
    EXPECT_EQ(d.stFolder.Caption(), std::string("Картинки кнопки будут записаны в папку ") + kButtons);
    d.cbOpens.UserSelect(5);  // after the way out and the background
    EXPECT_EQ(d.ledLine1.Text(), "День 04 Пляж");
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  onButton = [&](TButtonForm& d) {
    shownFunc = d.cbFunc.ItemIndex();
    shownExec = d.cbExec.Text();
    shownLeft = d.ledLeft.Text();
    shownTop = d.ledTop.Text();
    return ui::mrOk;
  };
  form->edit_textbtnClick(*form);
  EXPECT_EQ(shownFunc, kFuncRunFile);
  EXPECT_EQ(shownExec, films[3]);
  // Under the last button, not over it.
  EXPECT_EQ(shownLeft, "10");
  EXPECT_EQ(shownTop, "50");
  const std::vector<int> used = UsedSlots();
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(form->buttonTable[used[1]].ExecFile, films[3]);
  EXPECT_EQ(form->buttonTable[used[1]].ActiveImage->Top(), 50);

  // The next button starts from the next free film, under the one just made.
  onText = [&](TTextButtonForm& d) {
    EXPECT_EQ(d.ledLine1.Text(), "День 02 Пляж");
    d.cbOpens.UserSelect(0);
    EXPECT_EQ(d.ledLine1.Text(), "День 02 Пляж");  // the way out keeps what is typed
    d.ledLine1.UserChangeText("Выход", {});
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  form->edit_textbtnClick(*form);
  EXPECT_EQ(shownFunc, kFuncExit);
  EXPECT_EQ(shownTop, std::to_string(50 + form->buttonTable[used[1]].ActiveImage->Height() + 10));
}

TEST_F(FileButtonsTest, CancellingTheTextButtonsPropertiesLeavesNothing) {
  const std::vector<std::string> bankBefore = Bank();
  onText = [](TTextButtonForm& d) {
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  onButton = [](TButtonForm&) { return ui::mrCancel; };
  form->edit_textbtnClick(*form);
  EXPECT_TRUE(Pngs().empty());
  EXPECT_EQ(Bank(), bankBefore);
  EXPECT_TRUE(UsedSlots().empty());
  EXPECT_FALSE(form->design().History().CanUndo());
  // Letters in X: the add fails after the files were written; they go too.
  onButton = [](TButtonForm& d) {
    d.ledLeft.SetText("abc");
    return ui::mrOk;
  };
  EXPECT_NE(ErrorOf([&] { form->edit_textbtnClick(*form); }), "");
  EXPECT_TRUE(Pngs().empty());
  EXPECT_EQ(Bank(), bankBefore);
}

}  // namespace
}  // namespace orvella::editor

namespace orvella::editor {
namespace {

// The films' stills, made by a stand-in for the reader: a 480 x 270 frame
// of one grey per film; a film whose name says "сломан" has none.
class StillButtonsTest : public FileButtonsTest {
 protected:
  StillButtonsTest() {
    filesForm.makeStill = [this](const std::string& path, const video::StillOptions& options) {
      ++asked[path];
      EXPECT_EQ(options.width, kMasterStillSide);
      EXPECT_EQ(options.fit, video::Fit::Inside);
      video::Still still;
      if (path.find("сломан") != std::string::npos) {
        still.failure = video::StillFailure::Damaged;
        still.reason = "фильм повреждён";
        return still;
      }
      still.picture.width = 480;
      still.picture.height = 270;
      const std::uint32_t grey = 0x40 + static_cast<std::uint32_t>(asked.size()) * 8;
      still.picture.pixels.assign(480 * 270, 0xFF000000u | grey << 16 | grey << 8 | grey);
      still.moment = 12.5;
      return still;
    };
  }

  static void ChooseStills(TFileButtonsForm& d) { d.cbKind.UserSelect(1); }

  std::map<std::string, int> asked;
};

TEST_F(StillButtonsTest, TheKindDecidesWhetherStillsAreMadeAndOkWaitsForThem) {
  struct Case {
    int kind;
    int jobs;            // stills asked for when the kind is chosen
    const char* row;     // what the first film's row says then
    const char* progress;
    bool okAtOnce;
  } cases[] = {
      {0, 0, "", "", true},
      {1, 12, "кадр делается...", "Кадры: 0 из 12...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    asked.clear();
    onFiles = [&](TFileButtonsForm& d) {
      d.cbKind.UserSelect(c.kind);
      EXPECT_EQ(app.PendingBackgroundJobs(), c.jobs);
      EXPECT_EQ(d.lvFiles.Row(1).subItems.at(1), c.row);
      EXPECT_EQ(d.stProgress.Caption(), c.progress);
      EXPECT_EQ(d.bOk.Enabled(), c.okAtOnce);
      EXPECT_EQ(d.bStop.Visible(), c.kind == 1);
      EXPECT_EQ(d.bStop.Enabled(), c.jobs > 0);
      if (!c.okAtOnce) {
        EXPECT_NE(ErrorOf([&] { d.Make(); }).find("осталось 12"), std::string::npos);
        EXPECT_EQ(app.RunBackgroundJobs(), 12);
        EXPECT_EQ(d.lvFiles.Row(1).subItems.at(1), "кадр");
        EXPECT_EQ(d.stProgress.Caption(), "Кадры готовы: 12");
        EXPECT_TRUE(d.bOk.Enabled());
        EXPECT_FALSE(d.bStop.Enabled());
      }
      const std::vector<TFileButtonsForm::Planned> planned = d.Make();
      EXPECT_EQ(planned.size(), 13u);
      EXPECT_EQ(planned[0].kind, c.kind == 1 ? FileButtonKind::Still : FileButtonKind::Text);
      EXPECT_EQ(planned[12].kind, FileButtonKind::Text) << "the way out is text";
      return ui::mrCancel;
    };
    form->edit_filebtnsClick(*form);
    EXPECT_EQ(static_cast<int>(asked.size()), c.jobs);
  }
}

TEST_F(StillButtonsTest, TheGridFollowsTheLargestStillThatLetsAllFit) {
  // Twelve stills with a one-line caption (8 x 10 pixels a letter, 8 of
  // padding: a band of 26) and the text exit button (56 x 26) on 640 x 480:
  // 128 x 72 is the first 16:9 size at which they fit, four by four.
  std::vector<TFileButtonsForm::Planned> planned;
  onFiles = [&](TFileButtonsForm& d) {
    ChooseStills(d);
    app.RunBackgroundJobs();
    planned = d.Make();
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
  ASSERT_EQ(planned.size(), 13u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(planned[i].place, (ui::Point{49 + (i % 4) * 138, 29 + (i / 4) * 108})) << i;
    EXPECT_EQ(planned[i].active.width, 128);
    EXPECT_EQ(planned[i].active.height, 98);
    EXPECT_EQ(planned[i].moment, 12.5);
  }
  EXPECT_EQ(planned[12].place, (ui::Point{85, 389}));
  EXPECT_EQ(planned[12].active.width, 56);

  // Asked for 160 x 120 (4:3) with the caption on the still: three across.
  onFiles = [&](TFileButtonsForm& d) {
    ChooseStills(d);
    app.RunBackgroundJobs();
    d.cbStillSize.UserSelect(8);
    d.cbCaptionPlace.UserSelect(2);
    d.cbExit.UserSetChecked(false);
    for (int i = 0; i < d.lvFiles.Count(); ++i) d.lvFiles.UserSetChecked(i, i >= 1 && i <= 9);
    planned = d.Make();
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
  ASSERT_EQ(planned.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(planned[i].active.width, 160);
    EXPECT_EQ(planned[i].active.height, 120);
    // Columns: 3 (four need 690 across); grid 500 x 380 in 620 x 460.
    EXPECT_EQ(planned[i].place, (ui::Point{70 + (i % 3) * 170, 50 + (i / 3) * 130})) << i;
  }
}

TEST_F(StillButtonsTest, SoundsAndFilmsWithoutAStillGetTextAndTheirRowSaysWhy) {
  const std::string sound = "C:\\Видео\\Песня.mp3", broken = "C:\\Видео\\сломанный.avi";
  files.AddFile(sound, "sound");
  files.AddFile(broken, "film");
  form->bank().AddFiles({sound, broken});
  std::vector<TFileButtonsForm::Planned> planned;
  onFiles = [&](TFileButtonsForm& d) {
    ChooseStills(d);
    EXPECT_EQ(app.PendingBackgroundJobs(), 13) << "the sound is not read";
    app.RunBackgroundJobs();
    struct Row {
      int row;
      const char* state;
    } rows[] = {{0, ""}, {1, "кадр"}, {13, "текст: звук, кадра нет"}, {14, "текст: фильм повреждён"}};
    for (const Row& r : rows) EXPECT_EQ(d.lvFiles.Row(r.row).subItems.at(1), r.state) << r.row;
    EXPECT_NE(d.stStatus.Caption().find("С текстом вместо кадра: 2"), std::string::npos) << d.stStatus.Caption();
    planned = PressOk(d) == ui::mrOk ? *d.Result : std::vector<TFileButtonsForm::Planned>{};
    return ui::mrOk;
  };
  form->edit_filebtnsClick(*form);
  ASSERT_EQ(planned.size(), 15u);
  EXPECT_EQ(planned[12].execFile, sound);
  EXPECT_EQ(planned[12].kind, FileButtonKind::Text);
  EXPECT_EQ(planned[13].execFile, broken);
  EXPECT_EQ(planned[13].kind, FileButtonKind::Text);
  // "сломанный" in 8-pixel letters and 8 of padding on each side.
  EXPECT_EQ(planned[13].active.width, 9 * 8 + 16);
  EXPECT_EQ(planned[0].kind, FileButtonKind::Still);
  // Written as the text buttons are, and in the bank: 15 pairs, one step.
  EXPECT_EQ(Pngs().size(), 30u);
  EXPECT_EQ(UsedSlots().size(), 15u);
  EXPECT_EQ(form->design().History().Size(), 1u);
  const std::string png = files.ReadAll(form->buttonTable[UsedSlots()[0]].ActivePicture);
  const imaging::Picture written = imaging::DecodePng(
      "a.png", std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_EQ(written.width, planned[0].active.width);
  EXPECT_EQ(written.height, planned[0].active.height);
  // Each file keeps how it was made: a still stays a still to redraw, the
  // sound's button a text one.
  const std::optional<ButtonRecipe> stillRecipe = RecipeOfFile(files, form->buttonTable[UsedSlots()[0]].ActivePicture);
  ASSERT_TRUE(stillRecipe);
  EXPECT_EQ(stillRecipe->kind, RecipeKind::Still);
  EXPECT_EQ(stillRecipe->film, planned[0].execFile);
  EXPECT_EQ(stillRecipe->momentMs, static_cast<std::int64_t>(planned[0].moment * 1000));
  EXPECT_EQ(stillRecipe->stillWidth, planned[0].stillSize.width);
  EXPECT_EQ(stillRecipe->stillHeight, planned[0].stillSize.height);
  EXPECT_EQ(stillRecipe->look.lines, std::vector<std::string>{planned[0].caption});
  const std::optional<ButtonRecipe> soundRecipe = RecipeOfFile(files, form->buttonTable[UsedSlots()[12]].InactivePicture);
  ASSERT_TRUE(soundRecipe);
  EXPECT_EQ(soundRecipe->kind, RecipeKind::Text);
}

TEST_F(StillButtonsTest, EachFilmsStillIsMadeOnceWhateverIsChanged) {
  onFiles = [&](TFileButtonsForm& d) {
    ChooseStills(d);
    app.RunBackgroundJobs();
    for (int size : {1, 4, 7, 0}) d.cbStillSize.UserSelect(size);
    d.cbKind.UserSelect(0);
    d.cbKind.UserSelect(1);
    d.lvFiles.UserSetChecked(3, false);
    d.lvFiles.UserSetChecked(3, true);
    d.ledSize.UserChangeText("12", {});
    EXPECT_EQ(app.PendingBackgroundJobs(), 0);
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
  EXPECT_EQ(asked.size(), 12u);
  for (const auto& [path, times] : asked) EXPECT_EQ(times, 1) << path;
  // A new showing asks again: the films may have changed meanwhile.
  onFiles = [&](TFileButtonsForm& d) {
    EXPECT_EQ(d.Kind(), FileButtonKind::Still) << "the dialog keeps its kind";
    EXPECT_EQ(app.RunBackgroundJobs(), 12);
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
  for (const auto& [path, times] : asked) EXPECT_EQ(times, 2) << path;
}

TEST_F(StillButtonsTest, CancelWhileStillsAreMadeLeavesNothingBehind) {
  const std::vector<std::string> bankBefore = Bank();
  onFiles = [&](TFileButtonsForm& d) {
    ChooseStills(d);
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
  // The stills end after the dialog has gone: they are dropped, and the
  // first one to end stops the others being read.
  EXPECT_EQ(app.RunBackgroundJobs(), 12);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(Pngs().empty());
  EXPECT_EQ(Bank(), bankBefore);
  EXPECT_TRUE(UsedSlots().empty());
  EXPECT_EQ(form->design().History().Size(), 0u);
  EXPECT_FALSE(filesForm.Result);
}

TEST_F(StillButtonsTest, StopGivesTheWaitingFilmsTextAndDropsLateStills) {
  std::vector<TFileButtonsForm::Planned> planned;
  onFiles = [&](TFileButtonsForm& d) {
    ChooseStills(d);
    // Two made, then stopped.
    EXPECT_EQ(app.RunBackgroundJobs(2), 2);
    d.bStopClick(d.bStop);
    EXPECT_EQ(d.lvFiles.Row(2).subItems.at(1), "кадр");
    EXPECT_EQ(d.lvFiles.Row(5).subItems.at(1), "текст: кадр не сделан: прервано");
    EXPECT_TRUE(d.bOk.Enabled());
    EXPECT_FALSE(d.bStop.Enabled());
    EXPECT_EQ(app.RunBackgroundJobs(), 10);
    EXPECT_EQ(d.lvFiles.Row(5).subItems.at(1), "текст: кадр не сделан: прервано") << "a late still is dropped";
    planned = d.Make();
    return ui::mrCancel;
  };
  form->edit_filebtnsClick(*form);
  ASSERT_EQ(planned.size(), 13u);
  for (std::size_t i = 0; i < planned.size(); ++i)
    EXPECT_EQ(planned[i].kind, i < 2 ? FileButtonKind::Still : FileButtonKind::Text) << i;
  EXPECT_EQ(asked.size(), 2u) << "the stopped films were never read";
}

}  // namespace
}  // namespace orvella::editor

namespace orvella::editor {
namespace {

// Films past what one page holds (or than asked for) go on new pages after
// the one shown, with the way between them.
class FileButtonPagesTest : public FileButtonsTest {
 protected:
  void AddFilms(int count) {
    std::vector<std::string> more;
    for (int i = 13; i <= count; ++i) {
      more.push_back("C:\\Видео\\Фильм " + std::to_string(i) + ".avi");
      files.AddFile(more.back(), "film");
    }
    form->bank().AddFiles(more);
  }
  // Each page: its film buttons counted, then the other buttons' lines.
  std::vector<std::string> Shape() const {
    const ProjectData p = form->CurrentProject();
    std::vector<std::vector<ProjectButton>> pages{p.buttons};
    for (const ProjectPage& page : p.pages) pages.push_back(page.buttons);
    std::vector<std::string> shape;
    for (const auto& buttons : pages) {
      int filmButtons = 0;
      std::string others;
      for (const ProjectButton& b : buttons) {
        if (b.execFile.rfind("C:\\", 0) == 0) ++filmButtons;
        else others += " " + b.execFile;
      }
      shape.push_back(std::to_string(filmButtons) + others);
    }
    return shape;
  }
};

TEST_F(FileButtonPagesTest, FilmsPastAPageMakePagesWithTheWayBetweenThem) {
  struct Case {
    int films;
    int perPage;  // the box's entry
    bool contents;
    std::vector<std::string> shape;
  } cases[] = {
      {12, 0, false, {"12 [exit]"}},
      {12, 0, true, {"12 [exit]"}},  // one page needs no contents
      {12, 5, false, {"10 [exit] [page:2]", "2 [back] [main]"}},  // at most 10 a page
      {13, 6, false, {"12 [exit] [page:2]", "1 [back] [main]"}},
      {100, 0, false, {"60 [exit] [page:2]", "40 [back] [main]"}},
      {100, 5, false, std::vector<std::string>{"10 [exit] [page:2]"}},
      {100, 0, true, {"0 [exit] [page:2] [page:3]", "60 [back] [main] [page:3]", "40 [back] [main]"}},
  };
  std::vector<std::string> tenPages{"10 [exit] [page:2]"};
  for (int page = 2; page <= 9; ++page) tenPages.push_back("10 [back] [main] [page:" + std::to_string(page + 1) + "]");
  tenPages.push_back("10 [back] [main]");
  cases[5].shape = tenPages;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.films) + " films, entry " + std::to_string(c.perPage) +
                 (c.contents ? ", contents" : ""));
    form->file_newClick(*form);
    form->bank().AddFiles(films);
    files.AddFile(kBackground, SolidBmp(640, 480, 0x336699));
    form->bank().AddFiles({kBackground});
    form->LoadBG(kBackground);
    AddFilms(c.films);
    int pagesSaid = 0;
    onFiles = [&](TFileButtonsForm& d) {
      d.cbPerPage.UserSelect(c.perPage);
      d.cbContents.UserSetChecked(c.contents);
      pagesSaid = d.PlannedPages();
      return PressOk(d);
    };
    form->edit_filebtnsClick(*form);
    EXPECT_EQ(Shape(), c.shape);
    EXPECT_EQ(pagesSaid, static_cast<int>(c.shape.size()));
    EXPECT_EQ(form->design().History().Size(), 1u) << "one step";
    // Undone, the pages and every button go; the pictures stay in the bank.
    form->MainMenu.Find("edit_undo").Click();
    EXPECT_EQ(form->design().PageCount(), 1);
    EXPECT_TRUE(UsedSlots().empty());
  }
}

TEST_F(FileButtonPagesTest, TheWayBetweenPagesLiesAlongTheBottom) {
  onFiles = [](TFileButtonsForm& d) {
    d.cbPerPage.UserSelect(5);
    EXPECT_NE(d.stStatus.Caption().find("Страниц: 2 (новых: 1), на просмотре первая."), std::string::npos)
        << d.stStatus.Caption();
    return PressOk(d);
  };
  form->edit_filebtnsClick(*form);
  const ProjectData p = form->CurrentProject();
  // "Выход" and "Далее ›" are 26 high (10 of text, 8 of margin each side),
  // 10 from the bottom of 480; "Далее ›" 72 wide, 10 from the right.
  ASSERT_EQ(p.buttons.size(), 12u);
  EXPECT_EQ(p.buttons[10].execFile, "[exit]");
  EXPECT_EQ((ui::Point{p.buttons[10].left, p.buttons[10].top}), (ui::Point{10, 444}));
  EXPECT_EQ(p.buttons[11].execFile, "[page:2]");
  EXPECT_EQ((ui::Point{p.buttons[11].left, p.buttons[11].top}), (ui::Point{558, 444}));
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].background, kBackground) << "the new page has the page's background";
  const ProjectButton& main = p.pages[0].buttons.back();
  EXPECT_EQ(main.execFile, "[main]");
  EXPECT_EQ(main.left, (640 - (12 * 8 + 16)) / 2);
  // The pages link both ways, so the check has nothing to say of them.
  EXPECT_TRUE(CheckPages(p.firstPageName, p.buttons, p.pages).empty());
}

}  // namespace
}  // namespace orvella::editor

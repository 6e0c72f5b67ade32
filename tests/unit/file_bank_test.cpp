// The file bank tab of the editor's main window, headless: adding files
// through the open dialog, duplicates, sizes of any width, the total line,
// removing entries, opening one, and paths the user edited into anything.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "editor/main_window.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

using Paths = std::vector<std::string>;

// Drives the file bank tab of the main form on files, a registry, a shell and dialogs held in
// memory. A test queues the answer of the open dialog, clicks the form's buttons, and reads back
// the paths, the size column and the total line. The answer has to be queued before the click that
// shows the dialog. Tests that call AddFile themselves call ReBuildList before they read the
// total. The number formats are tested first, then the bank's commands, and last the settings kept
// for the next run.
constexpr std::int64_t kGiB = 1024 * 1024 * 1024;

// A main window on fakes, created as the program creates it.
struct Editor {
  // The separators are fixed when the form is built, so a test of other separators needs a new
  // Editor.
  explicit Editor(NumberFormat numbers = {' ', ','})
      : form(app, Services{files, shell, registry, dialogs, numbers, {}}) {
    app.CreateForm(form);
  }

  // The user picks these in the bank's open dialog.
  void Add(const Paths& chosen) {
    // One queued answer serves one showing. A click on bAdd with nothing queued acts as a cancel,
    // which some tests below rely on.
    dialogs.openAnswers.push_back(chosen);
    form.bAdd.Click();
  }
  Paths Bank() const {
    Paths out;
    for (int i = 0; i < form.bank().Count(); ++i) out.push_back(form.bank().Path(i));
    return out;
  }
  // Reads column 1 as it is displayed, so an entry without a size gives an empty string.
  Paths Sizes() const {
    Paths out;
    for (int i = 0; i < form.lvFileBank.Count(); ++i) out.push_back(form.lvFileBank.DisplayText(i, 1));
    return out;
  }
  const std::string& Total() const { return form.stTotal.Caption(); }

  // The fakes are declared before app and form so that they are built first and destroyed last.
  // The form goes on using them after construction, as tests change the files and expect the form
  // to notice.
  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  TMainForm form;
};

// The first character of numbers groups the thousands and the second marks the decimals; name only
// labels a failing case.
struct Separators {
  NumberFormat numbers;
  const char* name;
};
const Separators kSpaceComma{{' ', ','}, "space, comma"};
const Separators kDotComma{{'.', ','}, "dot, comma"};
const Separators kCommaDot{{',', '.'}, "comma, dot"};
// The no-break space is the single byte A0, as in Windows-1251. Literals that hold it are split
// after the escape, since a hex escape would otherwise take in the digits that follow.
const Separators kNoBreakComma{{'\xA0', ','}, "no-break space, comma"};

// The line gives the bytes, then the same number divided by 1024 twice and three times, each to
// three decimals. 65536 bytes is 0.0625 Mb and becomes 0,063, while one byte less falls below the
// half and becomes 0,062.
TEST(FileBankNumbers, TotalLineWithTheUsersSeparators) {
  struct Case {
    Separators sep;
    std::uint64_t total;
    const char* text;
  } cases[] = {
      {kSpaceComma, 1234567890, "Всего: 1 234 567 890 байт (1 177,376 Мб) (1,150Гб)"},
      {kSpaceComma, 1073741824, "Всего: 1 073 741 824 байт (1 024,000 Мб) (1,000Гб)"},
      {kSpaceComma, 0, "Всего: 0 байт (0,000 Мб) (0,000Гб)"},
      // Ties round up: 0.0625 Mb and 0.0625 Gb are exact halves of a thousandth.
      {kSpaceComma, 65536, "Всего: 65 536 байт (0,063 Мб) (0,000Гб)"},
      {kSpaceComma, 65535, "Всего: 65 535 байт (0,062 Мб) (0,000Гб)"},
      {kSpaceComma, 67108864, "Всего: 67 108 864 байт (64,000 Мб) (0,063Гб)"},
      // Past 4 GiB nothing wraps, up to the widest total.
      {kSpaceComma, 5 * kGiB, "Всего: 5 368 709 120 байт (5 120,000 Мб) (5,000Гб)"},
      {kSpaceComma, UINT64_MAX,
       "Всего: 18 446 744 073 709 551 615 байт (17 592 186 044 416,000 Мб) (17 179 869 184,000Гб)"},
      {kDotComma, 1234567890, "Всего: 1.234.567.890 байт (1.177,376 Мб) (1,150Гб)"},
      {kCommaDot, 1234567890, "Всего: 1,234,567,890 байт (1,177.376 Мб) (1.150Гб)"},
      {kNoBreakComma, 1234567890, "Всего: 1\xA0" "234\xA0" "567\xA0" "890 байт (1\xA0" "177,376 Мб) (1,150Гб)"},
      {kDotComma, 999, "Всего: 999 байт (0,001 Мб) (0,000Гб)"},
  };
  for (const Case& c : cases) {
    Editor e(c.sep.numbers);
    // TotalText is given the number directly, so totals no set of files could reach are covered
    // too.
    EXPECT_EQ(e.form.bank().TotalText(c.total), c.text) << c.sep.name << ", " << c.total;
  }
}

// Each size goes to text and back under the same separators. Zero is written as an empty text,
// which reads back as zero. 3000000000 does not fit a signed 32-bit number, and 4294967296 is the
// first that does not fit an unsigned one.
TEST(FileBankNumbers, SizeTextsAndReadingThemBack) {
  struct Case {
    Separators sep;
    std::uint64_t size;
    const char* text;
  } cases[] = {
      {kSpaceComma, 0, ""},
      {kSpaceComma, 1, "1"},
      {kSpaceComma, 999, "999"},
      {kSpaceComma, 1000, "1 000"},
      {kSpaceComma, 123456, "123 456"},
      {kSpaceComma, 3000000000, "3 000 000 000"},
      {kSpaceComma, 4294967296, "4 294 967 296"},
      {kSpaceComma, 5 * kGiB, "5 368 709 120"},
      {kSpaceComma, UINT64_MAX, "18 446 744 073 709 551 615"},
      {kDotComma, 3000000000, "3.000.000.000"},
      {kCommaDot, 1234567, "1,234,567"},
      {kNoBreakComma, 1234567, "1\xA0" "234\xA0" "567"},
  };
  for (const Case& c : cases) {
    Editor e(c.sep.numbers);
    EXPECT_EQ(e.form.bank().SizeText(c.size), c.text) << c.sep.name << ", " << c.size;
    EXPECT_EQ(e.form.bank().ReadSizeText(c.text), c.size) << c.sep.name << ", " << c.text;
  }
}

// Refused text and a true zero both read as 0, so a caller cannot tell them apart. Of the two
// numbers that are too wide, the first is 2 to the 64th and would wrap round to 0 as well; the
// second would wrap to something else, so it shows that overflow is refused.
TEST(FileBankNumbers, ReadingTakesBlanksAndRefusesAnythingElse) {
  struct Case {
    Separators sep;
    const char* text;
    std::uint64_t size;
  } cases[] = {
      // Blanks go whatever the user's separator.
      {kDotComma, "1 234", 1234},
      {kDotComma, "1\xA0" "234", 1234},
      {kCommaDot, " 12 ", 12},
      // Anything but digits and separators reads as nothing.
      {kSpaceComma, "1.234", 0},
      {kSpaceComma, "12,5", 0},
      {kDotComma, "1,234", 0},
      {kSpaceComma, "-5", 0},
      {kSpaceComma, "+5", 0},
      {kSpaceComma, "12a", 0},
      {kSpaceComma, "abc", 0},
      {kSpaceComma, "\xFF", 0},
      {kSpaceComma, "   ", 0},
      // One past the widest number.
      {kSpaceComma, "18446744073709551616", 0},
      {kSpaceComma, "99999999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    Editor e(c.sep.numbers);
    EXPECT_EQ(e.form.bank().ReadSizeText(c.text), c.size) << c.sep.name << ", \"" << c.text << "\"";
  }
}

class FileBankTest : public ::testing::Test {
 protected:
  // The lengths 1500, 250, 20 and 0 are what the totals below are made of: 1750 is the film and
  // the music, 1770 adds the picture.
  FileBankTest() {
    e.files.AddFile("C:\\Видео\\фильм.avi", std::string(1500, 'f'));
    e.files.AddFile("C:\\Видео\\музыка.mp3", std::string(250, 'm'));
    e.files.AddFile("C:\\Видео\\фон.jpg", std::string(20, 'j'));
    e.files.AddFile("C:\\Видео\\пусто.txt", "");
  }
  Editor e;
  TMainForm& form = e.form;
};

TEST_F(FileBankTest, AddedFilesKeepTheDialogsOrderWithTheirSizesAndTheTotal) {
  // An empty bank shows no total line at all, unlike a bank of empty files, which shows 0 bytes.
  EXPECT_EQ(e.Total(), "");
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\пусто.txt", "C:\\Видео\\музыка.mp3"});
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фильм.avi", "C:\\Видео\\пусто.txt", "C:\\Видео\\музыка.mp3"}));
  // A file of 0 bytes shows nothing and adds nothing.
  EXPECT_EQ(e.Sizes(), (Paths{"1 500", "", "250"}));
  // 1750 / 1048576 is about 0.0017, hence 0,002.
  EXPECT_EQ(e.Total(), "Всего: 1 750 байт (0,002 Мб) (0,000Гб)");
  EXPECT_TRUE(e.dialogs.messages.empty());
}

TEST_F(FileBankTest, OnlyEmptyFilesTotalZero) {
  e.Add({"C:\\Видео\\пусто.txt"});
  EXPECT_EQ(e.Sizes(), (Paths{""}));
  EXPECT_EQ(e.Total(), "Всего: 0 байт (0,000 Мб) (0,000Гб)");
}

TEST_F(FileBankTest, FilesOfFourGibibytesAndMoreShowTheirFullSize) {
  // Only a length is given, so gigabytes need no contents in memory.
  e.files.AddFileWithLength("D:\\Фильмы\\три.avi", 3000000000);
  // kGiB is a 64-bit value, so the product is worked out in 64 bits; in a 32-bit int it would
  // overflow.
  e.files.AddFileWithLength("D:\\Фильмы\\пять.mkv", 5 * kGiB);
  e.Add({"D:\\Фильмы\\три.avi", "D:\\Фильмы\\пять.mkv"});
  EXPECT_EQ(e.Sizes(), (Paths{"3 000 000 000", "5 368 709 120"}));
  EXPECT_EQ(e.Total(), "Всего: 8 368 709 120 байт (7 981,023 Мб) (7,794Гб)");
  EXPECT_EQ(form.GetFileSiz("D:\\Фильмы\\пять.mkv"), 5u * kGiB);
}

TEST_F(FileBankTest, DuplicatesLeaveTheFirstEntryWithItsOwnSize) {
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3"});
  // The film has grown since; adding it again changes nothing.
  e.files.AddFile("C:\\Видео\\фильм.avi", std::string(9000, 'f'));
  // Selected before the next adding, so that the rebuild has a selection to carry over.
  form.lvFileBank.SetSelected(1, true);
  // Of these five paths only the picture is new, and it is itself given twice.
  e.Add({"C:\\Видео\\фон.jpg", "C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3", "C:\\Видео\\фон.jpg",
         "C:\\Видео\\фильм.avi"});
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3", "C:\\Видео\\фон.jpg"}));
  EXPECT_EQ(e.Sizes(), (Paths{"1 500", "250", "20"}));
  EXPECT_EQ(e.Total(), "Всего: 1 770 байт (0,002 Мб) (0,000Гб)");
  // The selection stays on the entries that survive.
  EXPECT_FALSE(form.lvFileBank.Selected(0));
  EXPECT_TRUE(form.lvFileBank.Selected(1));
  EXPECT_FALSE(form.lvFileBank.Selected(2));
}

// The smallest bank that can hold a duplicate: the last entry is dropped and the first stays.
TEST_F(FileBankTest, ABankOfExactlyTwoEqualEntriesKeepsOne) {
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\фильм.avi"});
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фильм.avi"}));
  EXPECT_EQ(e.Total(), "Всего: 1 500 байт (0,001 Мб) (0,000Гб)");
}

// Windows paths: letter case does not make another file, so the first
// spelling stays and the file is copied and counted once.
TEST_F(FileBankTest, PathsThatDifferInLetterCaseAreOneEntry) {
  // The spellings differ in Cyrillic as well as Latin letters, so comparing them takes more than
  // folding the ASCII letters.
  e.Add({"C:\\Видео\\фильм.avi", "C:\\ВИДЕО\\Фильм.AVI", "c:\\видео\\фильм.avi", "C:\\Видео\\фильм.avi"});
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фильм.avi"}));
  EXPECT_EQ(e.Total(), "Всего: 1 500 байт (0,001 Мб) (0,000Гб)");
}

// AddFile takes a path without asking whether it exists, and no size is shown for a missing file
// or a folder. Such entries stay in the list until a check removes them.
TEST_F(FileBankTest, AProjectsMissingFileCountsZeroAndAFolderIsNoFile) {
  form.AddFile("C:\\Нет\\такого.avi");
  form.AddFile("C:\\Видео\\");
  form.AddFile("C:\\Видео\\фон.jpg");
  form.ReBuildList();
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Нет\\такого.avi", "C:\\Видео\\", "C:\\Видео\\фон.jpg"}));
  EXPECT_EQ(e.Sizes(), (Paths{"", "", "20"}));
  EXPECT_EQ(e.Total(), "Всего: 20 байт (0,000 Мб) (0,000Гб)");
  // The folder is named here without its closing backslash and still has no size.
  EXPECT_EQ(form.GetFileSiz("C:\\Видео"), 0u);
}

TEST_F(FileBankTest, TwoThousandChosenFilesAreAllAdded) {
  Paths chosen;
  for (int i = 0; i < 2000; ++i) {
    chosen.push_back("C:\\Много\\файл " + std::to_string(i) + ".jpg");
    // Every name is different, so no path may be dropped as a duplicate and the bank must equal
    // the chosen list, order included.
    e.files.AddFile(chosen.back(), std::string(i % 7, 'x'));
  }
  e.Add(chosen);
  EXPECT_EQ(e.Bank(), chosen);
  // 2000 files of 0..6 bytes in turn: 285 full rounds of 21 and 0+1+2+3+4.
  EXPECT_EQ(e.Total(), "Всего: 5 995 байт (0,006 Мб) (0,000Гб)");
}

TEST_F(FileBankTest, AFileThatCannotBeMeasuredStopsTheAdding) {
  e.Add({"C:\\Видео\\фон.jpg"});
  std::string before = e.Total();
  // The file still exists, but asking for its length now fails, which is a different case from a
  // missing file with its size of zero.
  e.files.FailLength("C:\\Видео\\музыка.mp3");
  // Cleared after the first adding, so the mark checked below can only come from the adding that
  // fails.
  form.ClearChanges();
  // The failing file comes first, so the film's absence shows that the adding stopped there.
  e.Add({"C:\\Видео\\музыка.mp3", "C:\\Видео\\фильм.avi"});
  // The entry being added stays without a size, and counts as a change; the
  // rest are not added.
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фон.jpg", "C:\\Видео\\музыка.mp3"}));
  EXPECT_EQ(e.Sizes(), (Paths{"20", ""}));
  EXPECT_EQ(e.Total(), before);
  EXPECT_TRUE(form.BankChanged());
  ASSERT_EQ(e.dialogs.messages.size(), 1u);
  EXPECT_NE(e.dialogs.messages[0].text.find("музыка.mp3"), std::string::npos) << e.dialogs.messages[0].text;
  EXPECT_EQ(e.dialogs.messages[0].icon, platform::MessageIcon::Error);
}

// A dropped folder stands for the files directly inside it, with or without a closing backslash in
// its path, and an empty folder adds nothing.
TEST_F(FileBankTest, DroppedFilesAndFoldersAreAddedAsTheAddButtonAddsThem) {
  e.files.AddFile("C:\\Фото\\б.jpg", "b");
  e.files.AddFile("C:\\Фото\\А.jpg", "aa");
  e.files.AddFile("C:\\Фото\\в.jpg", "ccc");
  e.files.AddFile("C:\\Фото\\Вложенная\\глубже.jpg", "deep");
  e.files.AddFolder("C:\\Пустая\\");
  EXPECT_TRUE(form.tshFileBank.AcceptFiles());
  e.Add({"C:\\Видео\\фон.jpg"});
  form.tshFileBank.UserDropFiles({"C:\\Видео\\фильм.avi", "C:\\Фото", "C:\\Пустая\\", "C:\\Видео\\фон.jpg"});
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фон.jpg", "C:\\Видео\\фильм.avi", "C:\\Фото\\А.jpg", "C:\\Фото\\б.jpg",
                             "C:\\Фото\\в.jpg"}))
      << "the folder's own files in name order (letter case aside), not its subfolder's; duplicates dropped";
  // 20 for the picture, 1500 for the film and 2 + 1 + 3 for the photos make 1526. The picture
  // dropped again is not counted twice.
  EXPECT_EQ(e.Total(), "Всего: 1 526 байт (0,001 Мб) (0,000Гб)");
  EXPECT_TRUE(form.BankChanged());

  // The Add button's rule: a file that cannot be measured stops the adding.
  e.files.FailLength("C:\\Видео\\музыка.mp3");
  form.tshFileBank.UserDropFiles({"C:\\Видео\\музыка.mp3", "C:\\Видео\\пусто.txt"});
  // The failing file is last in the bank, so the empty file dropped after it was not added.
  EXPECT_EQ(e.Bank().back(), "C:\\Видео\\музыка.mp3");
  ASSERT_EQ(e.dialogs.messages.size(), 1u);
  EXPECT_NE(e.dialogs.messages[0].text.find("музыка.mp3"), std::string::npos);
}

// The steps share one bank and must run in this order. The check removes the picture and leaves
// the film, the double click step selects it, and the last step deletes that selection. Adding a
// file already there still counts as a change, though the bank ends up the same.
TEST_F(FileBankTest, ChangesToTheBankAreMarkedAndOnlyThey) {
  struct Step {
    const char* what;
    std::function<void()> run;
    bool changed;
  } steps[] = {
      {"add cancelled", [&] { form.bAdd.Click(); }, false},
      {"add", [&] { e.Add({"C:\\Видео\\фон.jpg", "C:\\Видео\\фильм.avi"}); }, true},
      {"add of a file already there", [&] { e.Add({"C:\\Видео\\фон.jpg"}); }, true},
      {"delete with nothing selected", [&] { form.bDel.Click(); }, false},
      {"check with every file there", [&] { form.bCheck.Click(); }, false},
      {"check that removes one", [&] { e.files.Remove("C:\\Видео\\фон.jpg"), form.bCheck.Click(); }, true},
      {"double click", [&] { form.lvFileBank.SetItemIndex(0), form.lvFileBank.UserDblClick(0); }, false},
      {"delete of the selected", [&] { form.bDel.Click(); }, true},
  };
  for (const Step& s : steps) {
    // Cleared before every step, so a mark left by an earlier one cannot pass for this one's.
    form.ClearChanges();
    s.run();
    EXPECT_EQ(form.BankChanged(), s.changed) << s.what;
    // Modified is a mark apart from BankChanged, and no command of the bank sets it.
    EXPECT_FALSE(form.Modified) << s.what;
  }
}

TEST_F(FileBankTest, DeletingRemovesEverySelectedEntry) {
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3", "C:\\Видео\\фон.jpg", "C:\\Видео\\пусто.txt"});
  // The two entries are not neighbours, so removing the first shifts the second. Entries 1 and 3
  // must be the ones that remain.
  form.lvFileBank.UserSelect({0, 2});
  form.bDel.Click();
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\музыка.mp3", "C:\\Видео\\пусто.txt"}));
  EXPECT_EQ(e.Sizes(), (Paths{"250", ""}));
  EXPECT_EQ(e.Total(), "Всего: 250 байт (0,000 Мб) (0,000Гб)");

  form.bDel.Click();  // nothing selected now
  EXPECT_EQ(e.Bank().size(), 2u);

  form.lvFileBank.UserSelect({0, 1});
  form.bDel.Click();
  EXPECT_EQ(e.Bank(), Paths{});
  // With the last entry gone the line is blank again, as before the first adding.
  EXPECT_EQ(e.Total(), "");
}

TEST_F(FileBankTest, CheckingRemovesTheEntriesOfMissingFiles) {
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3", "C:\\Видео\\фон.jpg"});
  // An entry whose file never existed, beside those whose files vanish after they were added.
  form.AddFile("C:\\Нет\\такого.avi");
  form.ReBuildList();
  e.files.Remove("C:\\Видео\\музыка.mp3");
  // A folder where the file was is no file.
  e.files.Remove("C:\\Видео\\фон.jpg");
  e.files.AddFolder("C:\\Видео\\фон.jpg");
  form.bCheck.Click();
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фильм.avi"}));
  EXPECT_EQ(e.Total(), "Всего: 1 500 байт (0,001 Мб) (0,000Гб)");

  // Nothing missing: the total line is still worked out afresh.
  form.stTotal.SetCaption("устарело");
  form.bCheck.Click();
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фильм.avi"}));
  EXPECT_EQ(e.Total(), "Всего: 1 500 байт (0,001 Мб) (0,000Гб)");

  // Removing the folder takes the film inside it along, so the check empties the bank.
  e.files.Remove("C:\\Видео");
  form.bCheck.Click();
  EXPECT_EQ(e.Bank(), Paths{});
  EXPECT_EQ(e.Total(), "");

  form.bCheck.Click();  // on an empty bank
  EXPECT_EQ(e.Total(), "");
  EXPECT_TRUE(e.dialogs.messages.empty());
}

TEST_F(FileBankTest, DoubleClickOpensTheFirstSelectedEntryOnly) {
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3", "C:\\Видео\\фон.jpg"});
  e.shell.openSucceeds = false;  // not reported
  // Entry 2 is named first and is the one double-clicked, yet entry 1 is opened: the first
  // selected entry in list order counts.
  form.lvFileBank.UserSelect({2, 1});
  form.lvFileBank.UserDblClick(2);
  ASSERT_EQ(e.shell.opens.size(), 1u);
  const platform::OpenCall& call = e.shell.opens[0];
  EXPECT_EQ(call.verb, "open");
  EXPECT_EQ(call.file, "C:\\Видео\\музыка.mp3");
  EXPECT_EQ(call.parameters, "");
  EXPECT_EQ(call.folder, "");
  EXPECT_EQ(call.show, platform::ShowCommand::Show) << "the plain show command";
  EXPECT_EQ(call.owner, platform::Owner::ActiveWindow) << "owned by the main window";
  EXPECT_TRUE(e.dialogs.messages.empty());

  form.lvFileBank.SetItemIndex(-1);
  // The handler is called directly with the selection cleared; it returns without opening
  // anything.
  form.lvFileBankDblClick(form.lvFileBank);
  EXPECT_EQ(e.shell.opens.size(), 1u);
}

// Selector 1 prepares the dialog for a project and 0 for the bank. Both work on the same
// OpenDialog, so the uses alternate, and each must replace all that the other one set.
TEST_F(FileBankTest, TheOpenDialogIsPreparedForTheBankOrForAProject) {
  struct Expected {
    const char* title;
    const char* filter;
    const char* defaultExt;
    bool multiSelect;
  } const bank{"Добавить файлы...",
               "Картинки (*.jpg; *.jpeg; *.bmp; *.png)|*.jpg; *.jpeg; *.bmp; *.png|"
               "Видео (*.avi; *.mov; *.ogm; *.mpeg; *.mpg; *.wmv; *.mp4; *.m4v; *.mkv; *.m2ts; *.mts; *.vob; "
               "*.webm)|*.avi; *.mov; *.ogm; *.mpeg; *.mpg; *.wmv; *.mp4; *.m4v; *.mkv; *.m2ts; *.mts; *.vob; "
               "*.webm|"
               "Аудио (*.mp3; *.ogg; *.wma; *.m4a; *.aac; *.flac; *.wav)|*.mp3; *.ogg; *.wma; *.m4a; *.aac; "
               "*.flac; *.wav|Все файлы (*.*)|*.*",
               "", true},
    project{"Открыть проект...", "Проект \"Orvella\" (*.orvprj)|*.orvprj|Все файлы (*.*)|*.*", "orvprj", false};
  // Each use leaves behind what the other must not keep.
  struct Use {
    int selector;
    const Expected& want;
  } uses[] = {{1, project}, {0, bank}, {1, project}, {0, bank}};
  // Noted before the first use, because InitOpenDialog has to leave the folder alone.
  std::string folder = form.OpenDialog.initialFolder;
  for (const Use& u : uses) {
    // This name and the three options after it are set to what the dialog must not keep, so the
    // checks fail if InitOpenDialog leaves one untouched.
    form.OpenDialog.fileName = "C:\\прошлый выбор.jpg";
    form.OpenDialog.overwritePrompt = true;
    form.OpenDialog.hideReadOnly = true;
    form.OpenDialog.resizable = true;
    form.InitOpenDialog(static_cast<std::uint8_t>(u.selector));
    const platform::FileDialogOptions& d = form.OpenDialog;
    EXPECT_EQ(d.title, u.want.title) << u.selector;
    EXPECT_EQ(d.filter, u.want.filter) << u.selector;
    EXPECT_EQ(d.defaultExt, u.want.defaultExt) << u.selector;
    EXPECT_EQ(d.multiSelect, u.want.multiSelect) << u.selector;
    EXPECT_TRUE(d.pathMustExist) << u.selector;
    EXPECT_TRUE(d.fileMustExist) << u.selector;
    EXPECT_FALSE(d.overwritePrompt) << u.selector;
    EXPECT_FALSE(d.hideReadOnly) << u.selector;
    EXPECT_FALSE(d.resizable) << u.selector;
    EXPECT_EQ(d.fileName, "") << u.selector;
    EXPECT_EQ(d.filterIndex, 1) << u.selector;
    EXPECT_EQ(d.initialFolder, folder) << u.selector;
  }

  // The adding shows the dialog so prepared, with no file name left over.
  form.OpenDialog.fileName = "C:\\прошлый выбор.jpg";
  // No answer is queued, so this showing is cancelled, but the options it was shown with are still
  // recorded.
  form.bAdd.Click();
  ASSERT_EQ(e.dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(e.dialogs.fileDialogs[0].options.title, bank.title);
  EXPECT_EQ(e.dialogs.fileDialogs[0].options.fileName, "");
  EXPECT_TRUE(e.dialogs.fileDialogs[0].options.multiSelect);
}

TEST_F(FileBankTest, TheFilterChosenLastWithOkStaysSelected) {
  // Gives the index the last dialog opened with, as distinct from the one the form keeps in
  // OpenDialog once the dialog has closed.
  auto shownIndex = [&] { return e.dialogs.fileDialogs.back().options.filterIndex; };
  // Video chosen with OK: the next adding opens on it.
  e.dialogs.filterIndexAnswers = {2};
  e.Add({"C:\\Видео\\фильм.avi"});
  EXPECT_EQ(form.OpenDialog.filterIndex, 2);
  // A cancel leaves the index, whatever the user had picked meanwhile.
  e.dialogs.openAnswers.push_back(std::nullopt);
  e.dialogs.filterIndexAnswers = {3};
  form.bAdd.Click();
  EXPECT_EQ(shownIndex(), 2);
  // The 3 picked before the cancel is dropped, and the 2 confirmed earlier stays.
  EXPECT_EQ(form.OpenDialog.filterIndex, 2);
  // A project opens on the bank's choice while it has one of its own.
  form.InitOpenDialog(1);
  EXPECT_EQ(form.OpenDialog.filterIndex, 2);
  // All files (4) has no place among the project's two choices: the dialog
  // shows the first (see the Windows dialogs), and the kept index stays for
  // the bank's next use.
  e.dialogs.filterIndexAnswers = {4};
  e.Add({"C:\\Видео\\фон.jpg"});
  EXPECT_EQ(form.OpenDialog.filterIndex, 4);
  form.InitOpenDialog(1);
  EXPECT_EQ(form.OpenDialog.filterIndex, 4);
  form.InitOpenDialog(0);
  EXPECT_EQ(form.OpenDialog.filterIndex, 4);
}

TEST_F(FileBankTest, PathsEditedIntoAnythingBreakNoLaterCommand) {
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3", "C:\\Видео\\фон.jpg", "C:\\Видео\\пусто.txt"});
  // In turn: a folder's path, characters that Windows forbids in names together with control
  // characters, a text of 10000 letters, and a lone no-break space.
  const std::string edits[] = {"C:\\Видео\\", "<>|?*\"\x01\t", std::string(10000, '\xDF'), "\xA0"};
  form.ClearChanges();
  for (int i = 0; i < 4; ++i) form.lvFileBank.UserEdited(i, edits[i]);
  EXPECT_TRUE(form.BankChanged());
  form.lvFileBank.UserEdited(0, std::string());  // an empty edit keeps the caption
  Paths edited(std::begin(edits), std::end(edits));
  EXPECT_EQ(e.Bank(), edited);

  // Each command takes the garbage in its stride.
  form.ReBuildList();
  EXPECT_EQ(e.Bank(), edited);
  // The total is still that of the four original files. Editing a path keeps the entry's size, and
  // a rebuild adds up the sizes already there without measuring again.
  EXPECT_EQ(e.Total(), "Всего: 1 770 байт (0,002 Мб) (0,000Гб)");
  form.lvFileBank.UserSelect({2});
  form.lvFileBank.UserDblClick(2);
  ASSERT_EQ(e.shell.opens.size(), 1u);
  EXPECT_EQ(e.shell.opens[0].file, edits[2]);
  // All four paths are in the bank already, so the rebuild drops the added ones and leaves it as
  // it was.
  for (const std::string& path : edits) form.AddFile(path);
  form.ReBuildList();
  EXPECT_EQ(e.Bank(), edited);
  // Entry 2 is still selected after two rebuilds, so it is the one deleted.
  form.bDel.Click();
  EXPECT_EQ(e.Bank(), (Paths{edits[0], edits[1], edits[3]}));
  // None of the three remaining paths names a file, the folder's included, so the check removes
  // them all.
  form.bCheck.Click();
  EXPECT_EQ(e.Bank(), Paths{});
  EXPECT_EQ(e.Total(), "");
  EXPECT_TRUE(e.dialogs.messages.empty());
}

TEST_F(FileBankTest, APathEditedIntoAnotherEntrysIsADuplicateAtTheNextRebuild) {
  e.Add({"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3", "C:\\Видео\\фон.jpg"});
  // The entry now has the film's path but still its own 20 bytes.
  form.lvFileBank.UserEdited(2, "C:\\Видео\\фильм.avi");
  // The edit alone leaves the total as it was.
  EXPECT_EQ(e.Total(), "Всего: 1 770 байт (0,002 Мб) (0,000Гб)");
  // Nothing is selected, yet the click rebuilds the list. The edited entry goes as the later
  // duplicate, leaving 1500 + 250 = 1750.
  form.bDel.Click();
  EXPECT_EQ(e.Bank(), (Paths{"C:\\Видео\\фильм.avi", "C:\\Видео\\музыка.mp3"}));
  EXPECT_EQ(e.Total(), "Всего: 1 750 байт (0,002 Мб) (0,000Гб)");
}

}  // namespace
}  // namespace orvella::editor

namespace orvella::editor {
namespace {

TEST(FileBankDialog, TheFilterAndFolderChosenLastComeBackInTheNextRun) {
  // The rows show the order of choice for the folder: the remembered one if it still exists, then
  // the project's, then the videos folder when films were chosen last, and otherwise none. A
  // filter setting of 9 lies outside the four choices, so the first is shown.
  struct Case {
    const char* name;
    const char* filterSetting;  // from an earlier run; "" for none
    const char* folderSetting;
    const char* project;        // the project file, "" while untitled
    int shownFilter;
    const char* shownFolder;
  } cases[] = {
      {"a first run, untitled: the dialog's own folder", "", "", "", 1, ""},
      {"a first run with a project: its folder", "", "", "C:\\Диск\\отпуск.orvprj", 1, "C:\\Диск\\"},
      {"films chosen last, untitled: the videos folder", "2", "", "", 2, "C:\\Users\\Пользователь\\Videos\\"},
      {"films chosen last, with a project: the project's folder", "2", "", "C:\\Диск\\отпуск.orvprj", 2, "C:\\Диск\\"},
      {"the folder chosen last wins", "3", "C:\\Музыка\\", "C:\\Диск\\отпуск.orvprj", 3, "C:\\Музыка\\"},
      {"a remembered folder that has gone", "1", "C:\\Нет\\", "", 1, ""},
      {"a damaged setting", "9", "", "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    // These two folders exist for the cases that expect them; the one in the case of a vanished
    // folder is left out.
    e.files.AddFolder("C:\\Музыка\\");
    e.files.AddFolder("C:\\Диск\\");
    // An empty string stands for no setting, so nothing is written and the registry stays as on a
    // first run.
    if (*c.filterSetting) e.registry.WriteSetting(kBankFilterSetting, c.filterSetting);
    if (*c.folderSetting) e.registry.WriteSetting(kBankFolderSetting, c.folderSetting);
    if (*c.project) {
      // The two calls together give the form a named project, whose folder the dialog can then
      // open in.
      e.form.SetWorkFile(c.project);
      e.form.Document.NameChosen();
    }
    e.dialogs.openAnswers.push_back(std::nullopt);
    e.form.bAdd.Click();
    ASSERT_EQ(e.dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(e.dialogs.fileDialogs[0].options.filterIndex, c.shownFilter);
    EXPECT_EQ(e.dialogs.fileDialogs[0].options.initialFolder, c.shownFolder);
    // The damaged 9 also stays as it was; it is passed over when shown, and a cancel does not
    // correct it.
    EXPECT_EQ(e.registry.ReadSetting(kBankFilterSetting), c.filterSetting) << "a cancel remembers nothing";
  }
  // OK remembers the filter and the folder of the files chosen, for the next run.
  Editor e;
  e.files.AddFile("C:\\Фильмы лета\\озеро.avi", "x");
  // The answer for the filter is queued before Add, which clicks the button at once.
  e.dialogs.filterIndexAnswers = {2};
  e.Add({"C:\\Фильмы лета\\озеро.avi"});
  EXPECT_EQ(e.registry.ReadSetting(kBankFilterSetting), "2");
  // The folder is taken from the chosen file's path and kept with its closing backslash.
  EXPECT_EQ(e.registry.ReadSetting(kBankFolderSetting), "C:\\Фильмы лета\\");
  EXPECT_EQ(e.form.OpenDialog.initialFolder, e.form.ExeFolder)
      << "the project's Open keeps its own first folder";
}

}  // namespace
}  // namespace orvella::editor

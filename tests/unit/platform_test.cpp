// The path helpers and the platform doubles that every form test stands on.

#include <gtest/gtest.h>

#include "common/error.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "platform/files.h"

namespace orvella::platform {
namespace {

using Strings = std::vector<std::string>;

// Runs f, expecting an Error whose message holds every one of parts.
template <typename F>
void ExpectError(F f, const Strings& parts) {
  // An exception of another type is not caught here. It escapes to GoogleTest, which fails the
  // test, so a stray std exception cannot pass for an Error.
  try {
    f();
    // Reached only when f returns normally. ADD_FAILURE records the failure and lets the test go
    // on, so the checks after this call still run.
    ADD_FAILURE() << "no Error thrown";
  } catch (const Error& e) {
    // Looks for pieces, not the whole message, so the wording may change as long as the path stays
    // in it. The search heeds letter case, so a path must appear in the spelling the test gives.
    // With no parts at all, any Error passes.
    for (const auto& part : parts) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

TEST(ExtractPath, FolderNameAndExtension) {
  struct Case {
    std::string path, folder, name, ext;
  };
  // In each row folder + name gives back path exactly: "C:b.txt" splits into "C:" and "b.txt". The
  // folder keeps its closing backslash or colon. The extension runs from the last dot of the name
  // and includes it, so "f.tar.gz" gives ".gz", "name." gives "." and ".ini" is all extension.
  const Case cases[] = {
      {"C:\\a\\b.exe", "C:\\a\\", "b.exe", ".exe"},
      {"C:\\Мои документы\\Фото.JPEG", "C:\\Мои документы\\", "Фото.JPEG", ".JPEG"},
      {"C:b.txt", "C:", "b.txt", ".txt"},
      {"C:\\", "C:\\", "", ""},
      {"b.JPG", "", "b.JPG", ".JPG"},
      {"C:\\a.b\\c", "C:\\a.b\\", "c", ""},  // the dot of a folder is no extension
      {"C:\\a\\", "C:\\a\\", "", ""},
      {"\\\\server\\share\\f.tar.gz", "\\\\server\\share\\", "f.tar.gz", ".gz"},
      {"name.", "", "name.", "."},
      {".ini", "", ".ini", ".ini"},
      {"a/b.txt", "", "a/b.txt", ".txt"},  // "/" separates nothing here
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractFilePath(c.path), c.folder);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext);
  }
}

// A full path is a drive letter, a colon and a slash of either kind, or two leading backslashes.
// "C:a.avi" and "\a.avi" fail because each still depends on a current directory or drive, and a
// bare "C:" names no place on the drive.
TEST(IsFullPath, ADriveOrAServer) {
  const std::pair<const char*, bool> cases[] = {
      {"C:\\a.avi", true}, {"d:/a.avi", true},      {"\\\\server\\share\\a.avi", true},
      {"Data\\a.avi", false}, {"C:a.avi", false}, {"\\a.avi", false}, {"", false}, {"C:", false},
  };
  for (auto [path, full] : cases) EXPECT_EQ(IsFullPath(path), full) << path;
}

TEST(SamePath, IgnoresLetterCaseOfLatinAndCyrillic) {
  // The two strings match letter for letter by position, so a pair added to one must be added at
  // the same place in the other. Ё and the letters after Я are listed because single-byte Cyrillic
  // code pages keep them outside the А to Я run, where a fixed offset does not reach them.
  const std::string upper = "ABCXYZ АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ЂЃЉЊЌЋЏЎЈҐЄЇІЅ";
  const std::string lower = "abcxyz абвгдеёжзийклмнопрстуфхцчшщъыьэюя ђѓљњќћџўјґєїіѕ";
  EXPECT_EQ(FoldPathCase(upper), lower);
  // Folding text that is already folded must change nothing, or comparing a stored folded path
  // with a freshly folded one would fail.
  EXPECT_EQ(FoldPathCase(lower), lower);
  // Each side has capitals where the other has small letters, so folding just one of the two
  // arguments would not make them equal.
  EXPECT_TRUE(SamePath("C:\\ПАПКА\\Ёлка.JPG", "c:\\папка\\ёЛКА.jpg"));

  // Letters that only look alike, and everything that is not a letter, differ.
  EXPECT_FALSE(SamePath("е", "ё"));
  EXPECT_FALSE(SamePath("C", "С"));  // Latin C, Cyrillic Es
  EXPECT_FALSE(SamePath("a", "a "));
  EXPECT_FALSE(SamePath("[", "{"));  // 0x5B and 0x7B: 32 apart, but no letters
  // These bytes are also 32 apart (0xB9 - 0x99 = 0x20), the distance between many capital and
  // small letters, so a fold that only adds 32 over a range would confuse them.
  EXPECT_FALSE(SamePath("\xB9", "\x99"));  // № and ™
  const std::string symbols = "0123456789 !#$%&'()+,-.;=@[]^_`{}~ №«»—";
  EXPECT_EQ(FoldPathCase(symbols), symbols);
}

// Each test gets a new MemoryFiles, so no file or scripted failure leaks into the next. As the
// Paths() checks below show, it starts with two entries: the root "C:\" and the program's folder
// "C:\Orvella\".
class MemoryFilesTest : public testing::Test {
 protected:
  MemoryFiles files;
};

TEST_F(MemoryFilesTest, FindsFilesAndFoldersWhateverTheLetterCase) {
  // AddFile makes the missing parent folder by itself, which the FolderExists checks below rely
  // on. WriteAll does not: it needs the folder to be there.
  files.AddFile("C:\\Мои Документы\\Проект Ёлка.orv", "data");
  EXPECT_TRUE(files.FileExists("c:\\МОИ документы\\пРОЕКТ ёЛКА.ORV"));
  // Forward slashes in a path are taken as backslashes here, unlike in ExtractFilePath, where "/"
  // separates nothing.
  EXPECT_EQ(files.ReadAll("C:/мои документы/проект ёлка.orv"), "data");
  EXPECT_EQ(files.FileLength("C:\\МОИ ДОКУМЕНТЫ\\ПРОЕКТ ЁЛКА.ORV"), 4);
  EXPECT_TRUE(files.FolderExists("c:\\мои документы"));
  EXPECT_TRUE(files.FolderExists("C:\\Мои документы\\"));

  // A file is not a folder and a folder is not a file.
  EXPECT_FALSE(files.FolderExists("C:\\Мои документы\\Проект Ёлка.orv"));
  EXPECT_FALSE(files.FileExists("C:\\Мои документы"));
  EXPECT_FALSE(files.FileExists("C:\\Мои документы\\Проект Елка.orv"));  // Е is not Ё
  EXPECT_FALSE(files.FileExists(""));
}

TEST_F(MemoryFilesTest, RelativePathsStartInTheCurrentDirectory) {
  // The writes below rely on this call also creating drive D and both folders, since WriteAll
  // throws when the folder is missing.
  files.SetCurrentDirectory("D:\\Диск\\Меню");
  EXPECT_EQ(files.CurrentDirectory(), "D:\\Диск\\Меню\\");
  files.WriteAll("Orvella.ini", "a");
  files.WriteAll("..\\AutoRun.inf", "b");
  // The folder "sub" is not there. The write still works because ".\sub\.." is folded away in the
  // path's text before any folder is looked up, leaving D:\Диск\Меню\c.txt.
  files.WriteAll(".\\sub\\..\\c.txt", "c");
  files.WriteAll("\\root.txt", "d");
  files.WriteAll("D:e.txt", "e");  // the current directory of drive D
  EXPECT_EQ(files.ReadAll("D:\\Диск\\Меню\\Orvella.ini"), "a");
  EXPECT_EQ(files.ReadAll("D:\\Диск\\AutoRun.inf"), "b");
  EXPECT_EQ(files.ReadAll("D:\\Диск\\Меню\\c.txt"), "c");
  EXPECT_EQ(files.ReadAll("D:\\root.txt"), "d");
  EXPECT_EQ(files.ReadAll("D:\\Диск\\Меню\\e.txt"), "e");
  EXPECT_EQ(files.FullPath("C:x.txt"), "C:\\x.txt");  // another drive: its root
  // A ".." at the root has nothing to remove and is dropped, so both of them vanish and "a" lands
  // in the root. FullPath works on the text alone: neither file exists.
  EXPECT_EQ(files.FullPath("D:\\..\\..\\a"), "D:\\a");
}

TEST_F(MemoryFilesTest, ProgramPathAndItsFolder) {
  EXPECT_EQ(files.ProgramPath(), "C:\\Orvella\\OrvellaStudio.exe");
  EXPECT_EQ(files.CurrentDirectory(), "C:\\");
  // Gives the program a place on a drive that was not there. Its folder is created, so code that
  // writes beside the program works, but no program file appears in the listing.
  files.SetProgramPath("E:\\Диск\\Orvella.exe");
  EXPECT_EQ(files.ProgramPath(), "E:\\Диск\\Orvella.exe");
  EXPECT_TRUE(files.FolderExists("E:\\Диск"));
  EXPECT_FALSE(files.FileExists("E:\\Диск\\Orvella.exe"));  // only its folder
}

TEST_F(MemoryFilesTest, RewriteKeepsTheNameAsFirstWritten) {
  files.WriteAll("C:\\Проект.ORV", "one");
  // The second spelling finds the first entry and replaces its whole content. The entry keeps the
  // name "Проект.ORV", and both writes count for the one file.
  files.WriteAll("c:\\проект.orv", "two, longer");
  EXPECT_EQ(files.ReadAll("C:\\ПРОЕКТ.orv"), "two, longer");
  EXPECT_EQ(files.WriteCount("C:\\Проект.orv"), 2);
  // Paths() lists folders with a closing backslash and files without one, a folder ahead of what
  // it holds. The comparison covers the order too.
  EXPECT_EQ(files.Paths(), (Strings{"C:\\", "C:\\Orvella\\", "C:\\Проект.ORV"}));
}

// Three ways for a write to have no place: the folder is missing, the drive is missing, or a
// folder already has that name. The third error must quote "C:\папка" as the caller spelled it,
// not "C:\Папка" as the folder was made.
TEST_F(MemoryFilesTest, WritesNeedAnExistingFolder) {
  ExpectError([&] { files.WriteAll("C:\\Нет\\a.txt", "x"); }, {"C:\\Нет\\a.txt"});
  ExpectError([&] { files.WriteAll("Q:\\a.txt", "x"); }, {"Q:\\a.txt"});
  files.AddFolder("C:\\Папка");
  ExpectError([&] { files.WriteAll("C:\\папка", "x"); }, {"C:\\папка"});  // a folder is there
  // The failed writes left nothing behind: neither the folder "Нет" nor a drive Q was created on
  // the way to the error.
  EXPECT_EQ(files.Paths(), (Strings{"C:\\", "C:\\Orvella\\", "C:\\Папка\\"}));
}

TEST_F(MemoryFilesTest, FailingWriteKeepsTheOldContent) {
  files.AddFile("C:\\Диск\\Orvella.ini", "old");
  files.AddFile("C:\\Диск\\Меню\\a.txt", "old a");
  // This snapshot holds names only, so it shows that no entry was added or lost. That contents
  // survived is checked separately with ReadAll.
  const Strings before = files.Paths();

  // The path to fail is given in small letters and still catches the write below, so failures are
  // matched without regard to letter case, as files are.
  files.FailWrites("C:\\диск\\orvella.ini");
  ExpectError([&] { files.WriteAll("C:\\Диск\\Orvella.ini", "new"); }, {"C:\\Диск\\Orvella.ini"});
  EXPECT_EQ(files.ReadAll("C:\\Диск\\Orvella.ini"), "old");
  // A write that throws is not counted, and neither was the AddFile that set up the old content,
  // so the count is 0 and not 1 or 2.
  EXPECT_EQ(files.WriteCount("C:\\Диск\\Orvella.ini"), 0);

  // A failing folder, like a full disk, fails everything below it.
  files.FailWrites("C:\\Диск\\Меню");
  ExpectError([&] { files.WriteAll("C:\\Диск\\Меню\\a.txt", "new"); }, {"a.txt"});
  ExpectError([&] { files.WriteAll("C:\\Диск\\Меню\\b.txt", "new"); }, {"b.txt"});
  ExpectError([&] { files.CreateFolder("C:\\Диск\\Меню\\Новая"); }, {"Новая"});
  EXPECT_EQ(files.ReadAll("C:\\Диск\\Меню\\a.txt"), "old a");
  EXPECT_EQ(files.Paths(), before);

  // Beside it all still works.
  files.WriteAll("C:\\Диск\\AutoRun.inf", "ok");
  EXPECT_EQ(files.ReadAll("C:\\Диск\\AutoRun.inf"), "ok");
}

TEST_F(MemoryFilesTest, FailingReadNamesTheFile) {
  files.AddFile("C:\\Фото.jpg", "12345");
  files.FailReads("c:\\фото.JPG");
  ExpectError([&] { files.ReadAll("C:\\Фото.jpg"); }, {"C:\\Фото.jpg"});
  // FailReads blocks the content but not the length: code that sums file sizes before reading gets
  // 5 and meets the error only at ReadAll.
  EXPECT_EQ(files.FileLength("C:\\Фото.jpg"), 5);  // as of a file another program holds
  ExpectError([&] { files.ReadAll("C:\\Нет.jpg"); }, {"C:\\Нет.jpg"});
  ExpectError([&] { files.FileLength("C:\\Нет.jpg"); }, {"C:\\Нет.jpg"});
  ExpectError([&] { files.ReadAll("C:\\Orvella"); }, {"C:\\Orvella"});  // a folder
}

TEST_F(MemoryFilesTest, CreateFolderMakesTheMissingParents) {
  // The closing backslash is accepted and adds no empty last folder: the listing below ends with
  // one entry for "Картинки".
  files.CreateFolder("C:\\Диск\\Меню\\Картинки\\");
  EXPECT_TRUE(files.FolderExists("C:\\Диск"));
  EXPECT_TRUE(files.FolderExists("C:\\Диск\\Меню\\Картинки"));
  // The repeat is in small letters, yet the listing keeps "Диск" and "Меню" as first written.
  files.CreateFolder("c:\\диск\\меню");  // already there: nothing to do
  EXPECT_EQ(files.Paths(), (Strings{"C:\\", "C:\\Orvella\\", "C:\\Диск\\", "C:\\Диск\\Меню\\",
                                    "C:\\Диск\\Меню\\Картинки\\"}));

  files.AddFile("C:\\Файл", "x");
  // A file stands in the way, first as the folder itself and then as a parent. The second error
  // names the whole path asked for, not just the part that blocks it. The file keeps its content
  // in both cases.
  ExpectError([&] { files.CreateFolder("C:\\Файл"); }, {"C:\\Файл"});
  ExpectError([&] { files.CreateFolder("C:\\Файл\\Папка"); }, {"C:\\Файл\\Папка"});
  ExpectError([&] { files.CreateFolder("Q:\\Папка"); }, {"Q:\\Папка"});  // no such drive
  EXPECT_FALSE(files.FolderExists("Q:\\"));
  EXPECT_EQ(files.ReadAll("C:\\Файл"), "x");
}

TEST_F(MemoryFilesTest, RemoveTakesAFolderWithEverythingInIt) {
  files.AddFile("C:\\Диск\\a.txt", "a");
  files.AddFile("C:\\Диск\\Меню\\b.txt", "b");
  files.AddFile("C:\\Диск2\\c.txt", "c");
  // "C:\Диск2" begins with the same letters as "C:\Диск" but must stay. Matching on the bare text
  // "c:\диск" would delete it too, so the match has to end at a separator.
  files.Remove("c:\\ДИСК");
  EXPECT_EQ(files.Paths(), (Strings{"C:\\", "C:\\Orvella\\", "C:\\Диск2\\", "C:\\Диск2\\c.txt"}));
}

TEST(RecordingShell, RecordsEveryOpenWithAllItsArguments) {
  RecordingShell shell;
  // The flag sets only what Open returns. The refused call is recorded like the accepted one,
  // which makes two entries below.
  shell.openSucceeds = false;
  EXPECT_FALSE(shell.Open("open", "C:\\Программы\\Просмотр.exe", "\"D:\\Файл 1.txt\"", "D:\\",
                          ShowCommand::Maximized));
  shell.openSucceeds = true;
  EXPECT_TRUE(shell.Open("", "https://www.orvella.ru/", "", "", ShowCommand::Normal));
  ASSERT_EQ(shell.opens.size(), 2u);
  // A reference into the vector. Another Open here could move the entries and leave it dangling,
  // so all calls come before it.
  const OpenCall& first = shell.opens[0];
  EXPECT_EQ(first.verb, "open");
  EXPECT_EQ(first.file, "C:\\Программы\\Просмотр.exe");
  EXPECT_EQ(first.parameters, "\"D:\\Файл 1.txt\"");
  EXPECT_EQ(first.folder, "D:\\");
  EXPECT_EQ(first.show, ShowCommand::Maximized);
  EXPECT_EQ(shell.opens[1].file, "https://www.orvella.ru/");
}

TEST(RecordingShell, CopiesInsideTheMemoryFiles) {
  MemoryFiles files;
  files.AddFile("C:\\Проект\\Фон.jpg", "bg");
  files.AddFile("C:\\Проект\\Кнопка.png", "button");
  files.AddFile("D:\\Диск\\Фон.jpg", "old bg");
  // The shell works on files through a pointer, so files is declared first and outlives it.
  RecordingShell shell(&files);

  // The target folder does not exist yet, so CopyFiles has to create it. Each file lands under its
  // bare name: "C:\Проект\Фон.jpg" becomes "D:\Диск\Меню\Фон.jpg".
  EXPECT_TRUE(shell.CopyFiles({"C:\\Проект\\Фон.jpg", "C:\\Проект\\Кнопка.png"}, "D:\\Диск\\Меню"));
  EXPECT_EQ(files.ReadAll("D:\\Диск\\Меню\\Фон.jpg"), "bg");
  EXPECT_EQ(files.ReadAll("D:\\Диск\\Меню\\Кнопка.png"), "button");
  EXPECT_TRUE(shell.CopyFiles({"C:\\Проект\\Фон.jpg"}, "D:\\Диск\\"));  // replaces silently
  EXPECT_EQ(files.ReadAll("D:\\Диск\\Фон.jpg"), "bg");

  // One missing source and nothing is copied.
  const Strings before = files.Paths();
  // The good source comes first in the list, so a copy that looked at the sources one by one would
  // already have written it. The unchanged listing shows that all sources are checked first and
  // that not even "D:\Другая" is made.
  EXPECT_FALSE(shell.CopyFiles({"C:\\Проект\\Кнопка.png", "C:\\Нет.png"}, "D:\\Другая"));
  EXPECT_EQ(files.Paths(), before);

  // A target that cannot be written fails the copy.
  files.FailWrites("D:\\Только чтение");
  EXPECT_FALSE(shell.CopyFiles({"C:\\Проект\\Фон.jpg"}, "D:\\Только чтение"));

  // Two copies that worked and two that failed: each request is recorded, whatever its result.
  ASSERT_EQ(shell.copies.size(), 4u);
  EXPECT_EQ(shell.copies[0].files, (Strings{"C:\\Проект\\Фон.jpg", "C:\\Проект\\Кнопка.png"}));
  EXPECT_EQ(shell.copies[0].folder, "D:\\Диск\\Меню");
}

// Without a MemoryFiles there is nothing to look the sources up in, so paths that exist nowhere
// succeed. The result is copySucceeds, which starts as true.
TEST(RecordingShell, CopyWithoutFilesOnlyRecords) {
  RecordingShell shell;
  EXPECT_TRUE(shell.CopyFiles({"C:\\a.txt"}, "D:\\"));
  shell.copySucceeds = false;
  EXPECT_FALSE(shell.CopyFiles({"C:\\b.txt"}, "D:\\"));
  EXPECT_EQ(shell.copies.size(), 2u);
}

TEST(RecordingShell, ChooseFolderAnswersFromItsScriptThenCancels) {
  RecordingShell shell;
  // Answers are used up front to back. A scripted nullopt and a script that has run out look the
  // same to the caller, as a cancelled dialog, and the title is recorded in both cases.
  shell.folderAnswers = {"D:\\Диск", std::nullopt};
  EXPECT_EQ(shell.ChooseFolder("Папка диска"), "D:\\Диск");
  EXPECT_EQ(shell.ChooseFolder("Ещё раз"), std::nullopt);
  EXPECT_EQ(shell.ChooseFolder("Сверх сценария"), std::nullopt);
  EXPECT_EQ(shell.folderTitles, (Strings{"Папка диска", "Ещё раз", "Сверх сценария"}));
}

TEST(MemoryRegistry, DefaultValuesByKeyWhateverTheLetterCase) {
  MemoryRegistry registry;
  // ReadDefault gives "" for a key that is not there, just as it would for an empty value. Find
  // tells the two apart by returning nullopt.
  EXPECT_EQ(registry.ReadDefault(".orv"), "");
  EXPECT_EQ(registry.Find(".orv"), std::nullopt);

  registry.WriteDefault(".orv", "Orvella.Project", RegistryValueKind::String);
  registry.WriteDefault("Orvella.Project\\DefaultIcon", "%SystemRoot%\\a.exe,0",
                        RegistryValueKind::ExpandString);
  // Overwrites the ".orv" value through another spelling. The write log keeps ".ORV" as passed, so
  // a test can check what the code asked for as well as what is stored.
  registry.WriteDefault(".ORV", "Orvella.Проект", RegistryValueKind::String);

  EXPECT_EQ(registry.ReadDefault(".Orv"), "Orvella.Проект");
  auto icon = registry.Find("orvella.project\\defaulticon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->key, "Orvella.Project\\DefaultIcon");
  EXPECT_EQ(icon->value, "%SystemRoot%\\a.exe,0");
  EXPECT_EQ(icon->kind, RegistryValueKind::ExpandString);
  EXPECT_EQ(registry.writes.size(), 3u);
  EXPECT_EQ(registry.writes[2].key, ".ORV");

  // From here a write to the key throws and leaves no trace: the stored value stays, and the log
  // keeps its three entries.
  registry.FailWrites(".orv");
  ExpectError([&] { registry.WriteDefault(".orv", "x", RegistryValueKind::String); }, {".orv"});
  EXPECT_EQ(registry.ReadDefault(".orv"), "Orvella.Проект");
  EXPECT_EQ(registry.writes.size(), 3u);
}

TEST(ScriptedDialogs, AnswersFromItsScriptAndRecordsEveryCall) {
  ScriptedDialogs dialogs;
  // One answer for three calls. After it the answer depends on the buttons: No for YesNo, Ok for a
  // box with just Ok. A test that scripts too little therefore gets a refusal and does not hang.
  dialogs.messageAnswers = {MessageAnswer::Yes};
  EXPECT_EQ(dialogs.Message("Orvella", "Сохранить?", MessageIcon::Warning, MessageButtons::YesNo),
            MessageAnswer::Yes);
  // Past the script: closing the box.
  EXPECT_EQ(dialogs.Message("Orvella", "Ещё?", MessageIcon::Warning, MessageButtons::YesNo),
            MessageAnswer::No);
  EXPECT_EQ(dialogs.Message("Orvella", "Ошибка", MessageIcon::Error, MessageButtons::Ok),
            MessageAnswer::Ok);
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[0].title, "Orvella");
  EXPECT_EQ(dialogs.messages[0].text, "Сохранить?");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(dialogs.messages[2].icon, MessageIcon::Error);

  dialogs.openAnswers = {Strings{"C:\\а.jpg", "C:\\б.png"}, std::nullopt};
  dialogs.saveAnswers = {"C:\\Проект.orv"};
  FileDialogOptions options;
  options.title = "Добавить файлы";
  options.filter = "Картинки|*.jpg;*.png|Все|*.*";
  // The filter holds label and pattern pairs, and the index counts pairs from 1, so 2 picks
  // "Все|*.*".
  options.filterIndex = 2;
  options.multiSelect = true;
  EXPECT_EQ(dialogs.OpenFiles(options), (Strings{"C:\\а.jpg", "C:\\б.png"}));
  EXPECT_EQ(dialogs.OpenFiles(options), std::nullopt);
  EXPECT_EQ(dialogs.OpenFiles(options), std::nullopt);  // past the script: cancel
  // The same options object is changed and used again. The first record must still say "Добавить
  // файлы" below, so each call has to store a copy.
  options.title = "Сохранить проект";
  options.overwritePrompt = true;
  EXPECT_EQ(dialogs.SaveFile(options), "C:\\Проект.orv");
  EXPECT_EQ(dialogs.SaveFile(options), std::nullopt);

  // Three calls of OpenFiles and two of SaveFile share one list in call order, so index 3 is the
  // first save.
  ASSERT_EQ(dialogs.fileDialogs.size(), 5u);
  EXPECT_EQ(dialogs.fileDialogs[0].kind, FileDialogCall::Kind::Open);
  EXPECT_EQ(dialogs.fileDialogs[0].options.title, "Добавить файлы");
  EXPECT_EQ(dialogs.fileDialogs[0].options.filter, "Картинки|*.jpg;*.png|Все|*.*");
  EXPECT_EQ(dialogs.fileDialogs[0].options.filterIndex, 2);
  EXPECT_TRUE(dialogs.fileDialogs[0].options.multiSelect);
  EXPECT_EQ(dialogs.fileDialogs[3].kind, FileDialogCall::Kind::Save);
  EXPECT_TRUE(dialogs.fileDialogs[3].options.overwritePrompt);
}

// The form library's dialogs remember the filter the user chose last, but
// only when the dialog was closed with OK.
TEST(ScriptedDialogs, FilterIndexChangesOnlyWithOk) {
  ScriptedDialogs dialogs;
  FileDialogOptions options;
  options.filter = "Проект|*.orvprj|Все файлы|*.*";
  options.filterIndex = 1;
  dialogs.openAnswers = {Strings{"C:\\a.orvprj"}, std::nullopt, Strings{"C:\\b.txt"}};
  dialogs.saveAnswers = {std::nullopt, "C:\\c.orvprj"};
  // Open and save dialogs share this list, and only a dialog closed with OK takes an entry. The
  // first open takes 2, the two cancelled dialogs take none, and the save that succeeds takes 1.
  // Had a cancelled dialog used up the 1, that save would have left the index at 2.
  dialogs.filterIndexAnswers = {2, 1};

  EXPECT_TRUE(dialogs.OpenFiles(options));
  EXPECT_EQ(options.filterIndex, 2);
  EXPECT_FALSE(dialogs.OpenFiles(options));  // cancelled: the user's pick is not taken
  EXPECT_EQ(options.filterIndex, 2);
  EXPECT_FALSE(dialogs.SaveFile(options));
  EXPECT_EQ(options.filterIndex, 2);
  EXPECT_TRUE(dialogs.SaveFile(options));
  EXPECT_EQ(options.filterIndex, 1);
  EXPECT_TRUE(dialogs.OpenFiles(options));  // nothing scripted: the filter it opened with
  EXPECT_EQ(options.filterIndex, 1);

  // Each call records the options it opened with, not what it left.
  ASSERT_EQ(dialogs.fileDialogs.size(), 5u);
  // The index before each call: 1 at the start, 2 after the first OK for the next three calls, and
  // 1 after the accepted save.
  const int opened[] = {1, 2, 2, 2, 1};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(dialogs.fileDialogs[i].options.filterIndex, opened[i]) << i;
}

}  // namespace
}  // namespace orvella::platform

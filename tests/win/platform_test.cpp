// The Win32 platform services against the real system (under Wine): files,
// registry, shell and dialogs, with Windows-1251 paths throughout.

#include <windows.h>
#include <commdlg.h>
#include <cderr.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "common/error.h"
#include "platform/files.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/folder_listing.h"
#include "platform/win32/system_error.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell.h"

namespace orvella::platform {
namespace {

using Strings = std::vector<std::string>;

template <typename F>
void ExpectError(F f, const std::string& part) {
  try {
    f();
    ADD_FAILURE() << "no Error thrown";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

// Names in a folder, as the system spells them.
std::vector<std::wstring> Listing(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder of its own for each test, below the temporary folder.
class Win32Test : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = std::wstring(temp) + L"orvella-" + ToWide(info->test_suite_name()) + L"-" +
           ToWide(info->name());
    SHCreateDirectoryExW(nullptr, root.c_str(), nullptr);
    rootNarrow = FromWide(root) + "\\";
  }

  std::wstring root;       // no trailing backslash
  std::string rootNarrow;  // Windows-1251, with the backslash
  Win32Files files;
};

// One suite per service, so that each runs in a Wine of its own.
class Win32FilesTest : public Win32Test {};
class Win32ShellTest : public Win32Test {};
class Win32DialogsTest : public Win32Test {};

std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "\r\nПривет, мир!\r\n";
}

TEST(Cp1251, EveryByteRoundTripsButTheUnassignedOne) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    const std::string one(1, static_cast<char>(b));
    std::wstring wide = ToWide(one);
    ASSERT_EQ(wide.size(), 1u) << b;
    EXPECT_EQ(FromWide(wide), one) << b;
  }
  EXPECT_EQ(ToWide("Ёё№€"), L"\u0401\u0451\u2116\u20AC");
  EXPECT_EQ(ToWide(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
  EXPECT_EQ(FromWide(L"\u0410\u042F \u0430\u044F"), "АЯ ая");
  EXPECT_EQ(FromWide(L"a?b"), "a?b");  // a real question mark is no failure
}

TEST(Cp1251, RefusesWhatItCannotHoldInsteadOfALookAlike) {
  // Chinese has no byte at all; é and ł would get a best-fit e and l.
  for (const wchar_t* text : {L"C:\\\u4E2D\u6587\\a.jpg", L"caf\u00E9", L"\u0142\u00F3d\u017A"}) {
    EXPECT_EQ(TryFromWide(text), std::nullopt);
    ExpectError([&] { FromWide(text); }, "Windows-1251");
  }
  EXPECT_EQ(FromWideLossy(L"C:\\\u4E2D\\\u0424.jpg"), "C:\\?\\Ф.jpg");
}

TEST_F(Win32FilesTest, CyrillicPathsRoundTrip) {
  const std::string folder = rootNarrow + "Папка Тест\\Вложенная";
  files.CreateFolder(folder);  // with its missing parent
  EXPECT_TRUE(files.FolderExists(folder));
  EXPECT_TRUE(files.FolderExists(rootNarrow + "ПАПКА ТЕСТ"));
  EXPECT_FALSE(files.FileExists(folder));
  files.CreateFolder(folder + "\\");  // there already

  const std::string file = folder + "\\файл №1.txt";
  const std::string bytes = AllBytes();
  EXPECT_FALSE(files.FileExists(file));
  files.WriteAll(file, bytes);
  EXPECT_TRUE(files.FileExists(file));
  EXPECT_TRUE(files.FileExists(rootNarrow + "папка тест\\ВЛОЖЕННАЯ\\ФАЙЛ №1.TXT"));
  EXPECT_FALSE(files.FolderExists(file));
  EXPECT_EQ(files.FileLength(file), static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(files.ReadAll(file), bytes);

  // The system sees the Cyrillic names, not their bytes read as another code page.
  EXPECT_EQ(Listing(root + L"\\\u041F\u0430\u043F\u043A\u0430 \u0422\u0435\u0441\u0442\\"
                           L"\u0412\u043B\u043E\u0436\u0435\u043D\u043D\u0430\u044F"),
            std::vector<std::wstring>{L"\u0444\u0430\u0439\u043B \u2116" L"1.txt"});

  // A shorter rewrite leaves no tail of the old content, and no temporary file.
  files.WriteAll(file, "short");
  EXPECT_EQ(files.ReadAll(file), "short");
  files.WriteAll(file, "");
  EXPECT_EQ(files.FileLength(file), 0);
  EXPECT_EQ(files.ReadAll(file), "");
  EXPECT_EQ(Listing(ToWide(folder)).size(), 1u);
}

TEST_F(Win32FilesTest, FailuresNameTheFile) {
  const std::string missing = rootNarrow + "Нет такого.txt";
  ExpectError([&] { files.ReadAll(missing); }, missing);
  ExpectError([&] { files.FileLength(missing); }, missing);
  ExpectError([&] { files.ReadAll(rootNarrow); }, rootNarrow);  // a folder

  const std::string noFolder = rootNarrow + "Нет папки\\файл.txt";
  ExpectError([&] { files.WriteAll(noFolder, "x"); }, noFolder);
  EXPECT_FALSE(files.FolderExists(rootNarrow + "Нет папки"));

  const std::string file = rootNarrow + "Файл";
  files.WriteAll(file, "x");
  ExpectError([&] { files.CreateFolder(file); }, file);
  ExpectError([&] { files.CreateFolder(file + "\\Папка"); }, file + "\\Папка");
  ExpectError([&] { files.WriteAll(rootNarrow + "Файл\\a.txt", "y"); }, "a.txt");
  EXPECT_EQ(files.ReadAll(file), "x");
  EXPECT_EQ(Listing(root), std::vector<std::wstring>{L"\u0424\u0430\u0439\u043B"});
}

TEST_F(Win32FilesTest, FailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  const std::string file = rootNarrow + "Orvella.exe";
  files.WriteAll(file, "old player");
  {
    // Held open without share-delete, as a running program holds its file:
    // it could be overwritten in place but not replaced, so only the
    // temporary file gets the new content, and it must go again.
    HANDLE held = CreateFileW(ToWide(file).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ExpectError([&] { files.WriteAll(file, "new player, longer than the old one"); }, file);
    CloseHandle(held);
  }
  EXPECT_EQ(files.ReadAll(file), "old player");
  EXPECT_EQ(Listing(root), std::vector<std::wstring>{L"Orvella.exe"});

  // Once the file is free the same write goes through.
  files.WriteAll(file, "new player");
  EXPECT_EQ(files.ReadAll(file), "new player");
  EXPECT_EQ(Listing(root), std::vector<std::wstring>{L"Orvella.exe"});
}

// Paths up to the longest the system takes (259 characters), as the save
// dialog gives them: the project itself, and a burn folder deep enough that
// its files' paths are that long. The temporary file must fit too.
TEST_F(Win32FilesTest, LongestPathsAreWritten) {
  // A folder below this test's of exactly that many characters.
  char letter = 'a';
  auto deep = [&](std::size_t length) {
    std::string folder = rootNarrow.substr(0, rootNarrow.size() - 1);
    while (folder.size() < length)
      folder += "\\" + std::string(std::min<std::size_t>(40, length - folder.size() - 1), letter++);
    return folder;
  };
  struct Case {
    const char* what;
    std::string folder;
    std::vector<std::string> names;
  };
  // A name of 100 Cyrillic letters: the host's file system holds 255 bytes
  // of UTF-8 in a name, where Windows holds 255 characters.
  const std::string project = std::string(100, 'п') + ".orvprj";
  const Case cases[] = {
      {"a project of 250 characters", deep(250 - 1 - project.size()), {project}},
      {"the burn folder's files, 244 to 250", deep(238), {"Orvella.ini", "AutoRun.inf", "Orvella.exe", "a.txt"}},
      {"259 characters, a long name", deep(238), {std::string(16, 'x') + ".jpg"}},
      {"259 characters in the deepest folder the system makes", deep(247), {"abcdefg.ini", "a.b"}},
      // Where a suffix would pass the longest name a file system holds.
      {"a name of 250 characters near a drive's root", "C:\\o", {std::string(243, 'n') + ".orvprj"}},
  };
  std::string longest;  // the project's path
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& folder = c.folder;
    files.CreateFolder(folder);
    std::vector<std::wstring> written;
    for (const std::string& name : c.names) {
      const std::string path = folder + "\\" + name;
      ASSERT_LE(path.size(), 259u);
      files.WriteAll(path, "old " + name);
      files.WriteAll(path, "new " + name);
      EXPECT_EQ(files.ReadAll(path), "new " + name) << path.size() << " characters";
      written.push_back(ToWide(name));
      if (longest.empty()) longest = path;
    }
    std::vector<std::wstring> listed;
    for (const std::wstring& name : Listing(ToWide(folder))) {
      if (!files.FolderExists(folder + "\\" + FromWide(name))) listed.push_back(name);
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(listed, written) << "no temporary file stays";
  }

  // A failed replacement at that length keeps the old file and leaves nothing.
  HANDLE held = CreateFileW(ToWide(longest).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ExpectError([&] { files.WriteAll(longest, "lost"); }, longest);
  CloseHandle(held);
  EXPECT_TRUE(files.ReadAll(longest) == "new " + project);
  for (const std::wstring& name : Listing(ToWide(ExtractFilePath(longest)))) EXPECT_NE(name.substr(0, 4), L"~orv");
}

// Another program reads the file while it is replaced (the disc menu open in
// the player, say). Depending on the system the replacement goes through or
// fails; either way the file is whole, old or new, the reader keeps reading
// the old bytes, and no temporary file stays behind.
TEST_F(Win32FilesTest, ReplacingAFileOpenForReading) {
  struct Case {
    const char* what;
    DWORD share;
  };
  const Case cases[] = {
      {"shared for reading", FILE_SHARE_READ},
      {"shared for reading and deleting", FILE_SHARE_READ | FILE_SHARE_DELETE},
  };
  const std::string file = rootNarrow + "Orvella.ini";
  const std::string before = "[Menu]\r\n" + std::string(100000, 'o');
  const std::string after = "[Menu]\r\n" + std::string(150000, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.WriteAll(file, before);
    HANDLE held = CreateFileW(ToWide(file).c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string error;
    try {
      files.WriteAll(file, after);
    } catch (const Error& e) {
      error = e.what();
    }
    std::string seen(before.size() + 1, '\0');
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(held, seen.data(), static_cast<DWORD>(seen.size()), &got, nullptr));
    seen.resize(got);
    EXPECT_TRUE(seen == before) << "the reader saw " << got << " bytes";
    CloseHandle(held);

    if (error.empty()) {
      EXPECT_TRUE(files.ReadAll(file) == after);
    } else {
      // The file's name, then the system's own words for the failure.
      const std::string named = "\"" + file + "\".\r";
      const std::size_t at = error.find(named);
      ASSERT_NE(at, std::string::npos) << error;
      EXPECT_GT(error.size(), at + named.size()) << error;
      EXPECT_TRUE(files.ReadAll(file) == before);
    }
    EXPECT_EQ(Listing(root), std::vector<std::wstring>{L"Orvella.ini"});
    std::printf("[ RESULT   ] replacing a file %s: %s\n", c.what, error.empty() ? "replaced" : error.c_str());
  }
}

TEST_F(Win32FilesTest, LengthBeyondFourGigabytes) {
  const std::wstring big = root + L"\\\u0431\u043E\u043B\u044C\u0448\u043E\u0439.bin";
  HANDLE h = CreateFileW(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = (5LL << 30) + 7;  // sparse on the host: no disk used
  ASSERT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(h));
  CloseHandle(h);
  EXPECT_EQ(files.FileLength(FromWide(big)), (5LL << 30) + 7);
}

TEST_F(Win32FilesTest, ProgramPathAndCurrentDirectory) {
  const std::string program = files.ProgramPath();
  EXPECT_TRUE(files.FileExists(program)) << program;
  EXPECT_EQ(ExtractFileName(program), "orvella_win_tests.exe");
  const std::string current = files.CurrentDirectory();
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.back(), '\\');
  EXPECT_TRUE(files.FolderExists(current));
  // The same program and folder the system means, whatever names they take.
  EXPECT_EQ(files.Stamp(program), files.Stamp(ExtractFilePath(program) + "orvella_win_tests.exe"));
  wchar_t wideCurrent[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, wideCurrent);
  files.WriteAll(current + "here.txt", "here");
  EXPECT_TRUE(DeleteFileW((std::wstring(wideCurrent) + L"\\here.txt").c_str())) << "written elsewhere";
}

// Folders named in letters that Windows-1251 lacks: "José" (no é in it)
// and "Әлия" (no Kazakh Ә), as a user's profile or program folder may be.
class Win32PathsTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    jose = root + L"\\Jos\u00E9";
    alia = root + L"\\\u04D8\u043B\u0438\u044F";
    for (const std::wstring& folder : {jose, alia}) {
      ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
      WriteWide(folder + L"\\\u041F\u0440\u043E\u0435\u043A\u0442.orvprj", "project in " + FromWideLossy(folder));
    }
    WriteWide(alia + L".orvprj", "a project named in Kazakh");
  }
  static void WriteWide(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD wrote = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
    CloseHandle(h);
  }
  static std::string ReadWide(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "(none)";
    char buffer[256];
    DWORD got = 0;
    ReadFile(h, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(h);
    return std::string(buffer, got);
  }

  std::wstring jose;  // "José"
  std::wstring alia;  // "Әлия"
  const std::wstring project = L"\\\u041F\u0440\u043E\u0435\u043A\u0442.orvprj";  // "\Проект.orvprj"
};

// Each such path comes back as a Windows-1251 path that opens the same file:
// only the names Windows-1251 cannot hold take their short form.
TEST_F(Win32PathsTest, ShortFormsOpenTheSameFiles) {
  struct Case {
    const char* what;
    std::wstring path;
    std::string lastName;  // as it must come back; empty: its short form
  };
  const Case cases[] = {
      {"a project in Jose's folder", jose + project, "Проект.orvprj"},
      {"a project in the Kazakh-named folder", alia + project, "Проект.orvprj"},
      {"the folder, ending in a backslash", alia + L"\\", ""},
      {"a project with a Kazakh name", alia + L".orvprj", ""},
      {"a new file to be saved in the Kazakh-named folder", alia + L"\\\u041D\u043E\u0432\u044B\u0439.orvprj", "Новый.orvprj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> narrow = TryPathFromWide(c.path);
    ASSERT_TRUE(narrow.has_value());
    std::printf("[ RESULT   ] %s: ...%s\n", c.what, narrow->substr(rootNarrow.size() - 1).c_str());
    if (!c.lastName.empty()) EXPECT_EQ(ExtractFileName(*narrow), c.lastName);
    EXPECT_EQ(narrow->substr(0, rootNarrow.size()), rootNarrow) << "the rest of the path stays as written";
    if (c.path.back() == L'\\') {
      EXPECT_TRUE(files.FolderExists(*narrow));
      EXPECT_EQ(files.ReadAll(*narrow + "Проект.orvprj"), ReadWide(c.path + project.substr(1)));
    } else if (ReadWide(c.path) == "(none)") {
      files.WriteAll(*narrow, "saved");
      EXPECT_EQ(ReadWide(c.path), "saved");
    } else {
      EXPECT_EQ(files.ReadAll(*narrow), ReadWide(c.path));
    }
  }

  // Taken from the current directory, as a command line gives it.
  ASSERT_TRUE(SetCurrentDirectoryW(root.c_str()));
  const std::optional<std::string> relative = TryPathFromWide(alia.substr(root.size() + 1) + project);
  ASSERT_TRUE(relative.has_value());
  EXPECT_EQ(files.ReadAll(*relative), ReadWide(alia + project));
  EXPECT_FALSE(IsFullPath(*relative));
}

// A file not made yet has no short form: nothing stands for a name that
// Windows-1251 cannot hold, and the one message names the path.
TEST_F(Win32PathsTest, ANewNameWithoutAForm) {
  const std::wstring path = alia + L"\\\u04D8.orvprj";
  EXPECT_EQ(TryPathFromWide(path), std::nullopt);
  ExpectError([&] { PathFromWide(path); }, "?лия\\?.orvprj\" содержит символы, которых нет в кодировке Windows-1251");
}

// The preview's folder under a profile named so.
TEST_F(Win32PathsTest, TemporaryFolderUnderSuchAProfile) {
  wchar_t saved[MAX_PATH + 1] = {};
  GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1);
  SetEnvironmentVariableW(L"TMP", (alia + L"\\").c_str());
  std::string temporary;
  try {
    temporary = files.TemporaryFolder();
  } catch (const Error& e) {
    ADD_FAILURE() << e.what();
  }
  SetEnvironmentVariableW(L"TMP", saved[0] ? saved : nullptr);
  ASSERT_FALSE(temporary.empty());
  files.WriteAll(temporary + "preview.ini", "[Menu]");
  EXPECT_EQ(ReadWide(alia + L"\\preview.ini"), "[Menu]");
}

// The editor or the player copied into such a folder and started from
// another: this very program, copied into "Әлия" and started in "José",
// runs its test of the program path and the current directory.
TEST_F(Win32PathsTest, ProgramInSuchAFolder) {
  wchar_t self[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const std::wstring copy = alia + L"\\orvella_win_tests.exe";
  ASSERT_TRUE(CopyFileW(self, copy.c_str(), FALSE));
  std::wstring command = L"\"" + copy + L"\" --gtest_filter=Win32FilesTest.ProgramPathAndCurrentDirectory";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             (jose + L"\\").c_str(), &startup, &process));
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(code, 0u) << "its test failed: see its output above";
}

// Run by ARunningProgramsFileStays in a copy of this program: it waits to
// be ended.
TEST(Win32FilesHelper, DISABLED_WaitToBeEnded) { Sleep(60000); }

TEST_F(Win32FilesTest, ListFoldersAndRemoveFile) {
  files.CreateFolder(rootNarrow + "Папка б");
  files.CreateFolder(rootNarrow + "папка А\\внутри");
  files.WriteAll(rootNarrow + "файл", "x");
  CreateDirectoryW((root + L"\\\u4E2D").c_str(), nullptr);  // no Windows-1251 name: left out
  EXPECT_EQ(files.ListFolders(rootNarrow),
            (std::vector<std::string>{rootNarrow + "папка А\\", rootNarrow + "Папка б\\"}));
  EXPECT_TRUE(files.ListFolders(rootNarrow + "Папка б").empty());

  EXPECT_TRUE(files.RemoveFile(rootNarrow + "файл"));
  EXPECT_FALSE(files.FileExists(rootNarrow + "файл"));
  EXPECT_TRUE(files.RemoveFile(rootNarrow + "нет такого")) << "gone is gone";
  EXPECT_FALSE(files.RemoveFile(rootNarrow + "Папка б")) << "a folder is no file";
}

// A listing that fails part-way (a network folder gone) is an error, never
// a shorter listing; only the system's "no more files" ends it, and the
// find handle is closed either way.
TEST_F(Win32FilesTest, ListingCutShortIsAnError) {
  files.WriteAll(rootNarrow + "a.txt", "1");
  files.WriteAll(rootNarrow + "b.txt", "22");
  files.WriteAll(rootNarrow + "c.txt", "333");
  files.CreateFolder(rootNarrow + "Папка");
  const std::string folder = Utf8FromWide(root);
  struct Case {
    const char* what;
    int stepsBeforeFailure;  // -1: never fails
    DWORD failure;
  } cases[] = {
      {"every step succeeds", -1, 0},
      {"the network name goes after the first step", 1, ERROR_NETNAME_DELETED},
      {"at once, with an error that is not the end", 0, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int steps = 0, closed = 0;
    FindSteps failing;
    failing.next = [&](HANDLE h, WIN32_FIND_DATAW* found) -> BOOL {
      if (c.stepsBeforeFailure >= 0 && steps++ == c.stepsBeforeFailure) {
        SetLastError(c.failure);
        return FALSE;
      }
      return FindNextFileW(h, found);
    };
    failing.close = [&](HANDLE h) {
      ++closed;
      return FindClose(h);
    };
    if (c.stepsBeforeFailure < 0) {
      EXPECT_EQ(ListFolderUtf8With(folder, failing),
                (std::vector<FolderItem>{{"a.txt", false, 1}, {"b.txt", false, 2}, {"c.txt", false, 3},
                                         {Utf8FromWide(L"Папка"), true, 0}}));
    } else {
      try {
        const std::vector<FolderItem> items = ListFolderUtf8With(folder, failing);
        ADD_FAILURE() << "taken as complete with " << items.size() << " entries";
      } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Не удалось прочитать до конца папку \"" + FromWide(root) + "\".\r" +
                                             SystemMessage(c.failure));
      }
    }
    EXPECT_EQ(closed, 1) << "the find handle is closed once";
  }
}

TEST_F(Win32FilesTest, ARunningProgramsFileStays) {
  // A copy of this program, waiting in a test of its own.
  const std::wstring copy = root + L"\\Orvella.exe";
  ASSERT_TRUE(CopyFileW(ToWide(files.ProgramPath()).c_str(), copy.c_str(), FALSE));
  std::wstring command = L"\"" + copy +
                         L"\" --gtest_also_run_disabled_tests --gtest_filter=Win32FilesHelper.DISABLED_WaitToBeEnded";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &startup, &process));
  WaitForInputIdle(process.hProcess, 2000);
  EXPECT_FALSE(files.RemoveFile(rootNarrow + "Orvella.exe")) << "in use while it runs";
  EXPECT_TRUE(files.FileExists(rootNarrow + "Orvella.exe"));
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_TRUE(files.RemoveFile(rootNarrow + "Orvella.exe")) << "free once it ended";
}

// The default value of HKCU\Software\Classes\<key> as stored, with its type.
std::pair<DWORD, std::wstring> RawDefault(const std::wstring& key) {
  HKEY k;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, (L"Software\\Classes\\" + key).c_str(), 0, KEY_QUERY_VALUE,
                    &k) != ERROR_SUCCESS)
    return {REG_NONE, L"(no key)"};
  wchar_t data[512] = {};
  DWORD type = REG_NONE, size = sizeof data - sizeof(wchar_t);
  RegQueryValueExW(k, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(k);
  return {type, data};
}

TEST(Win32RegistryTest, WritesDefaultValuesBelowTheUsersClasses) {
  Win32Registry registry;
  EXPECT_EQ(registry.ReadDefault(".orvtest"), "");

  registry.WriteDefault(".orvtest", "Orvella.Тест", RegistryValueKind::String);
  registry.WriteDefault("Orvella.Тест\\shell\\open\\command", "\"C:\\Программы\\Orvella.exe\" \"%1\"",
                        RegistryValueKind::String);
  registry.WriteDefault("Orvella.Тест\\DefaultIcon", "%SystemRoot%\\Orvella.exe,0",
                        RegistryValueKind::ExpandString);

  EXPECT_EQ(registry.ReadDefault(".ORVTEST"), "Orvella.Тест");
  EXPECT_EQ(registry.ReadDefault("Orvella.Тест\\shell\\open\\command"),
            "\"C:\\Программы\\Orvella.exe\" \"%1\"");
  EXPECT_EQ(registry.ReadDefault("Orvella.Тест\\DefaultIcon"), "%SystemRoot%\\Orvella.exe,0");

  auto plain = RawDefault(L".orvtest");
  EXPECT_EQ(plain.first, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(plain.second, L"Orvella.\u0422\u0435\u0441\u0442");
  auto expand = RawDefault(L"Orvella.\u0422\u0435\u0441\u0442\\DefaultIcon");
  EXPECT_EQ(expand.first, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(expand.second, L"%SystemRoot%\\Orvella.exe,0");  // stored unexpanded

  // Rewriting changes the value and its kind.
  registry.WriteDefault(".orvtest", "Другое", RegistryValueKind::ExpandString);
  EXPECT_EQ(RawDefault(L".orvtest").first, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(registry.ReadDefault(".orvtest"), "Другое");
}

TEST_F(Win32ShellTest, CopiesFilesIntoANewFolder) {
  files.WriteAll(rootNarrow + "Фон.jpg", AllBytes());
  files.WriteAll(rootNarrow + "кнопка 1.png", "button");
  const std::string target = rootNarrow + "Диск\\Меню";
  Win32Shell shell;
  EXPECT_TRUE(shell.CopyFiles({rootNarrow + "Фон.jpg", rootNarrow + "кнопка 1.png"}, target));
  EXPECT_EQ(files.ReadAll(target + "\\Фон.jpg"), AllBytes());
  EXPECT_EQ(files.ReadAll(target + "\\кнопка 1.png"), "button");

  // Copying again replaces without asking.
  files.WriteAll(rootNarrow + "кнопка 1.png", "button 2");
  EXPECT_TRUE(shell.CopyFiles({rootNarrow + "кнопка 1.png"}, target));
  EXPECT_EQ(files.ReadAll(target + "\\кнопка 1.png"), "button 2");

  EXPECT_FALSE(shell.CopyFiles({rootNarrow + "Фон.jpg", rootNarrow + "Нет.png"}, rootNarrow + "Другая"));
  EXPECT_FALSE(files.FileExists(rootNarrow + "Другая\\Фон.jpg"));
}

TEST_F(Win32ShellTest, OpenPassesParametersAndFolder) {
  // cmd writes into its working folder, so the file shows that the folder,
  // the parameters and the Cyrillic in both arrived.
  const std::string folder = rootNarrow + "Рабочая папка";
  files.CreateFolder(folder);
  Win32Shell shell;
  ASSERT_TRUE(shell.Open("open", "cmd.exe", "/c echo Готово>\"вывод 1.txt\"", folder,
                         ShowCommand::Hidden));
  const std::string output = folder + "\\вывод 1.txt";
  for (int i = 0; i < 200 && !(files.FileExists(output) && files.FileLength(output) > 0); ++i)
    Sleep(50);
  ASSERT_TRUE(files.FileExists(output));
  EXPECT_FALSE(shell.Open("open", rootNarrow + "нет такой программы.exe", "", "", ShowCommand::Normal));
}

// Waits on another thread for a top-level dialog with the title, then acts
// on it; the dialog call blocks this thread meanwhile.
class DialogDriver {
 public:
  // An empty title finds the first dialog of any title.
  DialogDriver(const std::wstring& title, std::function<void(HWND)> act)
      : thread_([this, title, act] {
          for (int i = 0; i < 400 && !stop_; ++i) {
            HWND dialog = FindWindowW(L"#32770", title.empty() ? nullptr : title.c_str());
            if (dialog && IsWindowVisible(dialog)) {
              Sleep(200);  // let it finish its initialisation
              act(dialog);
              found = true;
              return;
            }
            Sleep(50);
          }
        }) {}
  ~DialogDriver() {
    stop_ = true;
    thread_.join();
  }
  std::atomic<bool> found{false};

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The burn folder's Data: the bank's files land there with their bytes, and
// a file an earlier burn left there is replaced without a question. A dialog
// that shows up is closed again, so the test fails instead of hanging.
TEST_F(Win32ShellTest, CopiesIntoDataReplacingWithoutAQuestion) {
  std::string film(4u << 20, '\0');
  for (std::size_t i = 0; i < film.size(); ++i) film[i] = static_cast<char>((i * 7919u) >> 8);
  files.WriteAll(rootNarrow + "Фильм 1.avi", film);
  files.WriteAll(rootNarrow + "Фото.jpg", AllBytes());
  files.WriteAll(rootNarrow + "readme.txt", "read me");
  const std::string data = rootNarrow + "Диск\\Data";
  files.CreateFolder(data);
  files.WriteAll(data + "\\Фильм 1.avi", "an older copy of the film");
  files.WriteAll(data + "\\old.txt", "stays");

  Win32Shell shell;
  std::optional<std::wstring> shown;  // read once the watch has ended
  {
    DialogDriver watch(L"", [&](HWND dialog) {
      wchar_t title[256] = {};
      GetWindowTextW(dialog, title, 256);
      shown = title;
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(shell.CopyFiles({rootNarrow + "Фильм 1.avi", rootNarrow + "Фото.jpg", rootNarrow + "readme.txt"}, data));
  }
  EXPECT_FALSE(shown) << "a dialog showed: " << FromWideLossy(shown.value_or(L""));

  EXPECT_TRUE(files.ReadAll(data + "\\Фильм 1.avi") == film);
  EXPECT_EQ(files.ReadAll(data + "\\Фото.jpg"), AllBytes());
  EXPECT_EQ(files.ReadAll(data + "\\readme.txt"), "read me");
  EXPECT_EQ(files.ReadAll(data + "\\old.txt"), "stays");
  EXPECT_EQ(Listing(ToWide(data)),
            (std::vector<std::wstring>{L"old.txt", L"readme.txt", L"\u0424\u0438\u043B\u044C\u043C 1.avi",
                                       L"\u0424\u043E\u0442\u043E.jpg"}));
}

TEST_F(Win32DialogsTest, MessageBoxAnswers) {
  Win32Dialogs dialogs;
  {
    DialogDriver yes(L"\u0412\u043E\u043F\u0440\u043E\u0441", [](HWND box) {
      PostMessageW(box, WM_COMMAND, IDYES, 0);
    });
    EXPECT_EQ(dialogs.Message("Вопрос", "Сохранить проект?", MessageIcon::Warning,
                              MessageButtons::YesNo),
              MessageAnswer::Yes);
  }
  {
    DialogDriver no(L"\u0412\u043E\u043F\u0440\u043E\u0441", [](HWND box) {
      PostMessageW(box, WM_COMMAND, IDNO, 0);
    });
    EXPECT_EQ(dialogs.Message("Вопрос", "Сохранить?", MessageIcon::None, MessageButtons::YesNo),
              MessageAnswer::No);
  }
  {
    DialogDriver ok(L"\u041E\u0448\u0438\u0431\u043A\u0430", [](HWND box) {
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialogs.Message("Ошибка", "Файл не найден", MessageIcon::Error, MessageButtons::Ok),
              MessageAnswer::Ok);
  }
}

TEST_F(Win32DialogsTest, OpenDialogGivesEverySelectedFile) {
  files.WriteAll(rootNarrow + "Фон.jpg", "a");
  files.WriteAll(rootNarrow + "кнопка 1.png", "b");
  Win32Dialogs dialogs;
  FileDialogOptions options;
  options.title = "Добавить файлы";
  options.filter = "Картинки|*.jpg;*.png|Все файлы|*.*";
  options.initialFolder = rootNarrow;
  options.multiSelect = true;
  options.fileMustExist = true;
  DialogDriver driver(L"\u0414\u043E\u0431\u0430\u0432\u0438\u0442\u044C \u0444\u0430\u0439\u043B\u044B",
                      [](HWND dialog) {
                        // The file name field, then OK.
                        SetDlgItemTextW(dialog, 0x47C /* cmb13 */,
                                        L"\"\u0424\u043E\u043D.jpg\" \"\u043A\u043D\u043E\u043F\u043A\u0430 1.png\"");
                        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                      });
  auto chosen = dialogs.OpenFiles(options);
  ASSERT_TRUE(driver.found);
  ASSERT_TRUE(chosen);
  Strings sorted = *chosen;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (Strings{rootNarrow + "Фон.jpg", rootNarrow + "кнопка 1.png"}));
}

// A chosen file whose path Windows-1251 cannot hold comes in its short
// form, which opens it; a new name that has none is refused with a message.
TEST_F(Win32DialogsTest, APathWindows1251CannotHold) {
  const std::wstring chinese = root + L"\\\u4E2D\u6587.jpg";
  HANDLE h = CreateFileW(chinese.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD wrote = 0;
  WriteFile(h, "picture", 7, &wrote, nullptr);
  CloseHandle(h);
  Win32Dialogs dialogs;
  FileDialogOptions options;
  options.title = "Open";
  options.initialFolder = rootNarrow;
  {
    DialogDriver driver(L"Open", [&](HWND dialog) {
      SetDlgItemTextW(dialog, 0x47C, chinese.c_str());
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    auto chosen = dialogs.OpenFiles(options);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->size(), 1u);
    EXPECT_EQ(files.ReadAll(chosen->front()), "picture") << chosen->front();
  }
  options.title = "Save";
  const std::wstring newName = root + L"\\\u65E5\u672C.orvprj";
  DialogDriver driver(L"Save", [&](HWND dialog) {
    SetDlgItemTextW(dialog, 0x47C, newName.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  ExpectError([&] { dialogs.SaveFile(options); }, "Windows-1251");
}

// The filter the user picks in the dialog comes back only when it is closed
// with OK.
TEST_F(Win32DialogsTest, FilterIndexComesBackWithOk) {
  files.WriteAll(rootNarrow + "Проект.orvprj", "a");
  Win32Dialogs dialogs;
  FileDialogOptions options;
  options.title = "Открыть проект...";
  options.filter = "Проект (*.orvprj)|*.orvprj|Все файлы (*.*)|*.*";
  options.filterIndex = 1;
  options.initialFolder = rootNarrow;
  auto pickAll = [](HWND dialog) {
    HWND types = GetDlgItem(dialog, 0x470 /* cmb1 */);
    SendMessageW(types, CB_SETCURSEL, 1, 0);
    // Windows takes the change, Wine the end of the selection.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
  };
  {
    DialogDriver cancel(L"\u041E\u0442\u043A\u0440\u044B\u0442\u044C \u043F\u0440\u043E\u0435\u043A\u0442...",
                        [&](HWND dialog) {
                          pickAll(dialog);
                          PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                        });
    EXPECT_FALSE(dialogs.OpenFiles(options));
    ASSERT_TRUE(cancel.found);
  }
  EXPECT_EQ(options.filterIndex, 1);
  {
    DialogDriver ok(L"\u041E\u0442\u043A\u0440\u044B\u0442\u044C \u043F\u0440\u043E\u0435\u043A\u0442...",
                    [&](HWND dialog) {
                      pickAll(dialog);
                      SetDlgItemTextW(dialog, 0x47C, L"\u041F\u0440\u043E\u0435\u043A\u0442.orvprj");
                      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    EXPECT_EQ(dialogs.OpenFiles(options), (Strings{rootNarrow + "Проект.orvprj"}));
    ASSERT_TRUE(ok.found);
  }
  EXPECT_EQ(options.filterIndex, 2);
}

// A selection too long for the names buffer shows the dialog again with a
// buffer as large as the dialog asked for, instead of looking like a cancel.
// The dialog is a stand-in here: Wine 8's own dialog faults when a selection
// overflows the buffer.
TEST(Win32DialogsFilter, AKeptIndexWithoutAnEntryShowsTheFirstAndStaysOnCancel) {
  struct Case {
    int kept;
    DWORD shown;
  };
  const Case cases[] = {{2, 2}, {4, 1}, {3, 1}, {0, 1}};
  for (const Case& c : cases) {
    DWORD shown = 0;
    Win32Dialogs dialogs(1 << 10, [&](OPENFILENAMEW& o, bool, unsigned long& error) {
      shown = o.nFilterIndex;
      error = 0;  // cancelled
      return false;
    });
    FileDialogOptions options;
    options.filter = "Проекты|*.orvprj|Все файлы|*.*";
    options.filterIndex = c.kept;
    EXPECT_FALSE(dialogs.OpenFiles(options));
    EXPECT_EQ(shown, c.shown) << c.kept;
    EXPECT_EQ(options.filterIndex, c.kept);
  }
}

TEST(Win32DialogsBuffer, ASelectionTooLargeShowsTheDialogAgain) {
  using namespace std::string_literals;
  struct Showing {
    DWORD maxFile;
    std::wstring initial;
  };
  std::vector<Showing> shown;
  const std::wstring chosen = L"C:\\\u0424\u043E\u0442\u043E\0a.jpg\0b.png\0\0"s;
  Win32Dialogs dialogs(16, [&](OPENFILENAMEW& o, bool save, unsigned long& error) {
    EXPECT_FALSE(save);
    EXPECT_TRUE(o.Flags & OFN_ALLOWMULTISELECT);
    shown.push_back({o.nMaxFile, o.lpstrFile});
    if (o.nMaxFile < chosen.size()) {
      o.lpstrFile[0] = static_cast<wchar_t>(chosen.size());  // the size it needs
      error = FNERR_BUFFERTOOSMALL;
      return false;
    }
    chosen.copy(o.lpstrFile, chosen.size());
    o.nFilterIndex = 3;
    return true;
  });
  FileDialogOptions options;
  options.multiSelect = true;
  options.fileName = "старое.jpg";
  auto paths = dialogs.OpenFiles(options);
  ASSERT_TRUE(paths);
  EXPECT_EQ(*paths, (Strings{"C:\\Фото\\a.jpg", "C:\\Фото\\b.png"}));
  EXPECT_EQ(options.filterIndex, 3);
  EXPECT_EQ(dialogs.LastShowings(), 2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].maxFile, 16u);
  EXPECT_GE(shown[1].maxFile, chosen.size());
  // Each showing starts from the caller's file name again.
  EXPECT_EQ(shown[1].initial, L"\u0441\u0442\u0430\u0440\u043E\u0435.jpg");

  // Any other failure of the dialog is an error, not a cancel.
  Win32Dialogs broken(16, [](OPENFILENAMEW&, bool, unsigned long& error) {
    error = CDERR_MEMALLOCFAILURE;
    return false;
  });
  ExpectError([&] { broken.SaveFile(options); }, "окно выбора файла");
  EXPECT_EQ(options.filterIndex, 3);
}

TEST(DialogFlags, OptionsBecomeFlags) {
  struct Case {
    const char* what;
    FileDialogOptions options;
    bool save;
    DWORD flags;
  };
  const DWORD always = OFN_EXPLORER | OFN_NOCHANGEDIR;
  FileDialogOptions open;
  open.fileMustExist = open.pathMustExist = true;
  open.hideReadOnly = open.resizable = false;
  FileDialogOptions add = open;
  add.multiSelect = true;
  FileDialogOptions save;
  save.overwritePrompt = save.pathMustExist = true;
  save.multiSelect = true;  // means nothing to a save dialog
  const Case cases[] = {
      {"defaults", FileDialogOptions{}, false, always | OFN_HIDEREADONLY | OFN_ENABLESIZING},
      {"opening a project", open, false, always | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST},
      {"adding files", add, false, always | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT},
      {"saving", save, true, always | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING},
  };
  for (const Case& c : cases) EXPECT_EQ(DialogFlags(c.options, c.save), c.flags) << c.what;
}

TEST_F(Win32ShellTest, FolderChooserGivesTheSelectedFolder) {
  // Wine selects a folder sent to the chooser only near the top of a drive.
  const std::string folder = "C:\\Диск для записи";
  files.CreateFolder(folder);
  Win32Shell shell;
  const std::wstring wideFolder = ToWide(folder);
  std::atomic<bool> okEnabled{false}, sizable{false};
  DialogDriver driver(L"", [&](HWND dialog) {
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(wideFolder.c_str()));
    okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    sizable = (GetWindowLongW(dialog, GWL_STYLE) & WS_THICKFRAME) != 0;
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(shell.ChooseFolder("Папка для записи диска"), folder);
  // Not "computers only": OK takes a folder. The new, resizable dialog.
  EXPECT_TRUE(okEnabled);
  EXPECT_TRUE(sizable);
}

// A folder whose path Windows-1251 cannot hold comes in its short form.
TEST_F(Win32ShellTest, FolderChooserGivesTheShortFormOfAPathWindows1251CannotHold) {
  const std::wstring chinese = L"C:\\\u4E2D\u6587";
  ASSERT_TRUE(CreateDirectoryW(chinese.c_str(), nullptr));
  Win32Shell shell;
  DialogDriver driver(L"", [&](HWND dialog) {
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(chinese.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  std::optional<std::string> chosen = shell.ChooseFolder("Папка");
  ASSERT_TRUE(chosen);
  files.WriteAll(*chosen + "\\Orvella.ini", "[Menu]");
  EXPECT_TRUE(DeleteFileW((chinese + L"\\Orvella.ini").c_str())) << *chosen;
}

TEST(DialogFilter, PairsBecomeNulSeparated) {
  using namespace std::string_literals;
  EXPECT_EQ(DialogFilter("Картинки|*.jpg;*.png|Все|*.*"),
            L"\u041A\u0430\u0440\u0442\u0438\u043D\u043A\u0438\0*.jpg;*.png\0\u0412\u0441\u0435\0*.*\0\0"s);
  EXPECT_EQ(DialogFilter("All|*.*|Broken"), L"All\0*.*\0\0"s);  // unpaired last part
  EXPECT_EQ(DialogFilter(""), L""s);
}

TEST(SplitDialogNames, OnePathOrAFolderAndNames) {
  using namespace std::string_literals;
  const std::wstring one = L"C:\\a\\b.jpg\0\0"s;
  EXPECT_EQ(SplitDialogNames(one.c_str(), one.size()), std::vector<std::wstring>{L"C:\\a\\b.jpg"});
  const std::wstring many = L"C:\\a\0b.jpg\0c d.png\0\0"s;
  EXPECT_EQ(SplitDialogNames(many.c_str(), many.size()),
            (std::vector<std::wstring>{L"C:\\a\\b.jpg", L"C:\\a\\c d.png"}));
  const std::wstring atRoot = L"C:\\\0b.jpg\0c.png\0\0"s;
  EXPECT_EQ(SplitDialogNames(atRoot.c_str(), atRoot.size()),
            (std::vector<std::wstring>{L"C:\\b.jpg", L"C:\\c.png"}));
  const std::wstring none = L"\0\0"s;
  EXPECT_TRUE(SplitDialogNames(none.c_str(), none.size()).empty());
}

}  // namespace
}  // namespace orvella::platform

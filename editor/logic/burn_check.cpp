/*
 * Decides whether a disc folder can be prepared and words what stands in the way.
 * GatherBurnReadiness collects the state of the target folder and the saved project, BurnStops
 * turns that state into an ordered list of stops, and BurnStopMessage and BurnRefusals give the
 * same stops two different wordings. CheckBurn works on separate facts about the bank, the buttons
 * and the pages, and collects findings instead of stopping at the first one; it hands the links
 * between pages to CheckPages. CheckImage does the same for the label, names and space of a disc
 * image.
 */
#include "editor/logic/burn_check.h"

#include <map>
#include <set>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "common/page_links.h"
#include "editor/logic/fitted_background.h"
#include "editor/logic/page_book.h"
#include "forms/button_table.h"
#include "platform/files.h"

namespace orvella::editor {

namespace {

// Position 1 must be a colon and position 2 a backslash: "D:\a.png" passes, while "D:a.png", a
// bare name and an empty string do not. The size test guards both indexes.
bool DrivePath(const std::string& path) { return path.size() > 2 && path[1] == ':' && path[2] == '\\'; }
bool NetworkPath(const std::string& path) { return path.rfind("\\\\", 0) == 0; }

}  // namespace

// The name is the active picture's file name without its folder. The position is added because
// several buttons may share one picture. With capital set the text can open a sentence.
std::string ButtonName(const ProjectButton& b, bool capital) {
  return std::string(capital ? "Кнопка" : "кнопка") + " «" + platform::ExtractFileName(b.activePicture) +
         "» в точке (" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")";
}

// The two strings are taken by value and moved into the result, so each has to be used for its own
// checks before its move. After that the code reads r.targetFolder and r.workFile instead.
BurnReadiness GatherBurnReadiness(platform::Files& files, std::string targetFolder, std::string workFile,
                                  bool modified, bool openFailed, bool hasPlayer,
                                  const std::function<std::string()>& readSaved) {
  BurnReadiness r;
  r.targetExists = !targetFolder.empty() && files.FolderExists(targetFolder);
  r.targetFolder = std::move(targetFolder);
  // The probe runs only in a folder that exists, so an empty targetUnwritable may also mean that
  // nothing was probed. BurnStops therefore looks at targetExists before this field.
  if (r.targetExists) r.targetUnwritable = WriteProbe(files, r.targetFolder);
  r.workFileExists = files.FileExists(workFile);
  r.workFile = std::move(workFile);
  r.modified = modified;
  r.openFailed = openFailed;
  r.hasPlayer = hasPlayer;
  // readSaved is called only when the work file is there. A missing file is reported through
  // workFileExists and leaves savedUnreadable alone.
  if (r.workFileExists) {
    // Failure comes in two forms. A reading that returns an error also brings the line it stopped
    // at; a thrown Error brings only its text and leaves savedErrorLine untouched, which
    // BurnStopMessage allows for by wording the two cases differently.
    try {
      ProjectReading reading = ReadProject(readSaved(), r.workFile);
      if (reading.error) {
        r.savedUnreadable = *reading.error;
        r.savedErrorLine = reading.errorLine;
      }
    } catch (const Error& e) {
      r.savedUnreadable = e.what();
    }
  }
  return r;
}

// Returns an empty string when a file could be written and removed again, otherwise the reason why
// not. It really writes, because the existence of a folder says nothing about the right to write
// there. The name is appended directly, so folder must end with a separator: "D:\out" would put
// the probe beside the folder, not in it.
std::string WriteProbe(platform::Files& files, const std::string& folder) {
  std::string probe;
  // An empty probe forces the first round; after that the loop goes on while the last name tried
  // is taken by a file or a folder. Numbers 1 to 100 are tried, and if number 100 is taken too, n
  // reaches 101 and the search gives up. A file already in the folder is thus not overwritten.
  for (int n = 1; probe.empty() || files.FileExists(probe) || files.FolderExists(probe); ++n) {
    if (n > 100) return "нет свободного имени для пробного файла";
    probe = folder + "Orvella probe " + std::to_string(n) + ".tmp";
  }
  try {
    files.WriteAll(probe, "Orvella");
  } catch (const Error& e) {
    return e.what();
  }
  // A probe that cannot be removed counts as a failure, since it would stay among the files meant
  // for the disc.
  if (!files.RemoveFile(probe)) return "файл " + probe + " не удаляется";
  return "";
}

// Compares bare file names with their case folded, because bank files land in Data without their
// folders. A bank path "C:\pics\A.png" therefore keeps "a.png" in Data from being stale. The
// result holds the data paths as given and in their order.
std::vector<std::string> StaleDataFiles(const std::vector<std::string>& dataFiles,
                                        const std::vector<std::string>& bankPaths) {
  std::set<std::string> held;
  for (const std::string& path : bankPaths) held.insert(platform::FoldPathCase(platform::ExtractFileName(path)));
  std::vector<std::string> stale;
  for (const std::string& path : dataFiles) {
    if (!held.contains(platform::FoldPathCase(platform::ExtractFileName(path)))) stale.push_back(path);
  }
  return stale;
}

// The question is worded the same for an empty list, so call this only when StaleDataFiles found
// something. Lines are separated by "\r".
std::string StaleDataQuestion(const std::vector<std::string>& stale) {
  std::string text = "В папке " + std::string(kDataFolderName) +
                     " остались файлы прежней подготовки, которых нет в банке:";
  for (std::size_t i = 0; i < stale.size() && i < kStaleNamesShown; ++i)
    text += "\r" + platform::ExtractFileName(stale[i]);
  // The remainder is counted, not named: if the limit were 3 and 5 files were stale, three names
  // would be followed by "и ещё 2". A list exactly at the limit gets no such line.
  if (stale.size() > kStaleNamesShown) text += "\rи ещё " + std::to_string(stale.size() - kStaleNamesShown);
  text += "\rУдалить их, чтобы они не попали на диск?";
  return text;
}

// An empty result means nothing stands in the way. Several stops may come together, and their
// order here is the order of the lines in BurnRefusals. For a modified project with no folder
// chosen and all else in order the result is NoFolder, Unsaved.
std::vector<BurnStop> BurnStops(const BurnReadiness& r) {
  std::vector<BurnStop> stops;
  if (r.targetFolder.empty()) stops.push_back(BurnStop::NoFolder);
  // The three stops about the work file exclude one another: a missing file hides the other two.
  if (!r.workFileExists) {
    stops.push_back(BurnStop::NoProjectFile);
  } else if (r.openFailed) {
    // The file that failed to open is also the one that would not read:
    // one stop says both.
    stops.push_back(BurnStop::OpenFailed);
  } else if (!r.savedUnreadable.empty()) {
    stops.push_back(BurnStop::SavedUnreadable);
  }
  if (r.modified) stops.push_back(BurnStop::Unsaved);
  if (!r.hasPlayer) stops.push_back(BurnStop::NoPlayer);
  // NoFolder, FolderGone and FolderUnwritable cannot occur together. An empty folder path gives
  // the first, a path that is not there the second, and only an existing folder can give the
  // third.
  if (!r.targetFolder.empty() && !r.targetExists) stops.push_back(BurnStop::FolderGone);
  if (r.targetExists && !r.targetUnwritable.empty()) stops.push_back(BurnStop::FolderUnwritable);
  return stops;
}

// Words a single stop, unlike BurnRefusals, which words the whole list. NoFolder gives an empty
// string, so a caller must be ready for a stop without a message. NoProjectFile and Unsaved share
// one text because saving the project answers both.
std::string BurnStopMessage(BurnStop stop, const BurnReadiness& r) {
  switch (stop) {
    case BurnStop::NoFolder:
      return "";
    case BurnStop::NoProjectFile:
    case BurnStop::Unsaved:
      return kSaveBeforeBurn;
    case BurnStop::OpenFailed:
      return "Папка не подготовлена: проект " + r.workFile +
             " открыт не полностью.\rИсправьте файл и откройте его снова или сохраните проект под новым именем.";
    case BurnStop::SavedUnreadable:
      // Without a positive line number the error text stands alone, as when reading threw an
      // Error. Otherwise the message names the file and line and puts the error text below.
      if (r.savedErrorLine <= 0) return r.savedUnreadable;
      return "Папка не подготовлена: файл проекта " + r.workFile + " не читается в строке " +
             std::to_string(r.savedErrorLine) + ".\r" + r.savedUnreadable;
    case BurnStop::NoPlayer:
      return "В редакторе нет программы меню (" + std::string(kPlayerFileName) +
             "): папка не подготовлена. Переустановите редактор.";
    case BurnStop::FolderGone:
      return "Папка " + r.targetFolder + " не найдена.";
    case BurnStop::FolderUnwritable:
      return "Папка для записи недоступна для записи: " + r.targetFolder + " (" + r.targetUnwritable +
             "). Папка не подготовлена.";
  }
  // Reached only by a value outside the cases above. A new BurnStop needs a case both here and in
  // BurnRefusals, where a missing case would silently drop the line.
  return "";
}

// Gives one line for each stop, in the order of BurnStops. Here NoFolder has a text of its own,
// and NoProjectFile and Unsaved are told apart.
std::vector<std::string> BurnRefusals(const BurnReadiness& r) {
  std::vector<std::string> lines;
  for (BurnStop stop : BurnStops(r)) {
    switch (stop) {
      case BurnStop::NoFolder:
        lines.push_back("Папка для записи не выбрана: \"Копировать файлы в папку\" ничего не сделает. "
                        "Выберите папку кнопкой справа от пути.");
        break;
      case BurnStop::NoProjectFile:
        lines.push_back("Файла проекта " + r.workFile +
                        " нет: папку готовят из сохранённого проекта. Сохраните проект.");
        break;
      case BurnStop::OpenFailed:
        lines.push_back("Файл проекта " + r.workFile +
                        " не открылся целиком: в редакторе не то, что в файле. "
                        "Сохраните проект (\"Сохранить как...\").");
        break;
      case BurnStop::SavedUnreadable:
        lines.push_back("Сохранённый файл проекта " + r.workFile + " не читается целиком (" + r.savedUnreadable +
                        "): меню диска из него не получится. Сохраните проект заново.");
        break;
      case BurnStop::Unsaved:
        lines.push_back("В проекте есть несохранённые изменения: папка не будет подготовлена. Сохраните проект.");
        break;
      case BurnStop::NoPlayer:
        lines.push_back("В редакторе нет программы меню (" + std::string(kPlayerFileName) +
                        "): папка не будет подготовлена. Переустановите редактор.");
        break;
      case BurnStop::FolderGone:
        lines.push_back("Папки " + r.targetFolder + " больше нет. Выберите папку для записи заново.");
        break;
      case BurnStop::FolderUnwritable:
        lines.push_back("Папка для записи недоступна для записи: " + r.targetFolder + " (" + r.targetUnwritable +
                        "). Выберите другую папку.");
        break;
    }
  }
  return lines;
}

// Gathers every finding instead of stopping at the first, so one call can return many lines. An
// empty result means none of these checks found anything. The order of the blocks is the order in
// which the lines are shown to the caller.
std::vector<std::string> CheckBurn(const BurnFacts& facts) {
  std::vector<std::string> lines;
  // Files that are gone take no part in the checks of size, name length and clashes, since they
  // cannot be copied. The pointers lead into facts.bank, which must stay unchanged during the
  // call.
  std::vector<const BankFileFacts*> copied;
  for (const BankFileFacts& f : facts.bank) {
    if (f.exists) copied.push_back(&f);
  }

  // The sum starts with ownFilesSize, so the disc must hold more than the bank's files. A total
  // equal to the capacity still fits.
  std::uint64_t total = facts.ownFilesSize;
  for (const BankFileFacts* f : copied) total += f->size;
  if (total > facts.disc.capacity) {
    lines.push_back("Файлы не поместятся на диск " + std::string(facts.disc.name) + ": их " + Grouped(total) +
                    " байт, а на диске место для " + Grouped(facts.disc.capacity) +
                    " байт. Уберите часть файлов из банка или выберите диск побольше.");
  }
  for (const BankFileFacts* f : copied) {
    if (f->size >= kIsoFileLimit)
      lines.push_back("Файл " + f->path +
                      " занимает 4 ГБ или больше: на диск ISO 9660 он не запишется. "
                      "Записывайте диск в файловой системе UDF.");
  }
  for (const BankFileFacts* f : copied) {
    // One byte is one character in Windows-1251.
    const std::string name = platform::ExtractFileName(f->path);
    if (name.size() > kJolietNameLimit)
      lines.push_back("Имя файла " + name + " длиннее " + std::to_string(kJolietNameLimit) +
                      " символов: в файловой системе Joliet оно не поместится. Переименуйте файл.");
  }

  // Different files that would land on one name in Data; one file written
  // in two letter cases is no clash.
  std::map<std::string, std::vector<std::string>> byName;
  // The map sorts by folded name; this list remembers the order in which the names first came up,
  // so that the findings follow the bank.
  std::vector<std::string> names;
  for (const BankFileFacts* f : copied) {
    // "C:\a\x.png" and "D:\b\X.png" share one folded key and leave two paths under it, which is a
    // clash. "C:\a\x.png" and "C:\A\X.png" share the key too, but SamePath recognises the second
    // and it is not added.
    auto [it, added] = byName.try_emplace(platform::FoldPathCase(platform::ExtractFileName(f->path)));
    if (added) names.push_back(it->first);
    bool known = false;
    for (const std::string& p : it->second) known = known || platform::SamePath(p, f->path);
    if (!known) it->second.push_back(f->path);
  }
  for (const std::string& name : names) {
    const std::vector<std::string>& paths = byName[name];
    if (paths.size() < 2) continue;
    std::string list;
    for (const std::string& p : paths) list += (list.empty() ? "" : ", ") + p;
    // The name shown is taken from the first path, because the map's key has lost its original
    // letter case.
    lines.push_back("В папку " + std::string(kDataFolderName) + " под одним именем " +
                    platform::ExtractFileName(paths[0]) + " попадут разные файлы: " + list +
                    ". Останется только один, и кнопка может открыть не тот. "
                    "Переименуйте файлы или уберите лишний из банка.");
  }

  // What the disc menu names under Data must be in the bank, and there.
  auto inBank = [&](const std::string& path) {
    // Searches the whole bank and not just the copied files. checkPath has already asked whether
    // the file exists, so this settles membership alone.
    for (const BankFileFacts& f : facts.bank) {
      if (platform::SamePath(f.path, path)) return true;
    }
    return false;
  };
  // Findings about network paths are held apart and added after the background, the buttons and
  // the pages have been checked, so that they stand together.
  std::vector<std::string> network;
  // Gives at most one line for a path, and the order of the tests decides which. A network path is
  // reported without asking whether it exists. Text that is neither a network nor a drive path,
  // such as an empty one, passes in silence. Existence comes before the bank, so a lost file is
  // not also called missing from the bank. Without a fileExists function each drive path counts as
  // lost, so the caller has to supply one.
  auto checkPath = [&](const std::string& subject, const std::string& path) {
    if (NetworkPath(path)) {
      network.push_back(subject + " ссылается на сетевой путь " + path +
                        ": с диска он будет недоступен. Скопируйте файл на свой компьютер и добавьте в банк оттуда.");
    } else if (!DrivePath(path)) {
      return;
    } else if (!facts.fileExists || !facts.fileExists(path)) {
      lines.push_back(subject + ": файла " + path + " больше нет. Верните файл на место или выберите другой.");
    } else if (!inBank(path)) {
      lines.push_back(subject + ": файла " + path + " нет в банке файлов, на диск он не попадёт. Добавьте его в банк.");
    }
  };
  checkPath("Фон", facts.background);
  const std::string menuSize = std::to_string(facts.menuWidth) + "x" + std::to_string(facts.menuHeight);
  for (std::size_t index = 0; index < facts.buttons.size(); ++index) {
    const ProjectButton& b = facts.buttons[index];
    // On the disc such a button lights and does nothing.
    if (b.execFile.empty())
      lines.push_back(ButtonName(b, true) +
                      ": запускаемый файл не выбран, на диске кнопка ничего не откроет. Выберите файл в свойствах "
                      "кнопки или удалите кнопку.");
    // The sizes run parallel to the buttons but may be fewer; a button without a size skips the
    // check against the edges.
    if (index < facts.buttonSizes.size()) {
      const ButtonSize size = facts.buttonSizes[index];
      // On a menu 640 wide, a button 100 wide is off at left 640 or -100, where no column of it
      // shows. At 541 or -99 it is partly visible, and at 540 it ends exactly at the edge and
      // fits.
      const bool off = b.left >= facts.menuWidth || b.top >= facts.menuHeight || b.left + size.width <= 0 ||
                       b.top + size.height <= 0;
      const bool partly = !off && (b.left < 0 || b.top < 0 || b.left + size.width > facts.menuWidth ||
                                   b.top + size.height > facts.menuHeight);
      if (off)
        lines.push_back(ButtonName(b, true) + " лежит за краем фона (" + menuSize +
                        "): в меню на диске её не будет видно. Перетащите кнопку на фон или удалите её.");
      else if (partly)
        lines.push_back(ButtonName(b, true) + " выходит за край фона (" + menuSize +
                        "): в меню на диске она будет видна не целиком. Перетащите кнопку на фон целиком.");
    }
    // Keeps a file named twice by one button, say as both pictures, from giving the same line
    // twice. The set is new for each button, so two buttons that share a lost file are both
    // reported.
    std::set<std::string> seen;
    std::vector<std::string> paths = {b.activePicture, b.inactivePicture};
    // An exit button opens nothing, whatever its record says of a program.
    if (b.execFile != kExitCommand) {
      paths.push_back(b.execFile);
      // The second file matters only while execWith is set; a name left in the field otherwise is
      // not checked.
      if (b.execWith) paths.push_back(b.execWithFile);
    }
    for (const std::string& path : paths) {
      if (seen.insert(platform::FoldPathCase(path)).second) checkPath(ButtonName(b, true), path);
    }
  }
  for (std::size_t index = 0; index < facts.pages.size(); ++index) {
    const ProjectPage& page = facts.pages[index];
    // The main menu is page 1 and is not in facts.pages, so index 0 is page 2.
    const std::string where = " на странице «" + PageName(page.name, static_cast<int>(index) + 2) + "»";
    // Only a picture: a size line is no path.
    checkPath("Фон" + where, page.background);
    for (const ProjectButton& b : page.buttons) {
      const std::string subject = ButtonName(b, true) + where;
      if (b.execFile.empty())
        lines.push_back(subject +
                        ": запускаемый файл не выбран, на диске кнопка ничего не откроет. Выберите файл в свойствах "
                        "кнопки или удалите кнопку.");
      // As for the main menu's buttons, each file is checked once per button, but the subject also
      // names the page.
      std::set<std::string> seen;
      std::vector<std::string> paths = {b.activePicture, b.inactivePicture};
      if (b.execFile != kExitCommand) {
        paths.push_back(b.execFile);
        if (b.execWith) paths.push_back(b.execWithFile);
      }
      for (const std::string& path : paths) {
        if (seen.insert(platform::FoldPathCase(path)).second) checkPath(subject, path);
      }
    }
  }
  // This must come after the last checkPath call, or later network findings would be lost.
  lines.insert(lines.end(), network.begin(), network.end());
  std::vector<std::string> pageLines = CheckPages(facts.firstPageName, facts.buttons, facts.pages);
  lines.insert(lines.end(), pageLines.begin(), pageLines.end());
  // Shown as a frame in the editor; on the disc the player has no picture.
  for (const auto& [button, file] : facts.undecodable)
    lines.push_back(ButtonName(button, true) + ": картинка " + file +
                    " не читается, в редакторе кнопка показана рамкой. Выберите для кнопки другую картинку.");
  if (facts.backgroundUnreadable)
    lines.push_back("Фон не читается: файл " + facts.background +
                    " не удаётся прочесть как картинку, и меню на диске его не покажет. Выберите фон заново.");

  // An unreadable background has its own line above and is left out here. Exceeding the screen in
  // one dimension is enough, while a picture of exactly that size passes.
  if (!facts.background.empty() && !facts.backgroundUnreadable &&
      (facts.backgroundWidth > kLargestCommonScreen.width || facts.backgroundHeight > kLargestCommonScreen.height))
    lines.push_back("Фон " + facts.background + " размером " + std::to_string(facts.backgroundWidth) + "x" +
                    std::to_string(facts.backgroundHeight) + " больше " + std::to_string(kLargestCommonScreen.width) +
                    "x" + std::to_string(kLargestCommonScreen.height) +
                    ": на экранах поменьше меню не поместится. Выберите фон заново и согласитесь на уменьшенную "
                    "копию или возьмите картинку поменьше.");

  if (facts.label.size() > kLabelLimit)
    lines.push_back("Метка диска длиннее " + std::to_string(kLabelLimit) + " символов (" +
                    std::to_string(facts.label.size()) + "): Автозапуск покажет только первые " +
                    std::to_string(kLabelLimit) + ". Сократите метку.");
  if (!facts.staleData.empty()) {
    std::string names;
    // Shortens the list as StaleDataQuestion does, but joins the names with commas to keep them
    // within one line.
    for (std::size_t i = 0; i < facts.staleData.size() && i < kStaleNamesShown; ++i)
      names += (names.empty() ? "" : ", ") + platform::ExtractFileName(facts.staleData[i]);
    if (facts.staleData.size() > kStaleNamesShown)
      names += " и ещё " + std::to_string(facts.staleData.size() - kStaleNamesShown);
    lines.push_back("В папке " + std::string(kDataFolderName) + " остались файлы, которых нет в банке: " + names +
                    ". Они займут место на диске, и зритель увидит старые файлы. \"Копировать файлы в папку\" "
                    "предложит их удалить.");
  }
  return lines;
}

// Looks at the links between pages in three rounds: links that lead nowhere, pages that cannot be
// reached from the first, and pages without a way out. The rounds are independent, so one page may
// get a line from more than one of them.
std::vector<std::string> CheckPages(const std::string& firstPageName, const std::vector<ProjectButton>& firstButtons,
                                    const std::vector<ProjectPage>& pages) {
  using Kind = PageAction::Kind;
  // Pages are numbered from 1 and the first is passed separately, so page 2 is pages[0]. With
  // three entries in pages the count is 4.
  const int count = static_cast<int>(pages.size()) + 1;
  // The spelled-out return type keeps this a reference; a deduced one would copy the whole list of
  // buttons at each call.
  auto buttonsOf = [&](int page) -> const std::vector<ProjectButton>& {
    return page == 1 ? firstButtons : pages[page - 2].buttons;
  };
  auto nameOf = [&](int page) { return PageName(page == 1 ? firstPageName : pages[page - 2].name, page); };
  std::vector<std::string> lines;
  for (int page = 1; page <= count; ++page) {
    for (const ProjectButton& b : buttonsOf(page)) {
      const PageAction action = ReadPageAction(b.execFile);
      const std::string subject = ButtonName(b, true) + " на странице «" + nameOf(page) + "»";
      // The mark of a removed page is tested before the parsed action, so it gets its own wording
      // whatever ReadPageAction makes of it.
      if (b.execFile == kRemovedPageLink)
        lines.push_back(subject + " вела на удалённую страницу: на диске кнопка ничего не сделает. Выберите "
                        "страницу в свойствах кнопки.");
      else if (action.kind == Kind::BadLink)
        lines.push_back(subject + " ведёт на страницу, записанную неверно (" + b.execFile +
                        "): на диске кнопка ничего не сделает. Выберите страницу в свойствах кнопки.");
      else if (action.kind == Kind::GoTo && action.page > count)
        lines.push_back(subject + " ведёт на страницу " + std::to_string(action.page) + ", а в проекте страниц " +
                        std::to_string(count) +
                        ": на диске кнопка ничего не сделает. Выберите страницу в свойствах кнопки.");
    }
  }
  // Walked from the first page by the links of the pages reached.
  std::vector<bool> reached(count + 1, false);
  // Holds pages that are reached but whose buttons have not been looked at. A page is marked when
  // it is put here, so it enters once and links that run in a circle cannot keep the walk going.
  // If page 1 links to 3, page 3 back to 1, and nothing to 2, the walk ends with 1 and 3 marked.
  std::vector<int> toWalk{1};
  reached[1] = true;
  while (!toWalk.empty()) {
    const int page = toWalk.back();
    toWalk.pop_back();
    for (const ProjectButton& b : buttonsOf(page)) {
      const PageAction action = ReadPageAction(b.execFile);
      // The comparison with count must stand before the lookup in reached, because a link may name
      // a page beyond the last one.
      if (action.kind == Kind::GoTo && action.page <= count && !reached[action.page]) {
        reached[action.page] = true;
        toWalk.push_back(action.page);
      }
    }
  }
  for (int page = 2; page <= count; ++page) {
    if (!reached[page])
      lines.push_back("На страницу «" + nameOf(page) +
                      "» не попасть с первой страницы: к ней не ведёт ни одна кнопка. Добавьте кнопку «Перейти на "
                      "страницу» или удалите страницу.");
  }
  // A page needs just one way out: a step back, the main menu, or a link to another page that
  // exists. A link to the page itself does not count, nor does one past the last page. The first
  // page is not tested.
  for (int page = 2; page <= count; ++page) {
    bool wayOut = false;
    for (const ProjectButton& b : buttonsOf(page)) {
      const PageAction action = ReadPageAction(b.execFile);
      wayOut = wayOut || action.kind == Kind::Back || action.kind == Kind::MainMenu ||
               (action.kind == Kind::GoTo && action.page != page && action.page <= count);
    }
    if (!wayOut) lines.push_back("Страница «" + nameOf(page) + "» не ведёт никуда: добавьте кнопку «Назад»");
  }
  return lines;
}

// Joins three kinds of findings in a fixed order: the label, the names in the plan, then the
// space. An empty result means none of them had anything to report.
std::vector<std::string> CheckImage(const std::string& label, const platform::ImagePlan& plan,
                                   const platform::ImageSpace& space) {
  std::vector<std::string> lines;
  // Compares the label with what the image would keep, so one condition covers both a shortened
  // label and replaced characters.
  if (const std::string kept = platform::ImageLabel(label); kept != label)
    lines.push_back("Метка диска в образе будет \"" + kept + "\": образ хранит не больше " +
                    std::to_string(platform::kImageLabelChars) + " символов метки и не больше " +
                    std::to_string(platform::kImageLabelBytes) +
                    " байт в UTF-8 (буква кириллицы занимает 2 байта, тире и кавычки по 3), а знаки * / : ; ? \\ "
                    "заменяет на \"_\". Сократите метку, если нужна полная.");
  std::vector<std::string> names = platform::ImageNameFindings(plan);
  lines.insert(lines.end(), names.begin(), names.end());
  std::vector<std::string> room = platform::ImageSpaceFindings(plan, space);
  lines.insert(lines.end(), room.begin(), room.end());
  return lines;
}

}  // namespace orvella::editor

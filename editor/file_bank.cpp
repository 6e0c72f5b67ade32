// The file bank tab: the list of files that go on the disc, their sizes and
// the total line.

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/sizes.h"
#include "common/text.h"
#include "editor/logic/burn_check.h"
#include "editor/main_window.h"
#include "platform/files.h"
#include "platform/shell.h"

#include "editor/logic/media_files.h"

namespace orvella::editor {

namespace {

// The four choices in their order; video and audio name today's files too.
std::string BankFilter() {
  return std::string("Картинки (*.jpg; *.jpeg; *.bmp; *.png)|*.jpg; *.jpeg; *.bmp; *.png|") + "Видео (" +
         kVideoPatterns + ")|" + kVideoPatterns + "|Аудио (" + kAudioPatterns + ")|" + kAudioPatterns +
         "|Все файлы (*.*)|*.*";
}
const char kProjectFilter[] = "Проект \"Orvella\" (*.orvprj)|*.orvprj|Все файлы (*.*)|*.*";

// bytes / 2^shift with three decimals, rounded half up. Exact: a float
// quotient would round 0.0625 to even.
std::string Scaled(std::uint64_t bytes, int shift, const NumberFormat& numbers) {
  unsigned __int128 thousandths =
      (static_cast<unsigned __int128>(bytes) * 1000 + (static_cast<unsigned __int128>(1) << (shift - 1))) >> shift;
  auto whole = static_cast<std::uint64_t>(thousandths / 1000);
  auto fraction = static_cast<unsigned>(thousandths % 1000);
  std::string decimals = std::to_string(fraction);
  return Grouped(whole, numbers.thousands) + numbers.decimal + std::string(3 - decimals.size(), '0') + decimals;
}

// Keeps the rows marked in keep, in order, with their texts and selection.
// One pass: deleting rows one by one moves the rest each time.
int KeepRows(ui::ListView& list, const std::vector<bool>& keep) {
  std::vector<ui::ListRow> kept;
  kept.reserve(keep.size());
  for (int i = 0; i < list.Count(); ++i) {
    if (keep[i]) kept.push_back(list.Row(i));
  }
  int removed = list.Count() - static_cast<int>(kept.size());
  if (removed == 0) return 0;
  list.Items().SetItems(std::move(kept));
  return removed;
}

}  // namespace

std::vector<std::string> BankPaths(const TMainForm& mainForm) {
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(mainForm.BankCount()));
  for (int i = 0; i < mainForm.BankCount(); ++i) paths.push_back(mainForm.BankPath(i));
  return paths;
}

std::string TMainForm::SizeText(std::uint64_t size) const {
  if (size == 0) return {};
  return Grouped(size, services_.numbers.thousands);
}

std::uint64_t TMainForm::ReadSizeText(std::string_view text) const {
  std::uint64_t value = 0;
  for (char c : text) {
    if (c == services_.numbers.thousands || c == ' ' || c == '\xA0') continue;
    if (c < '0' || c > '9') return 0;
    unsigned digit = static_cast<unsigned>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return value;
}

std::string TMainForm::TotalText(std::uint64_t total) const {
  const NumberFormat& n = services_.numbers;
  return "Всего: " + Grouped(total, n.thousands) + " байт (" + Scaled(total, 20, n) + " Мб) (" +
         Scaled(total, 30, n) + "Гб)";
}

std::uint64_t TMainForm::GetFileSiz(const std::string& path) {
  if (!services_.files.FileExists(path)) return 0;
  std::int64_t length = services_.files.FileLength(path);
  return length < 0 ? 0 : static_cast<std::uint64_t>(length);
}

void TMainForm::AddFile(const std::string& path) {
  int index = lvFileBank.Items().Add(path);
  // The row stays when measuring fails, so the bank has changed either way.
  MarkBankChanged();
  lvFileBank.Items().SetSubItem(index, 0, SizeText(GetFileSiz(path)));
}

void TMainForm::ReBuildList() {
  int count = lvFileBank.Count();
  if (count >= 2) {
    // The first of equal paths survives, as comparing each entry with all
    // later ones does; a set of seen paths gets there in one pass. Paths
    // are Windows paths: letter case does not make another file.
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    std::vector<bool> keep(count);
    for (int i = 0; i < count; ++i) keep[i] = seen.insert(platform::FoldPathCase(lvFileBank.Row(i).caption)).second;
    KeepRows(lvFileBank, keep);
  }
  if (lvFileBank.Count() == 0) {
    stTotal.SetCaption("");
    return;
  }
  std::uint64_t total = 0;
  for (int i = 0; i < lvFileBank.Count(); ++i) {
    const auto& sizes = lvFileBank.Row(i).subItems;
    if (!sizes.empty()) total += ReadSizeText(sizes[0]);
  }
  stTotal.SetCaption(TotalText(total));
}

void TMainForm::InitOpenDialog(std::uint8_t selector) {
  platform::FileDialogOptions& d = OpenDialog;
  if (selector == 0 || selector == 1) {
    // Each use sets every option, so the other one's choices never linger.
    d.multiSelect = selector == 0;
    d.pathMustExist = true;
    d.fileMustExist = true;
    d.overwritePrompt = false;
    d.hideReadOnly = false;
    d.resizable = false;
  }
  if (selector == 0) {
    d.filter = BankFilter();
    d.defaultExt.clear();
    d.title = "Добавить файлы...";
  } else if (selector == 1) {
    d.filter = kProjectFilter;
    d.defaultExt = "orvprj";
    d.title = "Открыть проект...";
  }
  d.fileName.clear();
}

void TMainForm::bAddClick(ui::Control&) {
  InitOpenDialog(0);
  auto chosen = services_.dialogs.OpenFiles(OpenDialog);
  if (chosen) AddFiles(*chosen);
}

void TMainForm::tshFileBankDropFiles(ui::Control&, const std::vector<std::string>& paths) {
  // A folder gives its own files, not those of its subfolders; all are
  // gathered before any is added, so a folder that cannot be read adds
  // nothing.
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    if (services_.files.FolderExists(path)) {
      std::vector<std::string> inside = services_.files.ListFiles(path);
      files.insert(files.end(), inside.begin(), inside.end());
    } else {
      files.push_back(path);
    }
  }
  AddFiles(files);
}

void TMainForm::FormDropFiles(ui::Control& sender, const std::vector<std::string>& paths) {
  auto isProject = [this](const std::string& path) {
    constexpr std::string_view kExt = ".orvprj";
    return path.size() > kExt.size() &&
           SameTextIgnoringCase(std::string_view(path).substr(path.size() - kExt.size()), kExt) &&
           services_.files.FileExists(path);
  };
  std::vector<std::string> rest, projects;
  for (const std::string& path : paths) (isProject(path) ? projects : rest).push_back(path);
  // Which one was meant cannot be told: the drop changes nothing.
  if (projects.size() > 1) {
    std::string names;
    for (const std::string& p : projects) names += "\r" + p;
    services_.dialogs.Message("Warning",
                              "Перетащено несколько файлов проекта, а открыть можно только один. Ничего не открыто "
                              "и не добавлено:" + names,
                              platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    return;
  }
  if (!projects.empty()) {
    InitOpenDialog(1);
    // No to the question keeps everything, the rest of the drop included.
    if (!OpenProjectFile(projects.front())) return;
  }
  if (!rest.empty()) tshFileBankDropFiles(sender, rest);
}

void TMainForm::AddFiles(const std::vector<std::string>& paths) {
  {
    // The list hears of the rows once, also when a file fails.
    ui::UpdateScope update(lvFileBank);
    for (const std::string& path : paths) AddFile(path);
  }
  ReBuildList();
}

std::vector<std::string> TMainForm::UsesOf(const std::vector<std::string>& paths) const {
  auto listed = [&](const std::string& file) {
    return std::ranges::any_of(paths, [&](const std::string& p) { return platform::SamePath(p, file); });
  };
  std::vector<std::string> uses;
  const std::string& background = Document.Background().DiscFile();
  if (!background.empty() && listed(background))
    uses.push_back(platform::ExtractFileName(background) + " - фон меню");
  // Back-most first, as the project file lists them.
  for (const ProjectButton& b : CurrentProject().buttons) {
    const std::string name = ButtonName(b);
    if (b.execFile != kExitCommand && listed(b.execFile))
      uses.push_back(platform::ExtractFileName(b.execFile) + " открывает " + name);
    if (b.execFile != kExitCommand && b.execWith && listed(b.execWithFile))
      uses.push_back(platform::ExtractFileName(b.execWithFile) + " - программа, которой открывает файл " + name);
    for (const std::string* picture : {&b.activePicture, &b.inactivePicture}) {
      if (listed(*picture) && (picture == &b.activePicture || !platform::SamePath(b.activePicture, b.inactivePicture)))
        uses.push_back(platform::ExtractFileName(*picture) + " - картинка, которую показывает " + name);
    }
  }
  return uses;
}

bool TMainForm::MayRemoveFromBank(const std::vector<std::string>& paths) {
  // A file the menu uses would not reach the disc: the user decides.
  const std::vector<std::string> uses = UsesOf(paths);
  if (uses.empty()) return true;
  std::string text = "Эти файлы нужны меню:";
  for (const std::string& use : uses) text += "\r" + use;
  text += "\rБез них кнопки на диске не будут работать. Все равно убрать файлы из банка?";
  return services_.dialogs.Message("Warning", text, platform::MessageIcon::Warning, platform::MessageButtons::YesNo) ==
         platform::MessageAnswer::Yes;
}

void TMainForm::bDelClick(ui::Control&) {
  std::vector<bool> keep(lvFileBank.Count());
  std::vector<std::string> removing;
  for (int i = 0; i < lvFileBank.Count(); ++i) {
    keep[i] = !lvFileBank.Selected(i);
    if (!keep[i]) removing.push_back(BankPath(i));
  }
  if (!MayRemoveFromBank(removing)) return;
  bool removed = KeepRows(lvFileBank, keep) > 0;
  ReBuildList();
  if (removed) MarkBankChanged();
}

void TMainForm::lvFileBankKeyDown(ui::Control& sender, ui::Key& key, ui::ShiftState shift) {
  if (key != ui::Key::Delete || shift != 0) return;
  key = ui::Key::None;
  bDelClick(sender);
}

void TMainForm::bCheckClick(ui::Control&) {
  bool removed = false;
  if (lvFileBank.Count() > 0) {
    std::vector<bool> keep(lvFileBank.Count());
    std::vector<std::string> away;
    for (int i = lvFileBank.Count() - 1; i >= 0; --i) {
      keep[i] = services_.files.FileExists(lvFileBank.Row(i).caption);
      if (!keep[i]) away.push_back(BankPath(i));
    }
    // Away is not gone (an unplugged stick): the menu's own files are asked
    // about as "Удалить" asks.
    std::reverse(away.begin(), away.end());
    if (!MayRemoveFromBank(away)) return;
    removed = KeepRows(lvFileBank, keep) > 0;
  }
  ReBuildList();
  if (removed) MarkBankChanged();
}

void TMainForm::lvFileBankDblClick(ui::Control&) {
  int index = lvFileBank.ItemIndex();
  if (index < 0) return;
  // Nothing is reported when the shell cannot open it.
  services_.shell.Open("open", lvFileBank.Row(index).caption, "", "", platform::ShowCommand::Show,
                       platform::Owner::ActiveWindow);
}

}  // namespace orvella::editor

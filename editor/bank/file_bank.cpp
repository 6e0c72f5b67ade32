// The file bank tab: the list of files that go on the disc, their sizes and
// the total line.

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/scoped_value.h"
#include "common/sizes.h"
#include "common/text.h"
#include "editor/logic/burn_check.h"
#include "editor/bank/file_bank.h"
#include "editor/document/document_state.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "common/error.h"
#include "editor/logic/media_files.h"

namespace orvella::editor {

namespace {

// The four choices in their order; video and audio name today's files too.
constexpr int kBankFilters = 4;
constexpr int kVideoFilter = 2;
const char kPictureFilter[] = "Картинки (*.jpg; *.jpeg; *.bmp; *.png)|*.jpg; *.jpeg; *.bmp; *.png";
std::string BankFilter() {
  return std::string(kPictureFilter) + "|Видео (" +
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

FileBank::FileBank(ui::ListView& list, ui::StaticText& total, Services& services, DocumentState& document,
                   const Design& design, platform::FileDialogOptions& openDialog,
                   std::function<std::string()> projectFolder)
    : list_(list),
      total_(total),
      services_(services),
      document_(document),
      design_(design),
      openDialog_(openDialog),
      projectFolder_(std::move(projectFolder)) {}

std::vector<std::string> FileBank::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) paths.push_back(Path(i));
  return paths;
}

std::string FileBank::SizeText(std::uint64_t size) const {
  if (size == 0) return {};
  return Grouped(size, services_.numbers.thousands);
}

std::uint64_t FileBank::ReadSizeText(std::string_view text) const {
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

std::string FileBank::TotalText(std::uint64_t total) const {
  const NumberFormat& n = services_.numbers;
  return "Всего: " + Grouped(total, n.thousands) + " байт (" + Scaled(total, 20, n) + " Мб) (" +
         Scaled(total, 30, n) + "Гб)";
}

std::uint64_t FileBank::GetFileSiz(const std::string& path) {
  if (!services_.files.FileExists(path)) return 0;
  std::int64_t length = services_.files.FileLength(path);
  return length < 0 ? 0 : static_cast<std::uint64_t>(length);
}

void FileBank::AddFile(const std::string& path) {
  int index = list_.Items().Add(path);
  // The row stays when measuring fails, so the bank has changed either way.
  document_.MarkOtherChange();
  list_.Items().SetSubItem(index, 0, SizeText(GetFileSiz(path)));
}

void FileBank::ReBuildList() {
  int count = list_.Count();
  if (count >= 2) {
    // The first of equal paths survives, as comparing each entry with all
    // later ones does; a set of seen paths gets there in one pass. Paths
    // are Windows paths: letter case does not make another file.
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    std::vector<bool> keep(count);
    for (int i = 0; i < count; ++i) keep[i] = seen.insert(platform::FoldPathCase(list_.Row(i).caption)).second;
    KeepRows(list_, keep);
  }
  if (list_.Count() == 0) {
    total_.SetCaption("");
    return;
  }
  std::uint64_t total = 0;
  for (int i = 0; i < list_.Count(); ++i) {
    const auto& sizes = list_.Row(i).subItems;
    if (!sizes.empty()) total += ReadSizeText(sizes[0]);
  }
  total_.SetCaption(TotalText(total));
}

void FileBank::InitOpenDialog(std::uint8_t selector) {
  platform::FileDialogOptions& d = openDialog_;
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

void FileBank::AddChosen() {
  InitOpenDialog(0);
  platform::Registry& registry = services_.registry;
  std::int32_t filter = 1;
  if (!TryStrToInt(registry.ReadSetting(kBankFilterSetting), filter) || filter < 1 || filter > kBankFilters) filter = 1;
  openDialog_.filterIndex = filter;
  std::string folder = registry.ReadSetting(kBankFolderSetting);
  if (folder.empty() || !services_.files.FolderExists(folder)) {
    folder = projectFolder_ ? projectFolder_() : std::string();
    if (folder.empty() && filter == kVideoFilter) {
      try {
        folder = services_.files.VideosFolder();
      } catch (const Error&) {
        // The dialog's own first folder then.
      }
    }
  }
  // The project's Open keeps its own first folder.
  ScopedValue<std::string> initialFolder(openDialog_.initialFolder, folder);
  auto chosen = services_.dialogs.OpenFiles(openDialog_);
  if (!chosen || chosen->empty()) return;
  registry.WriteSetting(kBankFilterSetting, std::to_string(openDialog_.filterIndex));
  registry.WriteSetting(kBankFolderSetting, platform::ExtractFilePath(chosen->front()));
  AddFiles(*chosen);
}

std::optional<std::string> FileBank::ChoosePicture() {
  platform::FileDialogOptions d;
  d.title = "Другая картинка...";
  d.filter = kPictureFilter;
  d.pathMustExist = true;
  d.fileMustExist = true;
  d.resizable = false;
  platform::Registry& registry = services_.registry;
  d.initialFolder = registry.ReadSetting(kBankFolderSetting);
  if (d.initialFolder.empty() || !services_.files.FolderExists(d.initialFolder))
    d.initialFolder = projectFolder_ ? projectFolder_() : std::string();
  auto chosen = services_.dialogs.OpenFiles(d);
  if (!chosen || chosen->empty()) return std::nullopt;
  registry.WriteSetting(kBankFolderSetting, platform::ExtractFilePath(chosen->front()));
  return chosen->front();
}

bool FileBank::Holds(const std::string& path) const {
  for (int i = 0; i < Count(); ++i) {
    if (platform::SamePath(Path(i), path)) return true;
  }
  return false;
}

void FileBank::AddDropped(const std::vector<std::string>& paths) {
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

void FileBank::AddFiles(const std::vector<std::string>& paths) {
  {
    // The list hears of the rows once, also when a file fails.
    ui::UpdateScope update(list_);
    for (const std::string& path : paths) AddFile(path);
  }
  ReBuildList();
}

std::vector<std::string> FileBank::UsesOf(const std::vector<std::string>& paths) const {
  auto listed = [&](const std::string& file) {
    return std::ranges::any_of(paths, [&](const std::string& p) { return platform::SamePath(p, file); });
  };
  std::vector<std::string> uses;
  const std::string& background = document_.Background().DiscFile();
  if (!background.empty() && listed(background))
    uses.push_back(platform::ExtractFileName(background) + " - фон меню");
  // Back-most first, as the project file lists them.
  for (const ProjectButton& b : design_.Buttons()) {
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

bool FileBank::MayRemove(const std::vector<std::string>& paths) {
  // A file the menu uses would not reach the disc: the user decides.
  const std::vector<std::string> uses = UsesOf(paths);
  if (uses.empty()) return true;
  std::string text = "Эти файлы нужны меню:";
  for (const std::string& use : uses) text += "\r" + use;
  text += "\rБез них кнопки на диске не будут работать. Все равно убрать файлы из банка?";
  return services_.dialogs.Message("Warning", text, platform::MessageIcon::Warning, platform::MessageButtons::YesNo) ==
         platform::MessageAnswer::Yes;
}

void FileBank::DeleteSelected() {
  std::vector<bool> keep(list_.Count());
  std::vector<std::string> removing;
  for (int i = 0; i < list_.Count(); ++i) {
    keep[i] = !list_.Selected(i);
    if (!keep[i]) removing.push_back(Path(i));
  }
  if (!MayRemove(removing)) return;
  bool removed = KeepRows(list_, keep) > 0;
  ReBuildList();
  if (removed) document_.MarkOtherChange();
}

void FileBank::KeyDown(ui::Key& key, ui::ShiftState shift) {
  if (key != ui::Key::Delete || shift != 0) return;
  key = ui::Key::None;
  DeleteSelected();
}

void FileBank::RemoveMissing() {
  bool removed = false;
  if (list_.Count() > 0) {
    std::vector<bool> keep(list_.Count());
    std::vector<std::string> away;
    for (int i = list_.Count() - 1; i >= 0; --i) {
      keep[i] = services_.files.FileExists(list_.Row(i).caption);
      if (!keep[i]) away.push_back(Path(i));
    }
    // Away is not gone (an unplugged stick): the menu's own files are asked
    // about as "Удалить" asks.
    std::reverse(away.begin(), away.end());
    if (!MayRemove(away)) return;
    removed = KeepRows(list_, keep) > 0;
  }
  ReBuildList();
  if (removed) document_.MarkOtherChange();
}

void FileBank::OpenSelected() {
  int index = list_.ItemIndex();
  if (index < 0) return;
  // Nothing is reported when the shell cannot open it.
  services_.shell.Open("open", list_.Row(index).caption, "", "", platform::ShowCommand::Show,
                       platform::Owner::ActiveWindow);
}

void FileBank::RemoveRows(const std::vector<std::string>& paths) {
  for (int i = Count() - 1; i >= 0; --i) {
    const std::string& row = Path(i);
    if (std::any_of(paths.begin(), paths.end(), [&row](const std::string& p) { return platform::SamePath(p, row); }))
      list_.Items().Delete(i);
  }
  ReBuildList();
}

bool FileBank::HoldsExactly(const std::vector<std::string>& listed) const {
  // The bank drops repeated paths, keeping the first; as it compares them.
  std::unordered_set<std::string> seen;
  int row = 0;
  for (const std::string& path : listed) {
    if (!seen.insert(platform::FoldPathCase(path)).second) continue;
    if (row >= Count() || !platform::SamePath(Path(row), path)) return false;
    ++row;
  }
  return row == Count();
}

}  // namespace orvella::editor

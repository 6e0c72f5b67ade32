#pragma once
// The burn folder tab: the target folder, the disc label, the disc kind,
// the check before a burn, the preparation of the folder, its disc image,
// and the previews the player shows from temporary folders.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/project_file.h"
#include "editor/bank/file_bank.h"
#include "editor/document/design.h"
#include "editor/document/document_state.h"
#include "editor/document/services.h"
#include "editor/logic/burn_check.h"
#include "platform/dialogs.h"
#include "ui/combo_box.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"

namespace orvella::editor {

class TBurnCheckForm;

// The user's settings that remember, per project file (its path follows the
// prefix, letter case folded), the burn folder and the disc image's folder.
// Never in the project file: it travels to other machines.
inline constexpr const char* kProjectBurnFolderSetting = "BurnFolder ";
inline constexpr const char* kProjectImageFolderSetting = "ImageFolder ";

// A folder of more data than this shows the image's progress window.
inline constexpr std::uint64_t kImageProgressFrom = 32ull << 20;

// What the disc label's edit says of the characters it replaces.
inline constexpr const char* kDiscLabelTip =
    "Знаки \\ / : * ? \" < > | в метке диска заменяются на \"_\": Windows не допускает их в именах файлов.";

// The controls of the burn tab, and the design area the menu's size falls
// back on.
struct BurnControls {
  ui::LabeledEdit& path;
  ui::LabeledEdit& label;
  ui::ComboBox& disc;
  ui::Image& background;
};

// The project as the burn sees it: as Save would write it, its file, and
// that file's bytes read as Open reads them.
struct ProjectSource {
  std::function<ProjectData()> project;
  std::function<std::string()> workFile;
  std::function<std::string(const std::string&)> read;
};

class BurnTab {
 public:
  BurnTab(ui::Application& app, BurnControls controls, Services& services, DocumentState& document,
          const Design& design, FileBank& bank, ui::PictureCache& pictures, TBurnCheckForm*& checkForm,
          platform::FileDialogOptions& imageDialog, ProjectSource project, std::function<void()> refresh);

  // The chosen folder with its trailing backslash, empty until one is chosen.
  std::string TargetFolder;

  // The folder chosen; remembered for a saved project.
  void ChooseFolder();
  // A project has opened: the burn folder and the image's folder it had
  // last, when they still exist, come back.
  void ProjectOpened();
  // The label's characters that Windows refuses in names become "_".
  void LabelChanged();
  // The disc kind chosen, remembered for the user.
  void DiscChosen();
  // The check list on demand.
  void Check();
  // "Копировать файлы в папку": the bank's copies, the player, the disc menu
  // file and the autorun file, after the check.
  void Prepare();
  // The prepared folder as an .iso file.
  void SaveImage();
  // The current design shown by the player as the disc will show it, from a
  // fresh temporary folder, without burning.
  void Preview();

  // What the check before a burn finds in the current state.
  std::vector<std::string> BurnFindings();
  // What the preparation looks at before it writes: the document state, the
  // folder, the saved file.
  BurnReadiness Readiness();
  // The chosen folder holds the four things a disc needs.
  bool ImageReady();
  // What the image of the folder would lose or lack, the image to go into
  // imageFolder: names, paths, free space. The folder's present content,
  // and what the preparation will add, are counted.
  std::vector<std::string> ImageFindings(const std::string& imageFolder);

  // The folders the previews were written to; removed when the editor ends.
  const std::vector<std::string>& PreviewFolders() const { return previewFolders_; }
  // At start: removes the preview folders that earlier runs left (a crash,
  // a killed editor), except those a running player still uses.
  void RemoveLeftPreviewFolders();
  // At the end: this run's preview folders go, but for a running player's file.
  void RemovePreviewFolders();

 private:
  // The setting's name for the current project; "" while it has no file.
  std::string ProjectSetting(const char* prefix);
  void Remember(const char* prefix, const std::string& folder);
  // The files of the target folder's Data that the bank no longer holds;
  // none when there is no such folder or it cannot be listed.
  std::vector<std::string> StaleData();

  ui::Application& app_;
  ui::LabeledEdit& path_;
  ui::LabeledEdit& label_;
  ui::ComboBox& disc_;
  ui::Image& background_;
  Services& services_;
  DocumentState& document_;
  const Design& design_;
  FileBank& bank_;
  ui::PictureCache& pictures_;
  TBurnCheckForm*& checkForm_;
  platform::FileDialogOptions& imageDialog_;
  ProjectSource project_;
  std::function<void()> refresh_;
  std::vector<std::string> previewFolders_;
};

}  // namespace orvella::editor

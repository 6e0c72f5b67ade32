#pragma once
// The editor's main window: the three tabs, the menus, start-up (the file
// association, the untitled project, a project named on the command line),
// the title, the size lock that ties the window to the background, and
// closing. Each tab's behaviour has its owner (FileBank; DesignEditor and
// ButtonCommands over the Design; BurnTab): the handlers forward to them.

#include <memory>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/project_file.h"
#include "editor/bank/file_bank.h"
#include "editor/burn/burn_tab.h"
#include "editor/design/button_commands.h"
#include "editor/design/design_editor.h"
#include "editor/design/page_commands.h"
#include "editor/document/design.h"
#include "editor/document/document_state.h"
#include "editor/document/recent_projects.h"
#include "editor/document/services.h"
#include "platform/dialogs.h"
#include "ui/bit_btn.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"
#include "ui/list_view.h"
#include "ui/menu.h"
#include "ui/page_control.h"
#include "ui/speed_button.h"
#include "ui/static_text.h"

namespace orvella {

class TAboutForm;

namespace editor {

class TGuideForm;

class TMainForm : public ui::Form, private DesignView {
 public:
  TMainForm(ui::Application& app, Services services);
  ~TMainForm() override;

  ui::PageControl& pcMain;
  ui::TabSheet& tshFileBank;
  ui::TabSheet& tshEdit;
  ui::TabSheet& tshRecord;
  ui::ListView& lvFileBank;
  ui::StaticText& stTotal;
  ui::BitBtn& bAdd;
  ui::BitBtn& bDel;
  ui::Button& bCheck;
  ui::Image& iBG;
  ui::Image& iLogo;
  ui::GroupBox& GroupBox1;
  ui::LabeledEdit& lePath;
  ui::SpeedButton& sbBrowseDir;
  ui::LabeledEdit& leLabel;
  ui::Button& bDOk;
  ui::StaticText& stDisc;
  ui::ComboBox& cbDisc;
  ui::Button& bCheckDisc;
  ui::Button& bImage;

  ui::ImageList ImageList;
  ui::MainMenu MainMenu{"MainMenu"};
  ui::PopupMenu pmBG{"pmBG"};
  ui::PopupMenu pmImg{"pmImg"};
  platform::FileDialogOptions OpenDialog;
  platform::FileDialogOptions SaveDialog;
  platform::FileDialogOptions ImageDialog;

  // The other windows, set by the program's entry after this one is made.
  TButtonForm* ButtonForm = nullptr;
  TAboutForm* AboutForm = nullptr;
  TPicSelectForm* PicSelectForm = nullptr;
  TBurnCheckForm* BurnCheckForm = nullptr;
  TTextButtonForm* TextButtonForm = nullptr;
  TFileButtonsForm* FileButtonsForm = nullptr;
  TStillForm* StillForm = nullptr;
  TPageNameForm* PageNameForm = nullptr;

  // The folder of the editor's own program, ending in a backslash.
  std::string ExeFolder;
  // Full path of the current project file; changed through SetWorkFile only.
  std::string WorkFile;
  // What the file on disk holds compared with what the user sees: the one
  // owner of Modified, untitled, the background and what the burn refuses on.
  DocumentState Document;

 private:
  // The owners, in the order each needs the ones before it.
  Services services_;
  // Buttons, previews and the background decode a file once while it is unchanged.
  ui::PictureCache pictures_{services_.files};
  Design design_;
  FileBank bank_;
  DesignEditor editor_;
  ButtonCommands commands_;
  PageCommands pageCommands_;
  BurnTab burn_;

 public:
  Design& design() { return design_; }
  const Design& design() const { return design_; }
  FileBank& bank() { return bank_; }
  const FileBank& bank() const { return bank_; }
  DesignEditor& designEditor() { return editor_; }
  ButtonCommands& buttonCommands() { return commands_; }
  PageCommands& pageCommands() { return pageCommands_; }
  BurnTab& burnTab() { return burn_; }
  ui::PictureCache& Pictures() { return pictures_; }  // the one cache of decoded pictures

  // The state known by these names, kept by its owners.
  const bool& UntitledProject = Document.UntitledProject;
  const bool& Modified = Document.Modified;
  bool CommandLineOpen = false;  // while the start-up open of a named project runs
  // The background picture's file; empty while the background is a size.
  const std::string& BackgroundFile = Document.Background().file;
  bool& Dragging = editor_.Dragging;
  int& DragStartX = editor_.DragStartX;
  int& DragStartY = editor_.DragStartY;
  int& PopupSlot = editor_.PopupSlot;
  const ButtonTable& buttonTable = design_.Table();
  std::string& TargetFolder = burn_.TargetFolder;

  // The bank or the label changed, or an Open could not show all its file
  // held (see DocumentState::OtherChanges).
  bool BankChanged() const { return Document.OtherChanges(); }
  void MarkBankChanged() { Document.MarkOtherChange(); }
  void ClearChanges() { Document.Saved(); }
  // The last Open of WorkFile stopped part-way.
  bool OpenFailed() const { return Document.OpenFailed(); }
  // The untitled project's file: ExeFolder + "Untitled.orvprj".
  std::string UntitledFile() const { return ExeFolder + "Untitled" + ".orvprj"; }
  // The project has no file of its own yet (the one decision of it).
  bool Untitled() const { return Document.Untitled(OnUntitledFile()); }
  // The project file named on the command line, as a full path.
  const std::string& StartupProject() const { return startupProject_; }
  // What FormShow runs, with CommandLineOpen set, to open that project.
  std::function<void()> openProject;

  void FormCreate(ui::Control& sender);
  void FormShow(ui::Control& sender);
  void FormResize(ui::Control& sender);
  void FormCanResize(ui::Control& sender, int& newWidth, int& newHeight, bool& resize);
  void FormCloseQuery(ui::Control& sender, bool& canClose);
  void FormDestroy(ui::Control& sender);
  void SetWorkFile(const std::string& path);
  void file_newClick(ui::Control& sender);  // Ctrl+N: Open's question, then a fresh start
  void pmBG_exitClick(ui::Control& sender);
  // Every command's enabled state and caption, from the document, the
  // history, the selection and the tab shown.
  void RefreshCommands();

  // The visual editor, forwarded to its owners.
  void LoadBG(const std::string& s);
  int AddButton(std::int32_t left, std::int32_t top, const std::string& activePicture,
                const std::string& inactivePicture, const std::string& execFile, bool execWith,
                const std::string& execWithFile);
  void DeleteImg(int slot);
  void bBGClick(ui::Control& sender);
  void pmBG_addbClick(ui::Control& sender);
  void edit_textbtnClick(ui::Control& sender);
  void edit_filebtnsClick(ui::Control& sender);
  void edit_undoClick(ui::Control& sender);
  void edit_redoClick(ui::Control& sender);
  void ImgClick(ui::Control& sender);
  void ImgMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y);
  void pmImgPopup(ui::Control& sender);
  void pmImg_ClickClick(ui::Control& sender);
  void pmImg_PropertiesClick(ui::Control& sender);
  void pmImg_ToFrontClick(ui::Control& sender);
  void pmImg_DeleteClick(ui::Control& sender);
  void pmImg_RecipeClick(ui::Control& sender);  // "Изменить надпись и вид..."
  void iLogoClick(ui::Control& sender);
  void help_aboutClick(ui::Control& sender);
  // "Как сделать диск" (F1): the built-in guide.
  void ShowGuide();
  TGuideForm* GuideForm() const { return guideForm_.get(); }
  void help_wwwClick(ui::Control& sender);
  // Where text buttons go: "Кнопки" beside the project, else Documents\Orvella\Кнопки.
  std::string TextButtonsFolder();

  // The project commands (project_commands.cpp).
  void pmBG_loadClick(ui::Control& sender);
  void pmBG_saveClick(ui::Control& sender);
  void pmBG_saveasClick(ui::Control& sender);
  // The index-th recent project opened as Open does; one that has gone leaves the list.
  void file_recentClick(int index);
  // Open after its dialog: its question first (false: No, nothing changed),
  // then the file, read whole before anything is emptied.
  bool OpenProjectFile(const std::string& file);
  // Open's question, when the close question would ask: true to go on.
  bool MayReplaceProject();
  // Files dropped on the window: a project opens as Open does; the rest go to the bank.
  void FormDropFiles(ui::Control& sender, const std::vector<std::string>& paths);
  const std::vector<std::string>& RecentPaths() const { return recent_.Paths(); }
  // The project as Save writes it: the buttons back-most first.
  ProjectData CurrentProject() const;

  // The file bank and the burn folder, forwarded to their owners.
  void AddFile(const std::string& path) { bank_.AddFile(path); }
  std::uint64_t GetFileSiz(const std::string& path) { return bank_.GetFileSiz(path); }
  void ReBuildList() { bank_.ReBuildList(); }
  void InitOpenDialog(std::uint8_t selector) { bank_.InitOpenDialog(selector); }
  void bAddClick(ui::Control& sender);
  void bDelClick(ui::Control& sender);
  void bCheckClick(ui::Control& sender);
  void lvFileBankDblClick(ui::Control& sender);
  void sbBrowseDirClick(ui::Control& sender);
  void leSubDirChange(ui::Control& sender);
  void bDOkClick(ui::Control& sender);
  void file_previewClick(ui::Control& sender);

 private:
  // The window as the design's view: LoadBG's sizing.
  void ShowBackground(const std::string& line) override;
  int DesignWidth() const override { return tshEdit.Width(); }
  int DesignHeight() const override { return tshEdit.Height(); }
  void ButtonPictureMade(ui::Image& image) override { editor_.WireButtonPicture(image); }
  void ButtonRemoved(int slot) override;
  void DesignShown() override { RefreshCommands(); }

  bool OnUntitledFile() const { return WorkFile == UntitledFile(); }
  void ShowTitle();
  void WriteAssociation();
  void BuildMenus();
  void WithoutSizeLock(const std::function<void()>& fn);
  // Ctrl+(Shift+)Tab, Ctrl+PgDn/PgUp: the next or previous tab; true when taken.
  bool SwitchTabKey(ui::Key key, ui::ShiftState shift);
  void RememberRecent(const std::string& file);
  // Save's body after any name question; nameChosen: a name was chosen for
  // this save, which an unwritten file must not pass for saved.
  void SaveProject(bool nameChosen);
  // A project file's bytes; one far too large is refused before it is read.
  std::string ReadProjectBytes(const std::string& path);

  std::string startupProject_;
  std::string commandLineFile_;  // what the running start-up open reads
  RecentProjects recent_{services_.registry};
  std::unique_ptr<TGuideForm> guideForm_;  // made at its first use
};

// The relative form of path from folder (which ends in a backslash): the
// same drive, compared without regard to letter case, gives "..\" for every
// level of folder to leave, then the rest; another drive gives path as it is.
std::string RelativePath(const std::string& path, const std::string& folder);

}  // namespace editor
}  // namespace orvella

#pragma once
// The editor's main window: the page control with the file bank, the visual
// editor and the burn folder tabs, the main menu and the two popup menus,
// start-up (the project file association, the untitled project, a project
// named on the command line), the window title, the size lock that ties the
// window to the background picture, and closing.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/project_file.h"
#include "editor/logic/burn_check.h"
#include "editor/logic/button_recipe.h"
#include "editor/logic/button_layout.h"
#include "editor/logic/design_geometry.h"
#include "editor/document/document_state.h"
#include "editor/document/recent_projects.h"
#include "editor/logic/undo_history.h"
#include "forms/button_table.h"
#include "platform/dialogs.h"
#include "ui/bit_btn.h"
#include "ui/combo_box.h"
#include "ui/button.h"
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

namespace platform {
class DiscImageWriter;
class Files;
class Registry;
class Shell;
}  // namespace platform

namespace editor {

class TBurnCheckForm;
class TButtonForm;
class TPicSelectForm;
class TTextButtonForm;
class TFileButtonsForm;
class TStillForm;

// The user's regional number settings, for the bank's sizes. A separator
// with no Windows-1251 form is given as the no-break space 0xA0.
struct NumberFormat {
  char thousands = ' ';
  char decimal = ',';
};

// What the editor's windows use from outside.
struct Services {
  platform::Files& files;
  platform::Shell& shell;
  platform::Registry& registry;
  platform::Dialogs& dialogs;
  NumberFormat numbers;
  // The command line after the program's own name.
  std::vector<std::string> arguments;
  // The player program's bytes, written into every burn folder as they are.
  std::string_view playerImage = {};
  // Makes disc images of the burn folder; none: the command is left disabled.
  platform::DiscImageWriter* images = nullptr;
};

// A folder of more data than this shows the image's progress window.
inline constexpr std::uint64_t kImageProgressFrom = 32ull << 20;

// What the disc label's edit says of the characters it replaces.
inline constexpr const char* kDiscLabelTip =
    "Знаки \\ / : * ? \" < > | в метке диска заменяются на \"_\": Windows не допускает их в именах файлов.";

class TMainForm : public ui::Form {
 public:
  TMainForm(ui::Application& app, Services services);

  ui::PageControl& pcMain;
  ui::TabSheet& tshFileBank;
  ui::TabSheet& tshEdit;
  ui::TabSheet& tshRecord;
  // The file bank.
  ui::ListView& lvFileBank;
  ui::StaticText& stTotal;
  ui::BitBtn& bAdd;
  ui::BitBtn& bDel;
  ui::Button& bCheck;
  // The visual editor.
  ui::Image& iBG;
  ui::Image& iLogo;
  // The burn folder.
  ui::GroupBox& GroupBox1;
  ui::LabeledEdit& lePath;
  ui::SpeedButton& sbBrowseDir;
  ui::LabeledEdit& leLabel;
  ui::Button& bDOk;
  // The disc the folder is for, and the check before burning.
  ui::StaticText& stDisc;
  ui::ComboBox& cbDisc;
  ui::Button& bCheckDisc;
  // The burn folder as a disc image.
  ui::Button& bImage;

  ui::ImageList ImageList;
  ui::MainMenu MainMenu{"MainMenu"};
  ui::PopupMenu pmBG{"pmBG"};
  ui::PopupMenu pmImg{"pmImg"};
  platform::FileDialogOptions OpenDialog;
  platform::FileDialogOptions SaveDialog;
  platform::FileDialogOptions ImageDialog;

  // The folder of the editor's own program, ending in a backslash.
  std::string ExeFolder;
  // Full path of the current project file; changed through SetWorkFile only.
  std::string WorkFile;
  // What the file on disk holds compared with what the user sees: the one
  // owner of Modified, untitled, the background and what the burn refuses on.
  DocumentState Document;
  // True until the project is first saved under a name chosen in the dialog.
  const bool& UntitledProject = Document.UntitledProject;
  // The project's design has changes that are not saved (Document's flag,
  // set through the command path only).
  const bool& Modified = Document.Modified;
  // True only while the start-up open of a project named on the command
  // line runs.
  bool CommandLineOpen = false;
  // The background picture's file; empty while the background is a size.
  const std::string& BackgroundFile = Document.Background().file;
  bool Dragging = false;
  // Where in the grabbed picture the drag started, in its own pixels.
  int DragStartX = 0;
  int DragStartY = 0;
  // The slot whose popup menu opened last.
  int PopupSlot = 0;
  ButtonTable buttonTable{kEditorUse};

  // The editor's one picture cache: buttons, previews and the background
  // decode a file once while it is unchanged on disk.
  ui::PictureCache& Pictures() { return pictures_; }

  // The other windows, made after this one (the program's entry sets them).
  TButtonForm* ButtonForm = nullptr;
  TAboutForm* AboutForm = nullptr;
  TPicSelectForm* PicSelectForm = nullptr;
  TBurnCheckForm* BurnCheckForm = nullptr;
  TTextButtonForm* TextButtonForm = nullptr;
  TFileButtonsForm* FileButtonsForm = nullptr;
  TStillForm* StillForm = nullptr;

  // The bank or the disc label changed since the project was last saved or
  // opened, or an Open could not show all its file held. The close question
  // asks about these too; Modified and the burn's guard do not look at it.
  bool BankChanged() const { return Document.OtherChanges(); }
  void MarkBankChanged() { Document.MarkOtherChange(); }
  void ClearChanges() { Document.Saved(); }

  // The last Open of WorkFile stopped part-way.
  bool OpenFailed() const { return Document.OpenFailed(); }
  // The untitled project's file: ExeFolder + "Untitled.orvprj".
  std::string UntitledFile() const { return ExeFolder + "Untitled" + ".orvprj"; }
  // The project has no file of its own yet (the one decision of it).
  bool Untitled() const { return Document.Untitled(OnUntitledFile()); }
  // Open's question, when the close question would ask: true to go on.
  bool MayReplaceProject();

  // The project file named on the command line, as a full path; empty for none.
  const std::string& StartupProject() const { return startupProject_; }
  // What FormShow runs, with CommandLineOpen set, to open that project:
  // the Open command (tests may watch it instead).
  std::function<void()> openProject;

  // The burn folder: the chosen folder with its trailing backslash, empty
  // until one is chosen.
  std::string TargetFolder;

  // What the visual editor's background sets: the picture's size, which the
  // size lock keeps the design tab at.
  void SetBackgroundSize(std::string file, int width, int height) {
    Document.ShowBackground(std::move(file), width, height);
  }
  int BackgroundWidth() const { return Document.Background().width; }
  int BackgroundHeight() const { return Document.Background().height; }

  void FormCreate(ui::Control& sender);
  void FormShow(ui::Control& sender);
  void FormResize(ui::Control& sender);
  void FormCanResize(ui::Control& sender, int& newWidth, int& newHeight, bool& resize);
  void FormCloseQuery(ui::Control& sender, bool& canClose);
  void FormDestroy(ui::Control& sender);
  void SetWorkFile(const std::string& path);
  void pmBG_exitClick(ui::Control& sender);

  // The visual editor (visual_editor.cpp).
  void LoadBG(const std::string& s);
  // AddButton for the design tab: the pictures lie on tshEdit with the
  // popup pmImg and the drag and flip handlers; sets Modified when a button
  // was made. Returns the slot or one of ButtonTable's failure codes.
  int AddButton(std::int32_t left, std::int32_t top, const std::string& activePicture,
                const std::string& inactivePicture, const std::string& execFile, bool execWith,
                const std::string& execWithFile);
  void DeleteImg(int slot);
  void bBGClick(ui::Control& sender);
  // A chosen background larger than the work area: asks whether to use a
  // fitted JPEG copy beside it (added to the bank). Returns the file to use.
  std::string OfferFittedCopy(const std::string& file);
  void pmBG_addbClick(ui::Control& sender);
  // "Создать кнопку из текста...": the two pictures the dialog draws are
  // written as PNG files to "Кнопки" beside the project (never over a file
  // that is there), go to the bank, and the add command goes on with them.
  void edit_textbtnClick(ui::Control& sender);
  // "Создать кнопки для файлов...": a text button for each file the dialog
  // ticks (and one to leave the menu), written as text buttons are, added
  // to the bank, and laid out on the design as one step.
  void edit_filebtnsClick(ui::Control& sender);
  // Where text buttons are written: "Кнопки" beside the project, or, while
  // the project is untitled, "Orvella\Кнопки" in the user's documents.
  std::string TextButtonsFolder();
  void ImgClick(ui::Control& sender);
  void ImgMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y);
  void pmImgPopup(ui::Control& sender);
  void pmImg_ClickClick(ui::Control& sender);
  void pmImg_PropertiesClick(ui::Control& sender);
  void pmImg_ToFrontClick(ui::Control& sender);
  void pmImg_DeleteClick(ui::Control& sender);
  // Made buttons stay editable (recipe_command.cpp). "Изменить надпись и
  // вид...": the text button dialog on the recipe the button's pictures
  // carry; OK draws both again (in place when no other button or the
  // background uses the files, else under new free names) and sets what the
  // button opens, one step.
  void pmImg_RecipeClick(ui::Control& sender);
  // The recipe both pictures of a slot carry; nothing when they lack one or differ.
  std::optional<ButtonRecipe> SlotRecipe(int slot);
  void iLogoClick(ui::Control& sender);
  // Shift+F10 or the menu key while the design tab shows: the popup of the
  // button under the pointer, else of the button last worked on, else the
  // background's.
  void pcMainContextPopup(ui::Control& sender, ui::Point mousePos, bool& handled);
  void help_aboutClick(ui::Control& sender);
  void help_wwwClick(ui::Control& sender);

  // The keyboard on the design tab (design_keys.cpp), on whichever of its
  // windows has the focus: arrows move the current button by 1 pixel (10
  // with Shift), Delete deletes it, Enter opens its properties, Tab and
  // Shift+Tab make the next or previous button in stacking order current.
  void DesignKeyDown(ui::Control& sender, ui::Key& key, ui::ShiftState shift);
  // The button last clicked, dragged, added, edited or brought to the
  // front; -1 for none. Framed on the design only.
  int CurrentSlot() const { return currentSlot_ >= 0 && buttonTable[currentSlot_].InUse() ? currentSlot_ : -1; }
  void SetCurrentSlot(int slot);
  // Moves the current button by the given pixels, kept on the background;
  // one step, joining the key moves of the same button before it.
  void MoveCurrentBy(int dx, int dy);
  const std::vector<SnapGuide>& Guides() const { return guides_; }
  // Copies of buttons (design_copy.cpp), each command one step: Ctrl+D a
  // copy of the current button 10 pixels down and right; Ctrl+C keeps the
  // current button, Ctrl+V adds a copy of what was kept, 10 pixels further
  // down and right at every paste. Copies stay on the background.
  void DuplicateCurrent();
  void CopyCurrent();
  void PasteCopied();
  // A double click on a button opens its properties.
  void ImgDblClick(ui::Control& sender);
  // Several buttons at once (design_selection.cpp): Shift+click adds a
  // button to the current one or takes it out; a band dragged on the
  // background selects the buttons it touches (with Shift, adds them). The
  // selected buttons move together (drag, arrows) and line up through
  // "Редактировать > Выровнять". Making a button outside them current
  // leaves it alone selected.
  std::vector<int> SelectedSlots() const;
  void ToggleSelected(int slot);
  void SelectInBand(ui::Rect band, bool add);
  // The band being dragged on the background; empty when none.
  ui::Rect Band() const { return band_; }
  // Each moved as the selection's box says; one step.
  void AlignSelection(AlignKind kind);

  // ---- The one way the design changes (design_undo.cpp) ----
  // Every change of the design, made by the mouse, the keys, the popup, the
  // menus, the dialogs or the history, is an UndoStep: for each slot it
  // touches, the button before and after (nothing: a free slot), and the
  // stacking and the background before and after when it changes them;
  // its name (or its kind's) follows "Отменить: " and "Повторить: ".
  //
  // ApplyChange makes the step's after-state: it first obtains all that
  // state needs (each picture decoded, or reused from the slot when its file
  // is unchanged, or a placeholder when the file is gone or does not
  // decode), and only then changes the design; it records the step and
  // marks the document changed. A step whose after-state is the design as
  // it is records and marks nothing. It throws Error only before anything
  // changed. Build steps from ButtonState, CurrentStacking and
  // CurrentBackground; StackingWithFront gives the stacking after a button
  // goes in front.
  void ApplyChange(UndoStep step);
  // A change already made on the design while the user watched (a drag, a
  // background with the buttons it pulled in): recorded and marked as
  // ApplyChange does.
  void RecordChange(UndoStep step);
  // The stacking after slot goes in front of all others (rank 1, the other
  // buttons' ranks one more), from the current stacking.
  Stacking StackingWithFront(int slot) const;

  // Undo and redo of the design's changes: each applies its step through the
  // same all-or-nothing way as ApplyChange, and marks the document changed;
  // Open and start-up empty the history.
  void edit_undoClick(ui::Control& sender);
  void edit_redoClick(ui::Control& sender);
  const UndoHistory& History() const { return history_; }
  // A slot's button as the project file would hold it; nothing for a free slot.
  std::optional<ProjectButton> ButtonState(int slot) const;
  // The buttons in use, back-most first, with their ranks.
  Stacking CurrentStacking() const;
  BackgroundState CurrentBackground() const;
  // What the history applies: each makes its part exactly as given. A
  // button's pictures are obtained first (see ApplyChange).
  void RestoreBackground(const BackgroundState& background);
  void RestoreButton(int slot, const std::optional<ProjectButton>& button);
  void RestoreStacking(const Stacking& stacking);
  // The picture file a slot's placeholder stands for: the first of its two
  // that is gone or does not decode; "" for a slot that shows its pictures
  // (or is free).
  const std::string& PlaceholderFile(int slot) const { return placeholders_.at(slot); }

  // The project commands (project_commands.cpp).
  void pmBG_loadClick(ui::Control& sender);
  void pmBG_saveClick(ui::Control& sender);
  void pmBG_saveasClick(ui::Control& sender);
  // Opens the index-th of the recent projects as Open does, without the
  // dialog; one that has gone is named and leaves the list.
  void file_recentClick(int index);
  // Open after its dialog: when the close question would ask, Open's own
  // question first (false: the user said No, nothing changed); then the
  // file, read whole before anything is emptied, into the emptied design.
  bool OpenProjectFile(const std::string& file);
  const std::vector<std::string>& RecentPaths() const { return recent_.Paths(); }
  // The project as Save writes it: the buttons back-most first.
  ProjectData CurrentProject() const;
  // The background line Save writes.
  std::string CurrentBackgroundLine() const;

  // The preview (preview.cpp): the current design shown by the player as the
  // disc will show it, from a fresh temporary folder, without burning.
  void file_previewClick(ui::Control& sender);
  // The folders the previews were written to; removed when the editor ends.
  const std::vector<std::string>& PreviewFolders() const { return previewFolders_; }
  // At start: removes the preview folders that earlier runs left (a crash,
  // a killed editor), except those a running player still uses.
  void RemoveLeftPreviewFolders();

  // The burn folder (burn_folder.cpp).
  void sbBrowseDirClick(ui::Control& sender);
  void leSubDirChange(ui::Control& sender);
  void bDOkClick(ui::Control& sender);
  // The disc kind chosen, remembered for the user.
  void cbDiscChange(ui::Control& sender);
  // The check list on demand.
  void bCheckDiscClick(ui::Control& sender);
  // What the check before a burn finds in the current state.
  std::vector<std::string> BurnFindings();
  // What the preparation looks at before it writes: the document state, the
  // folder, the saved file.
  BurnReadiness Readiness();

  // The disc image (disc_image.cpp): the prepared folder as an .iso file.
  void bImageClick(ui::Control& sender);
  // The chosen folder holds the four things a disc needs.
  bool ImageReady();
  // Every command's enabled state and caption from the document, the
  // history, the selection and the tab shown: undo and redo name their
  // steps, the recent projects, the copies on the design tab only,
  // "Выровнять" with two buttons or more, the popup's first item, bImage
  // exactly when ImageReady.
  void RefreshCommands();
  // What the image of the folder would lose or lack, the image to go into
  // imageFolder: names, paths, free space. The folder's present content,
  // and what the preparation will add, are counted.
  std::vector<std::string> ImageFindings(const std::string& imageFolder);

  // The file bank (file_bank.cpp).
  void AddFile(const std::string& path);
  std::uint64_t GetFileSiz(const std::string& path);
  void ReBuildList();
  // AddFile for each path, then one ReBuildList.
  void AddFiles(const std::vector<std::string>& paths);
  void InitOpenDialog(std::uint8_t selector);
  void bAddClick(ui::Control& sender);
  // Files dropped from the shell onto the bank tab: added as the Add button
  // adds them; a folder adds its files in name order.
  void tshFileBankDropFiles(ui::Control& sender, const std::vector<std::string>& paths);
  // Files dropped on the window: the first project file among them opens as
  // Open does, without the dialog; the files that are no project go to the
  // bank as tshFileBankDropFiles adds them.
  void FormDropFiles(ui::Control& sender, const std::vector<std::string>& paths);
  // Asks first when a button or the background uses a file to be removed.
  void bDelClick(ui::Control& sender);
  // What the menu uses of these files, one line each: "<file> открывает
  // кнопка «…» в точке (x, y)", a button's picture, its program, the
  // background.
  std::vector<std::string> UsesOf(const std::vector<std::string>& paths) const;
  // Asks, as "Удалить" does, before removing the rows of missing files a
  // button or the background uses.
  void bCheckClick(ui::Control& sender);
  void lvFileBankDblClick(ui::Control& sender);
  // Delete removes the selected rows, as "Удалить" does.
  void lvFileBankKeyDown(ui::Control& sender, ui::Key& key, ui::ShiftState shift);
  // What other parts of the editor read of the bank.
  int BankCount() const { return lvFileBank.Count(); }
  const std::string& BankPath(int index) const { return lvFileBank.Row(index).caption; }
  // The bank's number texts with the user's separators: a size ("" for 0),
  // a size read back (separators, blanks and 0xA0 dropped; anything else
  // reads as 0), the total line.
  std::string SizeText(std::uint64_t size) const;
  std::uint64_t ReadSizeText(std::string_view text) const;
  std::string TotalText(std::uint64_t total) const;

 private:
  // WorkFile is the untitled project's file.
  bool OnUntitledFile() const { return WorkFile == UntitledFile(); }
  // The relative form of a path for the caption.
  std::string CaptionPath(const std::string& path) const;
  void WriteAssociation();
  void BuildMenus();

  // Runs fn with the size lock's handlers detached.
  void WithoutSizeLock(const std::function<void()>& fn);
  void WireButtonPicture(ui::Image& image);
  // What a text button's properties dialog opens on instead of the add
  // command's exit button at 0, 0.
  struct ButtonPreset {
    ui::Point place;
    std::string execFile;
  };
  // The add command after its check of a full table: the dialog prepared
  // with these pictures (empty: none), then one undoable step. False when
  // no button was made.
  bool AddButtonThroughDialog(const std::string& activePicture, const std::string& inactivePicture,
                              const ButtonPreset* preset = nullptr);
  // Removing these paths from the bank: true when nothing the menu uses is
  // among them or the user said Yes to the question naming the uses.
  bool MayRemoveFromBank(const std::vector<std::string>& paths);
  // The bank rows of these paths go, and the total is made again.
  void RemoveBankRows(const std::vector<std::string>& paths);
  // AddButton into a given free slot (-1: the lowest free one).
  int AddButtonAt(const ProjectButton& button, int slot);
  // The properties dialog ready to draw its pictures again from their recipe.
  void PrepareRemake(TButtonForm& d);
  // What the properties dialog drew again from a recipe, made the button's
  // (nothing when it drew nothing): see WriteRemadePictures.
  std::vector<FileRewrite> WriteRemade(int slot, ProjectButton& button);
  // Pictures drawn again for the button in slot (-1: a new one), with the
  // recipe in them: the rewrites of its two files when only it uses them and
  // the editor made them, else two new files, written, in the bank, and
  // named in button.
  std::vector<FileRewrite> WriteRemadePictures(int slot, ProjectButton& button, const ButtonRecipe& recipe,
                                               const imaging::Picture& active, const imaging::Picture& inactive);
  bool RewritableInPlace(int slot, const std::string& active, const std::string& inactive);
  // A button's pictures, obtained before anything changes: the slot's own
  // when the file is the same, else decoded, else a placeholder (and the
  // file it stands for).
  struct ButtonPictures {
    ui::PicturePtr active;
    ui::PicturePtr inactive;
    std::string missing;
  };
  // reuse = false: the files were written anew, the slot's pictures are old.
  ButtonPictures ObtainPictures(int slot, const ProjectButton& button, bool reuse = true);
  // The step's files with their after (or before) bytes, each decoded into
  // the picture cache; all or none: a failed write puts back what was written.
  void RewriteFiles(const std::vector<FileRewrite>& files, bool after);
  // The step's before (after = false) or after state, all or nothing.
  void ApplyStep(const UndoStep& step, bool after);
  // A button put into a slot with pictures already obtained: its data and
  // place in a slot in use, or a new button in a free one (stacking: in front).
  void PlaceButton(int slot, const ProjectButton& button, const ButtonPictures& pictures);
  void ImgMouseUp(ui::Control& sender);
  // Records the drag that is under way when the button moved.
  void FinishDrag();
  // The current button's frame, drawn over the composed design.
  void DrawDesignOverlay(std::uint32_t* buffer, int width, const ui::Rect& area) const;
  ui::Rect CurrentFrame() const;
  // The snap guides of the drag under way, drawn on the design only.
  void ShowGuides(std::vector<SnapGuide> guides);
  std::vector<SnapGuide> guides_;
  // Ctrl+Tab, Ctrl+Shift+Tab: the next or previous tab, wrapping; true when
  // the key was one of them.
  bool SwitchTabKey(ui::Key key, ui::ShiftState shift);
  // Undo (false) or redo (true) of the next step, the current button and the menu after it.
  void StepThroughHistory(bool forward);

  // New buttons made as they are given, in the lowest free slots, each in
  // front of the ones before it: one step of that name, through the command
  // path. The table's message and nothing made when they do not all fit.
  // Returns their slots.
  std::vector<int> AddNewButtons(const std::vector<ProjectButton>& buttons, const std::string& name);
  // What Ctrl+C kept: the button and its size on the design then (a
  // placeholder has no picture file to give one).
  struct CopiedButton {
    ProjectButton button;
    int width = 0;
    int height = 0;
  };
  std::vector<CopiedButton> copied_;
  int pasteCount_ = 0;
  // The selected buttons besides the current one.
  std::vector<int> selected_;
  // The band on the background: where it started, and the rectangle now.
  std::optional<ui::Point> bandStart_;
  ui::Rect band_;
  // A Shift+click selects; the click that follows does not flip.
  bool shiftDown_ = false;
  // The other selected buttons of a drag under way, where they were.
  std::vector<std::pair<int, ProjectButton>> dragOthers_;
  void BackgroundMouseDown(ui::ShiftState shift, int x, int y);
  void BackgroundMouseMove(ui::ShiftState shift, int x, int y);
  void BackgroundMouseUp(ui::ShiftState shift);
  void FrameSlot(std::uint32_t* buffer, int width, const ui::Rect& area, const ui::Rect& frame) const;

  UndoHistory history_;
  // The button held in the drag under way and where it was before.
  std::optional<std::pair<int, ProjectButton>> dragStart_;

  Services services_;
  // Buttons that share a picture file share its pixels.
  ui::PictureCache pictures_{services_.files};
  std::string startupProject_;
  std::vector<std::string> previewFolders_;
  // The file the running start-up open reads.
  std::string commandLineFile_;
  // Per slot, the file its placeholder stands for; "" for none.
  std::array<std::string, MaxButtons> placeholders_;
  RecentProjects recent_{services_.registry};
  void RememberRecent(const std::string& file);
  // The bank's rows are exactly the listed paths, repeats dropped.
  bool BankHoldsExactly(const std::vector<std::string>& listed) const;
  // Save's body after any name question: the exit question, the write.
  // nameChosen: a name was chosen for this save, which an unwritten file
  // must not pass for saved.
  void SaveProject(bool nameChosen);
  // A project file's bytes; one far too large for a project is refused
  // before it is read.
  std::string ReadProjectBytes(const std::string& path);
  // The button last clicked, dragged or opened a popup on; -1 for none.
  int currentSlot_ = -1;
};

// The main window's bank as the dialogs' BankSource: its paths in list order.
std::vector<std::string> BankPaths(const TMainForm& mainForm);

// The relative form of path from folder (which ends in a backslash): the
// same drive, compared without regard to letter case, gives "..\" for every
// level of folder to leave, then the rest; another drive gives path as it is.
std::string RelativePath(const std::string& path, const std::string& folder);

}  // namespace editor
}  // namespace orvella

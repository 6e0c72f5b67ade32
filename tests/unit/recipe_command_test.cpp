// Buttons the editor made stay editable: their pictures carry their recipe,
// "Изменить надпись и вид..." draws them again in place as one step, and a
// caption the user typed is never replaced by choosing a file.

#include <gtest/gtest.h>

#include <memory>
#include <span>

#include "common/error.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/file_buttons_form.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/dialogs/text_button_form.h"
#include "editor/logic/button_recipe.h"
#include "editor/main_window.h"
#include "imaging/picture.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "test_pictures.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

// The folder in which the tests expect the pictures of made buttons; the file name comes from the
// caption.
constexpr const char* kButtons = "C:\\Users\\Пользователь\\Documents\\Orvella\\Кнопки\\";

// A view of the string's bytes without a copy, so the string must outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The editor with text "drawn" as 8 x 10 pixels of ink per character and
// three films in the bank.
class RecipeCommandTest : public ::testing::Test {
 protected:
  RecipeCommandTest() {
    app.SetTitle("Orvella");
    app.fontFaces = {"Arial", "Tahoma"};
    // Stands in for real text drawing, so that picture sizes can be worked out by hand and do not
    // depend on fonts. size() counts bytes while the expected widths count letters, so a line has
    // to arrive with one byte for each letter. The mask is full ink, 255 in all its pixels.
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
    // The main window reaches its dialogs through these pointers, so they are set before a command
    // is run.
    form->ButtonForm = &buttonForm;
    form->PicSelectForm = &chooser;
    form->TextButtonForm = &textForm;
    form->FileButtonsForm = &filesForm;
    buttonForm.pictures = &form->Pictures();
    form->Show();
    for (const char* film : {kLake, kForest, kSea}) files.AddFile(film, "film");
    // A real bitmap of 30 x 20, since a button is later made from it; the films are just names
    // with some content.
    files.AddFile(kPicture, test::SolidBmp(30, 20, 0xFF0000));
    form->bank().AddFiles({kLake, kForest, kSea, kPicture});
    // Takes the place of the modal loop: the shown form is known by its address and handed to the
    // test's handler, whose result is the dialog's answer. A form without a handler is cancelled.
    // The hook also serves a dialog opened from within another one, as the properties dialog does
    // with the text dialog.
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &filesForm) return onFiles ? onFiles(filesForm) : ui::mrCancel;
      if (&shown == &textForm) return onText ? onText(textForm) : ui::mrCancel;
      if (&shown == &buttonForm) return onButton ? onButton(buttonForm) : ui::mrCancel;
      return ui::mrCancel;
    };
  }

  // A text button made through "Создать кнопку из текста..." opening film;
  // returns its slot.
  int MakeTextButton(const std::string& caption, const char* film) {
    // The handler holds references to this call's arguments, so it must be taken away again before
    // the function returns.
    onText = [&](TTextButtonForm& d) {
      d.cbOpens.UserSelect(d.cbOpens.IndexOf(film));
      d.ledLine1.UserChangeText(caption, {});
      d.bOkClick(d.bOk);
      return d.ModalResult();
    };
    // A properties dialog shown on the way is accepted as it stands.
    onButton = [](TButtonForm&) { return ui::mrOk; };
    form->edit_textbtnClick(*form);
    onText = nullptr;
    onButton = nullptr;
    // Finds the new button by its film and by being the current one in the design; the film alone
    // could also belong to an older button.
    for (int i = 0; i < MaxButtons; ++i) {
      if (form->buttonTable[i].InUse() && form->buttonTable[i].ExecFile == film &&
          form->designEditor().CurrentSlot() == i)
        return i;
    }
    ADD_FAILURE() << "no button made";
    return -1;
  }

  // Opens the popup on the slot's button; whether "Изменить надпись и
  // вид..." was enabled, after picking it.
  bool PickRecipeItem(int slot) {
    bool enabled = false;
    // Runs in place of the popup menu. The state is read before the click, since the click may run
    // the whole command. The item is clicked even when disabled, which lets a test show that
    // nothing opens then.
    app.onPopupMenu = [&enabled](ui::PopupMenu& menu, ui::Point) {
      ui::MenuItem& item = menu.Find("pmImg_Recipe");
      EXPECT_EQ(item.Caption(), "Изменить надпись и &вид...");
      enabled = item.Enabled();
      item.Click();
    };
    form->buttonTable[slot].ActiveImage->ContextPopup({5, 5});
    app.onPopupMenu = nullptr;
    return enabled;
  }

  // A handler that changes the first line and accepts the dialog, leaving the rest of the recipe
  // as it was loaded.
  static std::function<int(TTextButtonForm&)> Retype(const char* caption) {
    return [caption](TTextButtonForm& d) {
      d.ledLine1.UserChangeText(caption, {});
      d.bOkClick(d.bOk);
      return d.ModalResult();
    };
  }

  // The string from ReadAll lives until the end of this expression, which is long enough for the
  // decoder to read through the span.
  imaging::Picture Decoded(const std::string& path) { return imaging::DecodePng(path, Bytes(files.ReadAll(path))); }

  static constexpr const char* kLake = "C:\\Видео\\Озеро.avi";
  static constexpr const char* kForest = "C:\\Видео\\Лес.avi";
  static constexpr const char* kSea = "C:\\Видео\\Море.avi";
  static constexpr const char* kPicture = "C:\\Pics\\red.bmp";
  // The order of these members matters: app is built on dialogs, and the dialog forms on app.
  // Members are destroyed in reverse, so the dialogs go before the main window whose bank and
  // pictures buttonForm refers to.
  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> form;
  // form is still null when this lambda is made; it is looked up on each call, so the bank may be
  // asked for once the constructor has built the window.
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TPicSelectForm chooser{app, buttonForm, files};
  TTextButtonForm textForm{app};
  TFileButtonsForm filesForm{app};
  std::function<int(TFileButtonsForm&)> onFiles;
  std::function<int(TTextButtonForm&)> onText;
  std::function<int(TButtonForm&)> onButton;
};

TEST_F(RecipeCommandTest, TextAndFileButtonsKeepTheirRecipeInBothPictures) {
  const int slot = MakeTextButton("Озеро летом", kLake);
  const TImg& made = form->buttonTable[slot];
  // Both files must carry the recipe, for a button is remade from it when its two pictures agree.
  for (const std::string& path : {made.ActivePicture, made.InactivePicture}) {
    SCOPED_TRACE(path);
    const std::optional<ButtonRecipe> recipe = RecipeOfFile(files, path);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->kind, RecipeKind::Text);
    EXPECT_EQ(recipe->look.lines, std::vector<std::string>{"Озеро летом"});
    EXPECT_EQ(recipe->look.style.face, "Arial");
    EXPECT_EQ(recipe->look.style.points, 16);
    EXPECT_EQ(recipe->look.active.fill, (ui::Color{30, 80, 200}));
    EXPECT_EQ(recipe->look.inactive.fill, (ui::Color{10, 30, 90}));
    EXPECT_EQ(recipe->look.padding, 10);
  }
  onFiles = [](TFileButtonsForm& d) {
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  form->edit_filebtnsClick(*form);
  int withRecipe = 0;
  for (int i = 0; i < MaxButtons; ++i) {
    const TImg& b = form->buttonTable[i];
    // The lake already has its text button, so the file dialog makes none for it; that slot is
    // skipped because its padding is 10, not 8.
    if (!b.InUse() || i == slot) continue;
    const std::optional<ButtonRecipe> recipe = form->buttonCommands().SlotRecipe(i);
    ASSERT_TRUE(recipe) << b.ActivePicture;
    // The way out has no file to take a name from and gets a fixed caption.
    EXPECT_EQ(recipe->look.lines.front(), b.ExecFile == kExitCommand ? "Выход" : CaptionFromFileName(b.ExecFile));
    EXPECT_EQ(recipe->look.padding, 8);  // the dialog's own look
    ++withRecipe;
  }
  EXPECT_EQ(withRecipe, 3);  // the forest, the sea and the way out
}

TEST_F(RecipeCommandTest, RemakingRewritesBothPicturesInPlaceAsOneUndoableStep) {
  const int slot = MakeTextButton("Озеро", kLake);
  const std::string active = form->buttonTable[slot].ActivePicture;
  const std::string inactive = form->buttonTable[slot].InactivePicture;
  EXPECT_EQ(active, std::string(kButtons) + "Озеро.png");
  const std::string oldActive = files.ReadAll(active), oldInactive = files.ReadAll(inactive);
  // The history already holds the making of the button, so later counts are compared with this
  // start.
  const std::size_t steps = form->design().History().Size();
  // "Озеро": 5 characters of 8 pixels and 10 pixels of padding on each side.
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Width(), 60);

  onText = [](TTextButtonForm& d) {
    // The dialog opens on the recipe and on what the button opens.
    EXPECT_EQ(d.ledLine1.Text(), "Озеро");
    EXPECT_EQ(d.ledLine2.Text(), "");
    EXPECT_EQ(d.cbOpens.Text(), kLake);
    EXPECT_EQ(d.ledPadding.Text(), "10");
    d.ledLine1.UserChangeText("Озеро 2026", {});
    d.ledPadding.UserChangeText("4", {});
    d.cbActiveFill.UserSelect(ButtonColorIndex("Красный"));
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  EXPECT_TRUE(PickRecipeItem(slot));
  const TImg& b = form->buttonTable[slot];
  // The same files, drawn again: 10 characters and 4 pixels of padding.
  EXPECT_EQ(b.ActivePicture, active);
  EXPECT_EQ(b.InactivePicture, inactive);
  EXPECT_EQ(b.ActiveImage->Width(), 88);
  // One line of 10 pixels and 4 of padding above and below; the width is 10 * 8 + 2 * 4 = 88.
  EXPECT_EQ(b.ActiveImage->Height(), 18);
  EXPECT_EQ(b.ActiveImage->Picture()->At(1, 9), 0xFFC81E1Eu);  // the red fill, left of the ink
  // The picture on the form and the one in the file must be the same; PNG loses nothing, so the
  // pixels can be compared exactly.
  EXPECT_EQ(Decoded(active).pixels, b.ActiveImage->Picture()->pixels);
  EXPECT_EQ(Decoded(inactive).pixels, b.InactiveImage->Picture()->pixels);
  // The inactive fill was not touched in the dialog and keeps its colour 10, 30, 90, written here
  // as 0A1E5A behind a full alpha.
  EXPECT_EQ(Decoded(inactive).At(1, 9), 0xFF0A1E5Au);
  EXPECT_EQ(RecipeOfFile(files, active)->look.lines, std::vector<std::string>{"Озеро 2026"});
  EXPECT_EQ(form->buttonCommands().SlotRecipe(slot)->look.padding, 4);
  // No new file, and one step.
  EXPECT_EQ(form->bank().Count(), 6);
  EXPECT_EQ(form->design().History().Size(), steps + 1);
  EXPECT_EQ(StepTitle(form->design().History().NextUndo()), "надпись и вид кнопки");
  EXPECT_TRUE(form->Modified);

  form->edit_undoClick(*form);
  // Undo has to put back the files' old bytes, not just the pictures on the form, or the next
  // opening of the project would show the new caption.
  EXPECT_EQ(files.ReadAll(active), oldActive);
  EXPECT_EQ(files.ReadAll(inactive), oldInactive);
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Width(), 60);
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Picture()->pixels, Decoded(active).pixels);
  EXPECT_EQ(form->buttonCommands().SlotRecipe(slot)->look.lines, std::vector<std::string>{"Озеро"});
  form->edit_redoClick(*form);
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Width(), 88);
  EXPECT_EQ(form->buttonCommands().SlotRecipe(slot)->look.lines, std::vector<std::string>{"Озеро 2026"});

  // Cancel changes nothing.
  const std::string now = files.ReadAll(active);
  // A cancelled dialog must neither write the files nor add a step; the count stays at the one
  // from the remake, which redo brought back.
  onText = [](TTextButtonForm&) { return ui::mrCancel; };
  PickRecipeItem(slot);
  EXPECT_EQ(files.ReadAll(active), now);
  EXPECT_EQ(form->design().History().Size(), steps + 1);
}

TEST_F(RecipeCommandTest, PicturesAnotherButtonUsesAreLeftAndNewOnesWritten) {
  const int slot = MakeTextButton("Лес", kForest);
  const TImg& first = form->buttonTable[slot];
  // Copies, not references: the slot's paths change when it is remade, and the old ones are needed
  // for comparison.
  const std::string active = first.ActivePicture, inactive = first.InactivePicture;
  const std::string bytes = files.ReadAll(active);
  // A second button on the same two files. Writing over them would change this button too, so the
  // remake has to choose new names.
  const int other = form->AddButton(200, 0, active, inactive, kSea, false, "");
  ASSERT_GE(other, 0);
  onText = Retype("Тайга");
  EXPECT_TRUE(PickRecipeItem(slot));
  EXPECT_EQ(form->buttonTable[slot].ActivePicture, std::string(kButtons) + "Тайга.png");
  EXPECT_EQ(form->buttonTable[slot].InactivePicture, std::string(kButtons) + "Тайга (неактивная).png");
  EXPECT_EQ(form->buttonCommands().SlotRecipe(slot)->look.lines, std::vector<std::string>{"Тайга"});
  // The other button and its files are as they were.
  EXPECT_EQ(files.ReadAll(active), bytes);
  EXPECT_EQ(form->buttonTable[other].ActivePicture, active);
  EXPECT_EQ(form->buttonCommands().SlotRecipe(other)->look.lines, std::vector<std::string>{"Лес"});
  // New files have to enter the bank, unlike a remake in place, which leaves it alone.
  const std::vector<std::string> bank = form->bank().Paths();
  EXPECT_NE(std::find(bank.begin(), bank.end(), std::string(kButtons) + "Тайга.png"), bank.end());
  form->edit_undoClick(*form);
  EXPECT_EQ(form->buttonTable[slot].ActivePicture, active);
  // "Лес" has 3 letters of 8 pixels, and 10 pixels of padding on both sides make 44.
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Width(), 8 * 3 + 20);
}

TEST_F(RecipeCommandTest, ButtonsWithoutARecipeHaveTheItemDisabled) {
  // Pictures the user brought.
  const int plain = form->AddButton(0, 0, kPicture, kPicture, kLake, false, "");
  // The disabled item is clicked all the same, so this handler turns an opened dialog into a
  // failure.
  onText = [](TTextButtonForm&) {
    ADD_FAILURE() << "the dialog opened";
    return ui::mrCancel;
  };
  EXPECT_FALSE(PickRecipeItem(plain));
  // Two made buttons' pictures put together: two recipes, none to follow.
  onText = nullptr;
  const int a = MakeTextButton("Лес", kForest);
  const int b = MakeTextButton("Море", kSea);
  // Each of the two files has a recipe, but one says "Лес" and the other "Море", so neither
  // describes the whole button.
  const int mixed = form->AddButton(0, 100, form->buttonTable[a].ActivePicture,
                                    form->buttonTable[b].InactivePicture, kLake, false, "");
  onText = [](TTextButtonForm&) {
    ADD_FAILURE() << "the dialog opened";
    return ui::mrCancel;
  };
  EXPECT_FALSE(PickRecipeItem(mixed));
  // The properties dialog's button follows the same rule.
  onButton = [](TButtonForm& d) {
    d.FormShow(d);
    EXPECT_FALSE(d.bRecipe.Enabled());
    return ui::mrCancel;
  };
  for (int slot : {plain, mixed}) {
    // The handler is called directly, without a popup that would choose the button, so the slot is
    // set by hand.
    form->PopupSlot = slot;
    form->pmImg_PropertiesClick(*form);
  }
}

TEST_F(RecipeCommandTest, ThePropertiesDialogRemakesOnOkOnly) {
  const int slot = MakeTextButton("Море", kSea);
  const std::string active = form->buttonTable[slot].ActivePicture;
  const std::string before = files.ReadAll(active);
  const std::size_t steps = form->design().History().Size();
  onText = [](TTextButtonForm& d) {
    // This handler runs twice. On the second run the caption must be "Море" again, which shows
    // that the cancelled first run left nothing behind.
    EXPECT_EQ(d.ledLine1.Text(), "Море");
    d.ledLine1.UserChangeText("Океан", {});
    // What it opens goes back to the properties dialog.
    d.cbOpens.UserSelect(d.cbOpens.IndexOf(kLake));
    d.bOkClick(d.bOk);
    return d.ModalResult();
  };
  // Captured by reference, so the same handler cancels the first time and accepts the second.
  bool ok = false;
  onButton = [&ok](TButtonForm& d) {
    d.FormShow(d);
    EXPECT_TRUE(d.bRecipe.Enabled());
    d.bRecipe.Click();
    // The previews show the new pictures; nothing is written yet.
    EXPECT_EQ(d.iBActive.Picture()->width, 8 * 5 + 20);
    EXPECT_EQ(d.cbFunc.ItemIndex(), kFuncRunFile);
    EXPECT_EQ(d.cbExec.Text(), kLake);
    return ok ? ui::mrOk : ui::mrCancel;
  };
  form->PopupSlot = slot;
  form->pmImg_PropertiesClick(*form);
  EXPECT_EQ(files.ReadAll(active), before);
  EXPECT_EQ(form->design().History().Size(), steps);

  ok = true;
  form->pmImg_PropertiesClick(*form);
  // The file keeps its name from the first caption although the button now says "Океан": the
  // remake goes by the file in use, not by the new text.
  EXPECT_EQ(form->buttonTable[slot].ActivePicture, active);
  EXPECT_EQ(form->buttonTable[slot].ExecFile, kLake);
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Width(), 60);
  EXPECT_EQ(form->buttonCommands().SlotRecipe(slot)->look.lines, std::vector<std::string>{"Океан"});
  // The new pictures and the new film make one step, so a single undo takes back both.
  EXPECT_EQ(form->design().History().Size(), steps + 1);
  form->edit_undoClick(*form);
  EXPECT_EQ(files.ReadAll(active), before);
  EXPECT_EQ(form->buttonTable[slot].ExecFile, kSea);
  EXPECT_EQ(form->buttonTable[slot].ActiveImage->Width(), 8 * 4 + 20);
}

TEST_F(RecipeCommandTest, ACaptionTypedStaysWhenAFileIsChosenADerivedOneFollows) {
  struct Case {
    const char* what;
    std::function<void(TTextButtonForm&)> before;  // after Prepare
    const char* pick;
    const char* line1;
  };
  // A caption follows the chosen file while it is the one derived from the file before, or empty.
  // Typed text in either line stops that: with "часть 2" in the second line the first stays
  // "Озеро". The way out gives no file name, so choosing it leaves the caption alone.
  const Case cases[] = {
      {"derived from the first film", [](TTextButtonForm&) {}, kForest, "Лес"},
      {"typed", [](TTextButtonForm& d) { d.ledLine1.UserChangeText("Наше лето", {}); }, kForest, "Наше лето"},
      {"typed, then a second pick", [](TTextButtonForm& d) {
         d.ledLine1.UserChangeText("Наше лето", {});
         d.cbOpens.UserSelect(d.cbOpens.IndexOf(kSea));
       }, kForest, "Наше лето"},
      {"derived twice", [](TTextButtonForm& d) { d.cbOpens.UserSelect(d.cbOpens.IndexOf(kSea)); }, kForest, "Лес"},
      {"emptied", [](TTextButtonForm& d) { d.ledLine1.UserChangeText("", {}); }, kForest, "Лес"},
      {"a second line typed", [](TTextButtonForm& d) { d.ledLine2.UserChangeText("часть 2", {}); }, kForest,
       "Озеро"},
      {"the way out chosen", [](TTextButtonForm&) {}, "Выход из автозапуска", "Озеро"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same dialog serves all the cases, so Prepare must also clear what the case before had
    // typed. It starts on the bank's first film, hence "Озеро".
    textForm.Prepare({form->bank().Paths(), {}, nullptr, kButtons});
    ASSERT_EQ(textForm.ledLine1.Text(), "Озеро");
    c.before(textForm);
    textForm.cbOpens.UserSelect(textForm.cbOpens.IndexOf(c.pick));
    EXPECT_EQ(textForm.ledLine1.Text(), c.line1);
  }
  // Opened on a recipe: its caption is typed unless it is the file's own.
  ButtonRecipe recipe{RecipeKind::Text, ReadTextButtonInput({"Наш лес", "", "Arial", "16", true, {}, {}, "10", "10"})};
  // "Наш лес" is not the name derived from the forest film, so it counts as typed and stays.
  textForm.PrepareRecipe({form->bank().Paths(), {}, nullptr, kButtons}, recipe, kForest);
  textForm.cbOpens.UserSelect(textForm.cbOpens.IndexOf(kSea));
  EXPECT_EQ(textForm.ledLine1.Text(), "Наш лес");
  recipe.look.lines = {"Лес"};
  // Prepared again, because whether the caption counts as typed is settled on opening. "Лес" is
  // the film's own name, so the caption now follows to "Море".
  textForm.PrepareRecipe({form->bank().Paths(), {}, nullptr, kButtons}, recipe, kForest);
  textForm.cbOpens.UserSelect(textForm.cbOpens.IndexOf(kSea));
  EXPECT_EQ(textForm.ledLine1.Text(), "Море");
}

}  // namespace
}  // namespace orvella::editor

// The button properties dialog headless: filling its boxes from the bank,
// OK and the hints at each opening, the function box, the user's picks,
// choosing the two pictures through the chooser, Enter and Esc, and the
// download pages.

#include "editor/dialogs/button_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/about_box.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "editor_windows.h"
#include "test_pictures.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

using fixture::kA;
using fixture::kB;
using fixture::kBroken;
using fixture::kStillOpen;
using fixture::Paths;

// The positions count, because tests pick entries by index: kB is entry 1 of the file box, and
// setup.exe, last in the bank, is entry 0 of the program box. Tests with a table build a new
// Windows for each case, so no box, picture or recorded message carries over.
struct Windows : fixture::EditorWindows {
  Windows() { bank = {kA, kB, kBroken, "C:\\setup.exe"}; }
};

// The file box takes the bank as it is, and the program box takes the entries that end in ".exe"
// in any case. The near misses show that the ending alone decides: a folder called run.exe or the
// ending ".exee" does not count.
TEST(ButtonDialog, FillBoxesTakesEveryEntryAndTheProgramsApart) {
  struct Case {
    const char* name;
    Paths bank;
    Paths files;
    Paths programs;
  } cases[] = {
      {"empty bank", {}, {}, {}},
      {"programs in any case, in bank order",
       {"C:\\b.EXE", "C:\\a.txt", "C:\\c.exe", "C:\\d.Exe"},
       {"C:\\b.EXE", "C:\\a.txt", "C:\\c.exe", "C:\\d.Exe"},
       {"C:\\b.EXE", "C:\\c.exe", "C:\\d.Exe"}},
      {"near misses are no programs",
       {"C:\\setup.exe.txt", "C:\\a.ex", "C:\\run.exe\\readme", "C:\\exe", "C:\\a.exee"},
       {"C:\\setup.exe.txt", "C:\\a.ex", "C:\\run.exe\\readme", "C:\\exe", "C:\\a.exee"},
       {}},
  };
  for (const Case& c : cases) {
    Windows w;
    // What the last use left behind goes.
    w.buttonForm.cbExec.SetItems({"C:\\old.avi"});
    // A selection is made on purpose, so that the -1 expected below shows that filling the box
    // also drops the selection.
    w.buttonForm.cbExec.SetItemIndex(0);
    w.buttonForm.cbExecWithFile.SetItems({"C:\\old.exe"});
    w.buttonForm.cbExecWithFile.SetItemIndex(0);
    w.buttonForm.FillBoxes(c.bank);
    EXPECT_EQ(w.buttonForm.cbExec.Items(), c.files) << c.name;
    EXPECT_EQ(w.buttonForm.cbExecWithFile.Items(), c.programs) << c.name;
    EXPECT_EQ(w.buttonForm.cbExec.ItemIndex(), -1) << c.name;
    EXPECT_EQ(w.buttonForm.cbExecWithFile.ItemIndex(), -1) << c.name;
  }
}

// Each list is measured over its own entries and gets 25 on top. In the first case the film name
// sets the width of the file list, while the program list follows "C:\bb.exe", the longer of the
// two programs.
TEST(ButtonDialog, DropDownListsAreAsWideAsTheirWidestEntryAndMore) {
  const ui::Font font{};
  struct Case {
    const char* name;
    Paths bank;
    int fileWidth;
    int programWidth;
  } cases[] = {
      {"widest file is no program", {"C:\\a.exe", "C:\\a long film name.avi", "C:\\bb.exe"},
       ui::EstimatedTextWidth("C:\\a long film name.avi", font) + 25, ui::EstimatedTextWidth("C:\\bb.exe", font) + 25},
      {"widest first", {"C:\\longest.exe", "C:\\s.exe"}, ui::EstimatedTextWidth("C:\\longest.exe", font) + 25,
       ui::EstimatedTextWidth("C:\\longest.exe", font) + 25},
      // The widest of an earlier fill is forgotten.
      {"no programs", {"C:\\a.txt"}, ui::EstimatedTextWidth("C:\\a.txt", font) + 25, 25},
  };
  for (const Case& c : cases) {
    Windows w;
    // A first fill with a longer name than any in the cases: a maximum kept from one fill to the
    // next would make the widths below too large.
    w.buttonForm.FillBoxes({"C:\\a very very very very long name from before.exe"});
    w.buttonForm.FillBoxes(c.bank);
    // The expected values come from the same estimate the dialog uses, so the test pins the choice
    // of the entry and the added 25, not the measure of a font.
    EXPECT_EQ(w.buttonForm.cbExec.DropDownWidth(), c.fileWidth) << c.name;
    EXPECT_EQ(w.buttonForm.cbExecWithFile.DropDownWidth(), c.programWidth) << c.name;
  }
}

TEST(ButtonDialog, EstimatedTextWidthGrowsWithTheTextAndTheBoldFace) {
  const ui::Font plain{};
  const ui::Font bold{.bold = true};
  // Zero for an empty text is what leaves a list without entries at exactly 25 in the test above.
  EXPECT_EQ(ui::EstimatedTextWidth("", plain), 0);
  EXPECT_LT(ui::EstimatedTextWidth("abc", plain), ui::EstimatedTextWidth("abcd", plain));
  EXPECT_LT(ui::EstimatedTextWidth("abc", plain), ui::EstimatedTextWidth("abc", bold));
}

// OK needs both pictures. A hint is replaced only when its picture has a path; for an empty path
// the earlier hint stays, which is why the cases expect "old active" or "old inactive".
TEST(ButtonDialog, EveryOpeningSetsOkAndTheHints) {
  struct Case {
    const char* name;
    const char* active;
    const char* inactive;
    bool ok;
    const char* activeHint;
    const char* inactiveHint;
  } cases[] = {
      {"both chosen", kA, kB, true, kA, kB},
      {"new button", "", "", false, "old active", "old inactive"},
      {"only the active", kA, "", false, kA, "old inactive"},
      {"only the inactive", "", kB, false, "old active", kB},
  };
  for (const Case& c : cases) {
    Windows w;
    // A first use that leaves OK in the other state.
    w.buttonForm.FActivePicture = c.ok ? "" : kA;
    w.buttonForm.FInactivePicture = c.ok ? "" : kB;
    w.buttonForm.ShowModal();
    // Confirms the opposite starting state. Without it the check of the second opening could pass
    // on a value that was never touched.
    ASSERT_EQ(w.buttonForm.bOk.Enabled(), !c.ok) << c.name;
    // The second use: opening decides again.
    w.buttonForm.FActivePicture = c.active;
    w.buttonForm.FInactivePicture = c.inactive;
    w.buttonForm.iBActive.SetHint("old active");
    w.buttonForm.iBInactive.SetHint("old inactive");
    // Starts with the wrong value, so the test fails if the callback below does not run.
    bool ok = !c.ok;
    w.onButtonForm = [&] {
      // Read while the dialog is open, because the state the user meets at opening is the one that
      // counts.
      ok = w.buttonForm.bOk.Enabled();
      return ui::mrCancel;
    };
    w.buttonForm.ShowModal();
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(w.buttonForm.iBActive.Hint(), c.activeHint) << c.name;
    EXPECT_EQ(w.buttonForm.iBInactive.Hint(), c.inactiveHint) << c.name;
  }
}

TEST(ButtonDialog, FunctionBoxShowsOrHidesTheFileControlsOnly) {
  Windows w;
  TButtonForm& f = w.buttonForm;
  f.FillBoxes(w.bank);
  // Returns the four visibility flags together, so comparing with all or none also fails when a
  // single control is out of step.
  auto shown = [&] {
    return std::vector<bool>{f.lExecFile.Visible(), f.cbExec.Visible(), f.cbExecWith.Visible(),
                             f.cbExecWithFile.Visible()};
  };
  const std::vector<bool> all(4, true);
  const std::vector<bool> none(4, false);
  EXPECT_EQ(shown(), none);
  f.cbFunc.UserSelect(kFuncRunFile);
  EXPECT_EQ(shown(), all);
  // Entry 1 of the file box is kB, the second in the bank. The program picked below is entry 0 of
  // its own shorter list, setup.exe.
  f.cbExec.UserSelect(1);
  f.cbExecWith.UserSetChecked(true);
  f.cbExecWithFile.UserSelect(0);
  // Hiding the controls must not clear them, so that a user who returns to the run function finds
  // the earlier picks again.
  f.cbFunc.UserSelect(kFuncExit);
  EXPECT_EQ(shown(), none);
  // Nothing else moves: the picks stay, selected and remembered.
  EXPECT_EQ(f.cbExec.Text(), kB);
  EXPECT_EQ(f.FExecFile, kB);
  EXPECT_TRUE(f.cbExecWith.Checked());
  EXPECT_EQ(f.cbExecWithFile.Text(), "C:\\setup.exe");
  EXPECT_EQ(f.FExecWithFile, "C:\\setup.exe");
  EXPECT_EQ(f.cbFunc.ItemIndex(), kFuncExit);
  // The add command applies the step itself after setting the box.
  f.cbFunc.SetItemIndex(kFuncRunFile);
  // The step reads the function from the box, so the index has to be set before this call.
  f.cbFuncChange(f.cbFunc);
  EXPECT_EQ(shown(), all);
}

TEST(ButtonDialog, OnlyTheUsersPickIsRemembered) {
  struct Case {
    const char* name;
    // A function that returns the box and a pointer to the matching field, so the same steps run
    // for both pairs.
    ui::ComboBox& (*box)(TButtonForm&);
    std::string TButtonForm::*field;
  } cases[] = {
      {"file", [](TButtonForm& f) -> ui::ComboBox& { return f.cbExec; }, &TButtonForm::FExecFile},
      {"program", [](TButtonForm& f) -> ui::ComboBox& { return f.cbExecWithFile; }, &TButtonForm::FExecWithFile},
  };
  for (const Case& c : cases) {
    Windows w;
    TButtonForm& f = w.buttonForm;
    f.FillBoxes({"C:\\one.exe", "C:\\two.exe"});
    f.*c.field = "preset";
    // A selection made by code does not run the change handler, so the remembered path keeps its
    // "preset" value while the box already shows another entry.
    c.box(f).SetItemIndex(1);
    EXPECT_EQ(f.*c.field, "preset") << c.name;
    // Entry 1 is already selected by the line above, so the user first goes to entry 0 and then
    // back. Both picks are real changes.
    c.box(f).UserSelect(0);
    EXPECT_EQ(f.*c.field, "C:\\one.exe") << c.name;
    c.box(f).UserSelect(1);
    EXPECT_EQ(f.*c.field, "C:\\two.exe") << c.name;
  }
}

TEST(ButtonDialog, ChangingAPictureThroughTheChooser) {
  enum class Chooser { Ok, Cancel };
  struct Case {
    const char* name;
    // 0 stands for the active picture and 1 for the inactive one, the same values the chooser
    // receives in FMode.
    int tag;
    const char* activeBefore;
    const char* inactiveBefore;
    Chooser answer;
    const char* pick;  // nullptr: OK on the preselection
    const char* active;
    const char* inactive;
    bool ok;
    bool error;
  } cases[] = {
      {"active of a new button", 0, "", "", Chooser::Ok, kA, kA, "", false, false},
      {"inactive completes the pair", 1, kA, "", Chooser::Ok, kB, kA, kB, true, false},
      {"active replaced", 0, kA, kB, Chooser::Ok, kB, kB, kB, true, false},
      {"OK on the preselection keeps the path", 0, kA, kB, Chooser::Ok, nullptr, kA, kB, true, false},
      {"cancel changes nothing", 1, kA, kB, Chooser::Cancel, kA, kA, kB, true, false},
      {"a picture that cannot be loaded", 0, kA, kB, Chooser::Ok, kBroken, kA, kB, true, true},
  };
  for (const Case& c : cases) {
    Windows w;
    TButtonForm& f = w.buttonForm;
    f.FActivePicture = c.activeBefore;
    f.FInactivePicture = c.inactiveBefore;
    // Puts the previews and hints in the state that matches the two paths. An empty path is
    // skipped, so a new button starts without a preview.
    for (auto [path, image] : {std::pair{c.activeBefore, &f.iBActive}, std::pair{c.inactiveBefore, &f.iBInactive}}) {
      if (*path) {
        image->LoadFromFile(w.files, path);
        image->SetHint(path);
      }
    }
    // The pointers are kept, not only the paths, so the checks at the end can tell an untouched
    // preview from one that was loaded again.
    const ui::PicturePtr activeShown = f.iBActive.Picture();
    const ui::PicturePtr inactiveShown = f.iBInactive.Picture();
    // Shown beforehand, and the mode below is set to the opposite of the tag, so that the checks
    // inside the callback prove that the dialog sets both at each opening.
    w.chooser.bWWW_Films.SetVisible(true);
    w.chooser.FMode = 1 - c.tag;
    w.onChooser = [&] {
      EXPECT_EQ(w.chooser.FMode, c.tag) << c.name;
      EXPECT_FALSE(w.chooser.bWWW_Films.Visible()) << c.name;
      // Without a pick the callback simply answers OK, which tests the entry the dialog had
      // selected before showing the chooser.
      if (c.pick) w.chooser.lbPics.UserSelect(w.chooser.lbPics.IndexOf(c.pick));
      return c.answer == Chooser::Ok ? ui::mrOk : ui::mrCancel;
    };
    (c.tag == 0 ? f.bBActiveChg : f.bBInactiveChg).Click();
    EXPECT_EQ(w.chooserShown, 1) << c.name;
    // A new path is taken over only with a picture that loads. In the last case kBroken is picked,
    // yet the path, the hint and OK remain as they were with kA.
    EXPECT_EQ(f.FActivePicture, c.active) << c.name;
    EXPECT_EQ(f.FInactivePicture, c.inactive) << c.name;
    EXPECT_EQ(f.iBActive.Hint(), c.active) << c.name;
    EXPECT_EQ(f.iBInactive.Hint(), c.inactive) << c.name;
    EXPECT_EQ(f.bOk.Enabled(), c.ok) << c.name;
    // A broken picture fails twice: in the chooser's preview, then in the
    // dialog's.
    EXPECT_EQ(w.dialogs.messages.size(), c.error ? 2u : 0u) << c.name;
    // The preview that changed shows the new picture; the other one is as it was.
    const bool changed = c.answer == Chooser::Ok && !c.error && c.pick;
    ui::Image& target = c.tag == 0 ? f.iBActive : f.iBInactive;
    const ui::PicturePtr& before = c.tag == 0 ? activeShown : inactiveShown;
    if (changed) {
      ASSERT_TRUE(target.Picture()) << c.name;
      // The two pictures differ in width, 40 for kA and 20 for kB, so the width tells which one
      // the preview shows.
      EXPECT_EQ(target.Picture()->width, std::string(c.pick) == kA ? 40 : 20) << c.name;
    } else if (c.pick || c.answer == Chooser::Cancel) {
      // OK on the preselection enters neither branch: the path is the same, but whether the
      // picture was loaded again is left open.
      EXPECT_EQ(target.Picture(), before) << c.name;
    }
    EXPECT_EQ((c.tag == 0 ? f.iBInactive : f.iBActive).Picture(), c.tag == 0 ? inactiveShown : activeShown)
        << c.name;
  }
}

// An empty bank and a bank without pictures get different messages, and in both cases the chooser
// is not shown. A .gif does not count as a picture here.
TEST(ButtonDialog, NoPicturesInTheBankLeavesTheDialogAsItWas) {
  struct Case {
    const char* name;
    Paths bank;
    const char* message;
  } cases[] = {
      {"empty bank", {}, "В банке файлов нет ни одного файла!"},
      {"no pictures", {"C:\\clip.gif", "C:\\setup.exe"}, "В банке файлов нет ни одной картинки!"},
  };
  for (const Case& c : cases) {
    Windows w;
    w.bank = c.bank;
    w.buttonForm.FActivePicture = kA;
    w.buttonForm.FInactivePicture = "";
    // Enabled although the inactive picture is missing, a state that does not fit the paths. The
    // click has to correct it even though no picture can be chosen.
    w.buttonForm.bOk.SetEnabled(true);
    w.buttonForm.bBInactiveChg.Click();
    EXPECT_EQ(w.chooserShown, 0) << c.name;
    ASSERT_EQ(w.dialogs.messages.size(), 1u) << c.name;
    EXPECT_EQ(w.dialogs.messages[0].text, c.message) << c.name;
    EXPECT_EQ(w.buttonForm.FActivePicture, kA) << c.name;
    EXPECT_EQ(w.buttonForm.FInactivePicture, "") << c.name;
    // OK follows the pictures even when no chooser opened.
    EXPECT_FALSE(w.buttonForm.bOk.Enabled()) << c.name;
  }
}

TEST(ButtonDialog, EnterAndEscActOnlyWhereTheKeyHandlerIs) {
  enum class Focus { Left, Top, Ok, Nothing, FunctionBox, ChangeButton };
  struct Case {
    const char* name;
    Focus focus;
    char key;
    bool picturesChosen;
    // The callback always returns kStillOpen, so that value means the key did not close the
    // dialog. mrOk or mrCancel can only come from the key itself.
    int result;
    bool chooserOpens;
  } cases[] = {
      {"Enter in X", Focus::Left, ui::kEnterChar, true, ui::mrOk, false},
      {"Enter in Y", Focus::Top, ui::kEnterChar, true, ui::mrOk, false},
      {"Enter on OK", Focus::Ok, ui::kEnterChar, true, ui::mrOk, false},
      {"Enter with nothing focused", Focus::Nothing, ui::kEnterChar, true, ui::mrOk, false},
      {"Enter in X while OK is disabled", Focus::Left, ui::kEnterChar, false, kStillOpen, false},
      {"Enter in the window while OK is disabled", Focus::Nothing, ui::kEnterChar, false, kStillOpen, false},
      {"Esc in X", Focus::Left, ui::kEscapeChar, true, ui::mrCancel, false},
      {"Esc in Y while OK is disabled", Focus::Top, ui::kEscapeChar, false, ui::mrCancel, false},
      {"Esc with nothing focused", Focus::Nothing, ui::kEscapeChar, false, ui::mrCancel, false},
      {"Esc on OK", Focus::Ok, ui::kEscapeChar, true, ui::mrCancel, false},
      // No default or cancel button: elsewhere the keys do nothing...
      {"Enter in the function box", Focus::FunctionBox, ui::kEnterChar, true, kStillOpen, false},
      {"Esc in the function box", Focus::FunctionBox, ui::kEscapeChar, true, kStillOpen, false},
      // ...but a focused button takes Enter as a press.
      {"Enter on a change button", Focus::ChangeButton, ui::kEnterChar, true, kStillOpen, true},
  };
  for (const Case& c : cases) {
    Windows w;
    TButtonForm& f = w.buttonForm;
    f.FActivePicture = c.picturesChosen ? kA : "";
    f.FInactivePicture = c.picturesChosen ? kB : "";
    w.onButtonForm = [&] {
      // The focus is set inside the callback, once the dialog is open. For Nothing it stays where
      // the opening left it.
      switch (c.focus) {
        case Focus::Left: f.ledLeft.SetFocus(); break;
        case Focus::Top: f.ledTop.SetFocus(); break;
        case Focus::Ok: f.bOk.SetFocus(); break;
        case Focus::Nothing: break;
        case Focus::FunctionBox: f.cbFunc.SetFocus(); break;
        case Focus::ChangeButton: f.bBActiveChg.SetFocus(); break;
      }
      // The key goes to the dialog and from there to whatever has the focus, which is why the same
      // Enter gives mrOk in X but has no effect in the function box.
      f.DialogKey(c.key);
      return kStillOpen;
    };
    EXPECT_EQ(f.ShowModal(), c.result) << c.name;
    EXPECT_EQ(w.chooserShown, c.chooserOpens ? 1 : 0) << c.name;
  }
}

TEST(ButtonDialog, OtherCharactersPassTheKeyHandler) {
  Windows w;
  TButtonForm& f = w.buttonForm;
  f.FActivePicture = kA;
  f.FInactivePicture = kB;
  // The character that comes out of the handler; 0 means it was used up. Both pictures are set
  // above, so Enter meets an enabled OK.
  struct Case {
    char key;
    char passed;
  } cases[] = {{'a', 'a'}, {'7', '7'}, {'-', '-'}, {'\xDF', '\xDF'}, {ui::kEnterChar, 0}, {ui::kEscapeChar, 0}};
  for (const Case& c : cases) {
    // The casts give the braced list one element type; the controls have different classes and the
    // compiler could not deduce a common one.
    for (ui::Control* target : {static_cast<ui::Control*>(&f.ledLeft), static_cast<ui::Control*>(&f.ledTop),
                                static_cast<ui::Control*>(&f.bOk), static_cast<ui::Control*>(&f)}) {
      EXPECT_EQ(target->KeyPress(c.key), c.passed) << target->Name() << ", " << int(c.key);
    }
  }
}

// The dialog does not check the position text on OK: "abc" closes it with mrOk and stays in the
// box.
TEST(ButtonDialog, LettersInXStillCloseWithOk) {
  Windows w;
  TButtonForm& f = w.buttonForm;
  f.FActivePicture = kA;
  f.FInactivePicture = kB;
  w.onButtonForm = [&] {
    f.ledLeft.UserChangeText("abc");
    f.bOk.Click();
    return kStillOpen;
  };
  EXPECT_EQ(f.ShowModal(), ui::mrOk);
  EXPECT_EQ(f.ledLeft.Text(), "abc");
}

TEST(ButtonDialog, WebButtonsOpenThePageTheirTagNames) {
  struct Case {
    int tag;
    const char* code;
  } cases[] = {{0, "btn"}, {1, "btf"}, {2, "bgs"}, {3, ""}, {-1, ""}};
  // Tags 0 to 2 have a code each. Values on either side of that range, 3 and -1, still open the
  // page, with an empty code at the end.
  for (const Case& c : cases) {
    Windows w;
    // A plain control with a tag is enough, because the handler takes nothing else from its
    // sender.
    ui::Control sender("sender");
    sender.SetTag(c.tag);
    w.buttonForm.bWWW_ButtonsClick(sender);
    ASSERT_EQ(w.shell.opens.size(), 1u) << c.tag;
    EXPECT_EQ(w.shell.opens[0].file, ProductSite() + "/soft/?id=007&ids=" + c.code) << c.tag;
    EXPECT_EQ(w.shell.opens[0].verb, "Open") << c.tag;
    EXPECT_EQ(w.shell.opens[0].parameters, "") << c.tag;
    EXPECT_EQ(w.shell.opens[0].folder, "") << c.tag;
  }
}

TEST(ButtonDialog, WebButtonsLeaveTheDialogOpenAndUnchanged) {
  Windows w;
  TButtonForm& f = w.buttonForm;
  f.FillBoxes(w.bank);
  // Set before the dialog opens and compared after it closes, so neither the opening nor the two
  // web buttons may reset the boxes.
  f.cbExec.SetItemIndex(2);
  f.ledLeft.SetText("12");
  w.onButtonForm = [&] {
    f.bWWW_Buttons.Click();
    f.bWWW_Films.Click();
    return kStillOpen;
  };
  // The value is the callback's own, so neither of the two clicks ended the dialog.
  EXPECT_EQ(f.ShowModal(), kStillOpen);
  ASSERT_EQ(w.shell.opens.size(), 2u);
  EXPECT_EQ(w.shell.opens[0].file, ProductSite() + "/soft/?id=007&ids=btn");
  EXPECT_EQ(w.shell.opens[1].file, ProductSite() + "/soft/?id=007&ids=btf");
  EXPECT_EQ(f.cbExec.ItemIndex(), 2);
  EXPECT_EQ(f.ledLeft.Text(), "12");
}

TEST(ButtonDialog, StateCarriesOverBetweenUses) {
  Windows w;
  TButtonForm& f = w.buttonForm;
  f.FillBoxes(w.bank);
  f.cbFunc.UserSelect(kFuncRunFile);
  f.cbExecWith.UserSetChecked(true);
  // Choosing the inactive picture leaves the chooser serving it, also for
  // the background command later.
  w.onChooser = [&] { return ui::mrCancel; };
  // Clicked while the dialog is closed; the chooser is cancelled, but its mode has been set by
  // then and stays at 1 through the refill and both openings.
  f.bBInactiveChg.Click();
  f.ShowModal();
  // The next add command refills the boxes; the check box stays ticked.
  f.FillBoxes(w.bank);
  f.ShowModal();
  // FillBoxes resets the two lists and their selections, but not the check box beside them.
  EXPECT_TRUE(f.cbExecWith.Checked());
  EXPECT_EQ(w.chooser.FMode, 1);
}

TEST(ButtonDialog, OpensCentredOnTheMainWindowAtItsDesignedSize) {
  Windows w;
  // Left 100, top 50, width 588 and height 486: an offset from the origin and a size of its own,
  // so that centring on anything else would give other numbers.
  w.mainForm.SetBounds({100, 50, 588, 486});
  w.buttonForm.ShowModal();
  EXPECT_EQ(w.buttonForm.ClientWidth(), 496);
  // The designed 306 and rows for "Изменить надпись и вид..." and "Кадр из фильма...".
  EXPECT_EQ(w.buttonForm.ClientHeight(), 370);
  // Centring uses the outer width, borders included, and not the client width checked above. An
  // outer width of 500 would give 100 + 88 / 2 = 144.
  EXPECT_EQ(w.buttonForm.Left(), 100 + (588 - w.buttonForm.Width()) / 2);
  EXPECT_EQ(w.buttonForm.Top(), 50 + (486 - w.buttonForm.Height()) / 2);
  for (ui::BitBtn* b : {&w.buttonForm.bOk, &w.buttonForm.bCancel, &w.buttonForm.bBActiveChg,
                        &w.buttonForm.bBInactiveChg, &w.buttonForm.bWWW_Buttons, &w.buttonForm.bWWW_Films,
                        &w.buttonForm.bRecipe, &w.buttonForm.bStill}) {
    // An ASSERT, because the next line reads through the glyph pointer; the name in the message
    // tells which of the eight buttons lacks its picture.
    ASSERT_TRUE(b->Glyph()) << b->Name();
    EXPECT_EQ(b->Glyph()->width, 16) << b->Name();
  }
}

}  // namespace
}  // namespace orvella::editor

// The picture chooser headless: which bank entries it lists and its
// messages, the preselection by mode when it opens, picking (and a picture
// that cannot be loaded), and the backgrounds' web page.

#include "editor/dialogs/picture_chooser.h"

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

using fixture::EditorWindows;
using fixture::kStillOpen;
using fixture::Paths;
using Windows = EditorWindows;

// Runs the picture chooser with recorded messages, shell calls and files held in memory, so that
// nothing appears on a screen. Each test makes its own Windows, fills the list by InitPics, and
// then opens the chooser or selects in its list as a user would. While the chooser is open the
// onChooser function plays the user and returns the modal result. What the chooser did is read
// from its list, its preview, its OK button, FSelectedFile and the recorded messages.
TEST(PictureChooser, InitPicsListsTheBanksPicturesSorted) {
  // An empty bank and a bank without pictures have different messages. The ending counts in any
  // letter case, but it has to be the whole end of the path: "a.jpg.txt", a folder called
  // "pics.jpg", a name "jpg" without a dot and a trailing space are all left out. Sorting ignores
  // case as well, so "a.jpeg" comes before "B.bmp".
  struct Case {
    const char* name;
    Paths bank;
    bool result;
    Paths listed;
    const char* message;  // nullptr: none
  } cases[] = {
      {"empty bank", {}, false, {}, "В банке файлов нет ни одного файла!"},
      {"only a gif", {"C:\\clip.gif"}, false, {}, "В банке файлов нет ни одной картинки!"},
      {"extension in mixed case", {"C:\\photo.Jpeg", "C:\\clip.gif"}, true, {"C:\\photo.Jpeg"}, nullptr},
      {"all four kinds, sorted without regard to case",
       {"C:\\d.PNG", "C:\\B.bmp", "C:\\c.jpg", "C:\\a.jpeg", "C:\\Я.Jpg"},
       true,
       {"C:\\a.jpeg", "C:\\B.bmp", "C:\\c.jpg", "C:\\d.PNG", "C:\\Я.Jpg"},
       nullptr},
      {"near misses",
       {"C:\\a.jpe", "C:\\a.jpg.txt", "C:\\a.pngx", "C:\\jpg", "C:\\pics.jpg\\readme", "C:\\a.bmp", "C:\\a.JPG "},
       true,
       {"C:\\a.bmp"},
       nullptr},
      {"programs and films only", {"C:\\setup.exe", "C:\\film.avi"}, false, {}, "В банке файлов нет ни одной картинки!"},
  };
  for (const Case& c : cases) {
    Windows w;
    // An entry from an earlier filling, which has to go even when the new bank offers nothing and
    // the result is false.
    w.chooser.lbPics.SetItems({"C:\\old.jpg"});
    EXPECT_EQ(w.chooser.InitPics(c.bank), c.result) << c.name;
    EXPECT_EQ(w.chooser.lbPics.Items(), c.listed) << c.name;
    ASSERT_EQ(w.dialogs.messages.size(), c.message ? 1u : 0u) << c.name;
    if (c.message) {
      EXPECT_EQ(w.dialogs.messages[0].text, c.message) << c.name;
      EXPECT_EQ(w.dialogs.messages[0].title, "Orvella") << c.name;
      EXPECT_EQ(w.dialogs.messages[0].icon, platform::MessageIcon::None) << c.name;
    }
  }
}

TEST(PictureChooser, OpensCentredOnTheDesktopAtItsDesignedSize) {
  Windows w;
  w.chooser.ShowModal();
  // On a desktop of 1280 x 1024 this gives left 303 and top 327, as the halves are cut to whole
  // numbers. The client area checked below is 8 narrower and 27 lower than these bounds, the room
  // taken by the frame and the title.
  EXPECT_EQ(w.chooser.Bounds(), (ui::Rect{(1280 - 673) / 2, (1024 - 369) / 2, 673, 369}));
  EXPECT_EQ(w.chooser.ClientWidth(), 665);
  EXPECT_EQ(w.chooser.ClientHeight(), 342);
  for (ui::BitBtn* b : {&w.chooser.bOk, &w.chooser.bCancel, &w.chooser.bWWW_Films}) {
    // Stops the test before a missing glyph is dereferenced on the next line.
    ASSERT_TRUE(b->Glyph()) << b->Name();
    EXPECT_EQ(b->Glyph()->width, 16) << b->Name();
  }
}

TEST(PictureChooser, OpeningPreselectsTheButtonDialogsPictureByMode) {
  struct Case {
    const char* name;
    // Mode 0 takes the active picture of the button dialog and mode 1 the inactive one; the other
    // is filled in some cases to show that it is not used instead.
    int mode;
    const char* active;
    const char* inactive;
    int selected;  // in the list {a.bmp, b.bmp}; -1 none
    bool okEnabled;
  } cases[] = {
      {"active, same case", 0, "C:\\Pics\\a.bmp", "", 0, true},
      {"active, other case", 0, "c:\\PICS\\A.BMP", "C:\\Pics\\b.bmp", 0, true},
      {"inactive", 1, "C:\\Pics\\a.bmp", "C:\\Pics\\b.bmp", 1, true},
      {"active not chosen yet", 0, "", "C:\\Pics\\b.bmp", -1, false},
      {"inactive not chosen yet", 1, "C:\\Pics\\a.bmp", "", -1, false},
      {"picture has left the bank", 0, "C:\\Pics\\gone.bmp", "", -1, false},
  };
  for (const Case& c : cases) {
    Windows w;
    // Given in reverse, so index 0 is a.bmp only because the list is sorted.
    w.chooser.InitPics(Paths{"C:\\Pics\\b.bmp", "C:\\Pics\\a.bmp"});
    w.buttonForm.FActivePicture = c.active;
    w.buttonForm.FInactivePicture = c.inactive;
    w.chooser.FMode = c.mode;
    // What the last use left: a preview and an enabled OK.
    w.chooser.iPreview.LoadFromFile(w.files, "C:\\Pics\\a.bmp");
    w.chooser.bOk.SetEnabled(true);
    // This path is not in the list, so a selection left over from before can be told from one made
    // at this opening.
    w.chooser.FSelectedFile = "C:\\Pics\\last.bmp";
    bool ok = false;
    ui::PicturePtr preview;
    // The state is taken while the chooser is open, which is what a user would see before touching
    // the list.
    w.onChooser = [&] {
      ok = w.chooser.bOk.Enabled();
      preview = w.chooser.iPreview.Picture();
      return ui::mrCancel;
    };
    w.chooser.ShowModal();
    EXPECT_EQ(w.chooser.lbPics.ItemIndex(), c.selected) << c.name;
    EXPECT_EQ(ok, c.okEnabled) << c.name;
    if (c.selected >= 0) {
      EXPECT_EQ(w.chooser.FSelectedFile, w.chooser.lbPics.Item(c.selected)) << c.name;
      ASSERT_TRUE(preview) << c.name;
      // The two test pictures differ in width, 40 for a.bmp and 20 for b.bmp, so the width tells
      // which one was loaded.
      EXPECT_EQ(preview->width, c.selected == 0 ? 40 : 20) << c.name;
    } else {
      // With nothing to preselect the old preview is emptied and OK is off, but FSelectedFile
      // keeps its old value: callers have to go by the modal result, not by this field.
      EXPECT_EQ(preview, nullptr) << c.name;
      EXPECT_EQ(w.chooser.FSelectedFile, "C:\\Pics\\last.bmp") << c.name;
    }
    // A picture that has left the bank is passed over in silence, not reported as an error.
    EXPECT_TRUE(w.dialogs.messages.empty()) << c.name;
  }
}

TEST(PictureChooser, EveryOpeningDecidesAgain) {
  Windows w;
  w.chooser.InitPics(Paths{"C:\\Pics\\a.bmp", "C:\\Pics\\b.bmp"});
  w.buttonForm.FActivePicture = "C:\\Pics\\b.bmp";
  // Plays a user who presses OK at once if it can be pressed, so the modal result also tells
  // whether the opening enabled it.
  w.onChooser = [&] { return w.chooser.bOk.Enabled() ? ui::mrOk : ui::mrCancel; };
  // OK without touching the list hands back the preselected path.
  EXPECT_EQ(w.chooser.ShowModal(), ui::mrOk);
  EXPECT_EQ(w.chooser.FSelectedFile, "C:\\Pics\\b.bmp");
  // The next opening serves a picture not chosen yet: OK is off again, the
  // preview empty, and the last selection is still there to read.
  w.chooser.FMode = 1;
  EXPECT_EQ(w.chooser.ShowModal(), ui::mrCancel);
  EXPECT_FALSE(w.chooser.bOk.Enabled());
  EXPECT_EQ(w.chooser.iPreview.Picture(), nullptr);
  EXPECT_EQ(w.chooser.FSelectedFile, "C:\\Pics\\b.bmp");
}

TEST(PictureChooser, PickingShowsThePictureAndEnablesOk) {
  Windows w;
  w.chooser.InitPics(Paths{"C:\\Pics\\a.bmp", "C:\\Pics\\b.bmp"});
  w.onChooser = [&] {
    // No picture of the button dialog was set, so the chooser opens with nothing selected.
    EXPECT_FALSE(w.chooser.bOk.Enabled());
    w.chooser.lbPics.UserSelect(1);  // a click or an arrow key alike
    EXPECT_EQ(w.chooser.FSelectedFile, "C:\\Pics\\b.bmp");
    EXPECT_TRUE(w.chooser.bOk.Enabled());
    w.chooser.lbPics.UserSelect(0);
    EXPECT_EQ(w.chooser.FSelectedFile, "C:\\Pics\\a.bmp");
    w.chooser.bOk.Click();
    // The handler gives no result of its own; mrOk below comes from the click on bOk.
    return kStillOpen;
  };
  EXPECT_EQ(w.chooser.ShowModal(), ui::mrOk);
  ASSERT_TRUE(w.chooser.iPreview.Picture());
  EXPECT_EQ(w.chooser.iPreview.Picture()->width, 40);
  // Fitted to the frame both ways: 40 x 30 grows to the frame's width.
  ASSERT_TRUE(w.chooser.iPreview.Shown());
  EXPECT_EQ(w.chooser.iPreview.Shown()->width, 250);
}

TEST(PictureChooser, APictureThatCannotBeLoadedKeepsPreviewAndOk) {
  struct Case {
    const char* name;
    int first;  // picked before the broken one; -1: nothing
  } cases[] = {
      {"after a good pick", 0},
      {"as the first pick", -1},
  };
  for (const Case& c : cases) {
    Windows w;
    w.chooser.InitPics(Paths{"C:\\Pics\\a.bmp", "C:\\Pics\\broken.bmp", "C:\\Pics\\missing.bmp"});
    // Opened before any pick, because opening decides the preview and OK anew and would wipe out
    // what a pick had left.
    w.chooser.ShowModal();
    if (c.first >= 0) w.chooser.lbPics.UserSelect(c.first);
    const ui::PicturePtr before = w.chooser.iPreview.Picture();
    const bool okBefore = w.chooser.bOk.Enabled();
    // In the sorted list index 1 is the file that is no readable picture and index 2 the one that
    // does not exist; both have to behave alike.
    for (int broken : {1, 2}) {
      w.dialogs.messages.clear();
      w.chooser.lbPics.UserSelect(broken);
      // The selection follows the list even to a picture that fails, while the preview and OK stay
      // as they were before the pick.
      EXPECT_EQ(w.chooser.FSelectedFile, w.chooser.lbPics.Item(broken)) << c.name;
      EXPECT_EQ(w.chooser.iPreview.Picture(), before) << c.name;
      EXPECT_EQ(w.chooser.bOk.Enabled(), okBefore) << c.name;
      ASSERT_EQ(w.dialogs.messages.size(), 1u) << c.name;
      EXPECT_EQ(w.dialogs.messages[0].icon, platform::MessageIcon::Error) << c.name;
    }
  }
}

// Arrow keys across a broken picture: its message comes once, not at every
// move; a new filling of the list may say it again.
TEST(PictureChooser, ABrokenPictureIsReportedOncePerFile) {
  Windows w;
  w.chooser.InitPics(Paths{"C:\\Pics\\a.bmp", "C:\\Pics\\broken.bmp", "C:\\Pics\\missing.bmp"});
  w.chooser.ShowModal();
  // The first visit to index 1 and the first to index 2 give a message each; the later visits to
  // both are silent, which leaves two for seven moves.
  for (int index : {0, 1, 0, 1, 2, 1, 2}) w.chooser.lbPics.UserSelect(index);
  ASSERT_EQ(w.dialogs.messages.size(), 2u);
  EXPECT_NE(w.dialogs.messages[0].text.find("broken.bmp"), std::string::npos) << w.dialogs.messages[0].text;
  EXPECT_NE(w.dialogs.messages[1].text.find("missing.bmp"), std::string::npos) << w.dialogs.messages[1].text;
  EXPECT_EQ(w.chooser.FSelectedFile, "C:\\Pics\\missing.bmp");
  // Filling the list anew forgets which files were reported, so the same broken file brings a
  // third message.
  w.chooser.InitPics(Paths{"C:\\Pics\\a.bmp", "C:\\Pics\\broken.bmp"});
  w.chooser.lbPics.UserSelect(1);
  EXPECT_EQ(w.dialogs.messages.size(), 3u);
}

TEST(PictureChooser, WebButtonOpensTheBackgroundsPage) {
  Windows w;
  EXPECT_EQ(w.chooser.bWWW_Films.Tag(), 2);
  w.chooser.bWWW_Films.Click();
  ASSERT_EQ(w.shell.opens.size(), 1u);
  EXPECT_EQ(w.shell.opens[0].verb, "Open");
  // The address travels as the file to open, with no parameters or folder. Its beginning is taken
  // from ProductSite(), so the test stays true when the site changes.
  EXPECT_EQ(w.shell.opens[0].file, ProductSite() + "/soft/?id=007&ids=bgs");
  EXPECT_EQ(w.shell.opens[0].parameters, "");
  EXPECT_EQ(w.shell.opens[0].folder, "");
  EXPECT_EQ(w.shell.opens[0].show, platform::ShowCommand::Normal);
}

}  // namespace
}  // namespace orvella::editor

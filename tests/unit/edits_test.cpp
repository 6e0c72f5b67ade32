// Labelled edits, bitmap buttons and speed buttons without windows: their
// state, the events the user's and the program's changes raise, and what
// reaches their windows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "recording_backend.h"
#include "ui/application.h"
#include "ui/bit_btn.h"
#include "ui/form.h"
#include "ui/glyph.h"
#include "ui/labeled_edit.h"
#include "ui/speed_button.h"

namespace orvella::ui {
namespace {

using test::Log;
using Strings = std::vector<std::string>;

// Runs labelled edits, bitmap buttons and speed buttons on a form whose backend writes a log in
// place of real windows. Each logging peer turns a notification into an entry such as
// leLabel.text, and a test takes the entries out to compare them. The tests play either the
// program, through setters, or the user, through calls such as UserChangeText and Click, and then
// check the control's state, the events raised and the log. Peers are registered before the form
// is created, and the log is emptied afterwards, so a test sees only what it caused itself.
class LoggingEditPeer : public test::LoggingPeer, public LabeledEditPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void TextChanged() override { Write("text"); }
  void LabelChanged() override { Write("label"); }
  void StyleChanged() override { Write("style"); }
  void SelectionChanged(EditSelection) override { Write("selection"); }
  // The one query among the notifications: it answers from userSelection and writes nothing, so
  // reading the caret cannot disturb an expected log.
  EditSelection ReadSelection() override { return userSelection; }
  void ShowTip() override { Write("tip"); }
  // Where the user's caret stands, as the window would say.
  EditSelection userSelection;
};

// One object answers both button interfaces over one log, so entries for a button's caption, style
// and glyph keep their order relative to each other.
class LoggingBitBtnPeer : public test::LoggingPeer, public ButtonPeer, public BitBtnPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void CaptionChanged() override { Write("caption"); }
  void StyleChanged() override { Write("style"); }
  void GlyphChanged() override { Write("glyph"); }
};

// Writes only the glyph entry. The enabled entries that the greying test expects for sbBrowseDir
// are not written here.
class LoggingSpeedButtonPeer : public test::LoggingPeer, public SpeedButtonPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void GlyphChanged() override { Write("glyph"); }
};

// Makes a picture of two equal pixels, so a test can change the second and still have the first as
// the case's own. The key colour is not set here; a caller using ColorKey must supply it.
PicturePtr SolidGlyph(std::uint32_t pixel, imaging::Transparency transparency = imaging::Transparency::Alpha) {
  auto p = std::make_shared<imaging::Picture>();
  p->width = 2;
  p->height = 1;
  p->pixels = {pixel, pixel};
  p->transparency = transparency;
  return p;
}

// The names here are what Find looks up and what the log entries start with. The tests lean on the
// values too: the starting text Orvella, the limit of 5, bOk as the default button with mrOk and
// bCancel as the cancel button with mrCancel.
const ControlLayout kLayout[] = {
    Row<LabeledEdit>("leLabel", {8, 112, 193, 21}, {.label = "Метка диска", .text = "Orvella"}),
    Row<LabeledEdit>("ledLeft", {8, 32, 89, 21}, {.label = "X", .text = "0", .maxLength = 5}),
    Row<BitBtn>("bCancel", {216, 274, 75, 25},
                {.caption = "Отмена", .font = {.bold = true}, .modalResult = mrCancel, .cancel = true}),
    Row<BitBtn>("bOk", {414, 274, 75, 25},
                {.caption = "Ок", .font = {.bold = true}, .modalResult = mrOk, .isDefault = true}),
    Row<SpeedButton>("sbBrowseDir", {514, 40, 23, 22}, {}, {.anchors = akTop | akRight, .hint = "Выбрать папку"}),
};

class EditsTest : public ::testing::Test {
 protected:
  // Registration comes before CreateForm so that the form's controls get the logging peers. The
  // final Take throws away whatever creation wrote.
  EditsTest() {
    app.SetTitle("Orvella");
    backend.Register<LabeledEdit, LoggingEditPeer>();
    backend.Register<BitBtn, LoggingBitBtnPeer>();
    backend.Register<SpeedButton, LoggingSpeedButtonPeer>();
    app.CreateForm(form);
    backend.Take();
  }

  // The texts onChange saw, in order.
  Strings Watch(LabeledEdit& edit) {
    // Forgetting the earlier texts here lets a caller put the edit back to its starting text
    // first, even while a previous handler is still attached.
    seen.clear();
    // The cast holds because the handler is attached to a LabeledEdit alone. The text is read from
    // the sender, so it is the one in force when the event is raised.
    edit.onChange = [this](Control& sender) { seen.push_back(static_cast<LabeledEdit&>(sender).Text()); };
    return seen;
  }

  // The order of these members matters: dialogs and backend must exist before app, which is built
  // on them, and form before leLabel, which is looked up in it. That lookup runs before
  // CreateForm, so the controls exist as soon as the form is constructed.
  platform::ScriptedDialogs dialogs;
  test::RecordingBackend backend;
  Application app{dialogs, &backend};
  Form form{app, "ButtonForm", kLayout};
  LabeledEdit& leLabel = form.Find<LabeledEdit>("leLabel");
  Strings seen;
};

// The form library's rule: a change of the text raises onChange whoever made
// it; only the program's change goes to the window, and only a real change
// counts.
TEST_F(EditsTest, EveryChangeOfTheTextRaisesOnChangeOnce) {
  struct Case {
    const char* what;
    std::function<void(LabeledEdit&)> act;
    const char* text;
    Strings events;
    Strings window;
  };
  // The events column lists the texts onChange saw and the window column the log. The user's
  // typing leaves the log empty because the window already shows that text.
  const Case cases[] = {
      {"the program sets a new text", [](LabeledEdit& e) { e.SetText("Диск"); }, "Диск", {"Диск"}, {"leLabel.text"}},
      {"the program sets the same text", [](LabeledEdit& e) { e.SetText("Orvella"); }, "Orvella", {}, {}},
      {"the user types", [](LabeledEdit& e) { e.UserChangeText("Orvella 2"); }, "Orvella 2", {"Orvella 2"}, {}},
      {"the window echoes the text it was given", [](LabeledEdit& e) { e.UserChangeText("Orvella"); }, "Orvella",
       {}, {}},
      {"the user empties it", [](LabeledEdit& e) { e.UserChangeText(""); }, "", {""}, {}},
  };
  for (const Case& c : cases) {
    // The reset may raise the previous case's handler and write to the log, so the log is emptied
    // and Watch called only after it.
    leLabel.SetText("Orvella");
    backend.Take();
    Watch(leLabel);
    c.act(leLabel);
    EXPECT_EQ(leLabel.Text(), c.text) << c.what;
    EXPECT_EQ(seen, c.events) << c.what;
    EXPECT_EQ(backend.Take("leLabel"), c.window) << c.what;
  }
}

// The disc label's handler mends the text it is told about by setting it
// again; that second change reaches the window and raises the handler once
// more, which then finds nothing to mend.
TEST_F(EditsTest, AHandlerThatSetsTheTextAgainIsRaisedOnceMore) {
  Watch(leLabel);
  // Takes the place of the handler Watch attached; the list Watch emptied is still used for the
  // record.
  leLabel.onChange = [this](Control&) {
    // Recorded before mending, so the outer call's text comes first and the nested call's second.
    seen.push_back(leLabel.Text());
    std::string clean = leLabel.Text();
    for (char& ch : clean) {
      if (ch == '/' || ch == ':') ch = '_';
    }
    // For a/b:c the clean text is a_b_c, which differs and is set, raising this handler again. In
    // that nested call both texts are a_b_c, so nothing more is set.
    if (clean != leLabel.Text()) leLabel.SetText(clean);
  };
  leLabel.UserChangeText("a/b:c");
  EXPECT_EQ(leLabel.Text(), "a_b_c");
  EXPECT_EQ(seen, (Strings{"a/b:c", "a_b_c"}));
  EXPECT_EQ(backend.Take("leLabel"), Strings{"leLabel.text"});
  // The window's echo of the mended text changes nothing.
  leLabel.UserChangeText("a_b_c");
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(EditsTest, TextWindows1251CannotHoldIsRefusedWithAMessage) {
  Watch(leLabel);
  leLabel.UserTextRefused();
  EXPECT_EQ(leLabel.Text(), "Orvella");
  EXPECT_TRUE(seen.empty());
  // The window goes back to the text it held.
  EXPECT_EQ(backend.Take("leLabel"), Strings{"leLabel.text"});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The title is the one the fixture gave the application.
  EXPECT_EQ(dialogs.messages[0].title, "Orvella");
  // Only the name of the encoding is looked for, which leaves the rest of the wording free to
  // change.
  EXPECT_NE(dialogs.messages[0].text.find("Windows-1251"), std::string::npos);
  EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Error);
}

TEST_F(EditsTest, AnErrorInOnChangeGoesToTheErrorBoxAndTheTextStays) {
  leLabel.onChange = [](Control&) { throw Error("broken"); };
  leLabel.UserChangeText("typed");
  // Neither change lets the exception out to its caller. Each gives a message of its own, so the
  // second message belongs to this call.
  leLabel.SetText("set");
  EXPECT_EQ(leLabel.Text(), "set");
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, "broken");
}

TEST_F(EditsTest, TheLabelLiesJustAboveTheEditAndFollowsIt) {
  EXPECT_EQ(leLabel.LabelCaption(), "Метка диска");
  // The label is 13 high and ends 3 above the edit: 112 - 3 - 13 = 96. Left and width are the
  // edit's own. After the move below, 40 - 16 gives 24.
  EXPECT_EQ(leLabel.LabelBounds(), (Rect{8, 96, 193, 13}));
  leLabel.SetBounds({16, 40, 481, 21});
  EXPECT_EQ(leLabel.LabelBounds(), (Rect{16, 24, 481, 13}));
  leLabel.SetLabelCaption("Путь к каталогу для записи");
  leLabel.SetLabelCaption("Путь к каталогу для записи");
  leLabel.SetLabelFont({.bold = true});
  // Four calls give three entries: the move, the first caption and the font. The repeated caption
  // writes nothing, and the move writes no label entry of its own.
  EXPECT_EQ(backend.Take("leLabel"), (Strings{"leLabel.bounds", "leLabel.label", "leLabel.label"}));
}

TEST_F(EditsTest, ReadOnlyAndMaxLengthReachTheWindowButNotTheProgramsText) {
  auto& ledLeft = form.Find<LabeledEdit>("ledLeft");
  EXPECT_EQ(ledLeft.MaxLength(), 5);
  EXPECT_FALSE(ledLeft.ReadOnly());
  ledLeft.SetReadOnly(true);
  ledLeft.SetReadOnly(true);
  ledLeft.SetMaxLength(3);
  // One entry is for the first SetReadOnly and one for the new limit; setting read-only a second
  // time changes nothing.
  EXPECT_EQ(backend.Take("ledLeft"), (Strings{"ledLeft.style", "ledLeft.style"}));
  // The limit is the user's typing only: the program's text is taken whole.
  ledLeft.SetText("123456");
  EXPECT_EQ(ledLeft.Text(), "123456");
}

// Enter and Esc in a dialog reach the focused edit's onKeyPress first; a
// handler that swallows them keeps the default and cancel buttons still.
TEST_F(EditsTest, KeysReachTheEditFirstAndMayBeSwallowed) {
  auto& ledLeft = form.Find<LabeledEdit>("ledLeft");
  Strings pressed;
  form.Find<BitBtn>("bOk").onClick = [&](Control&) { pressed.push_back("bOk"); };
  form.Find<BitBtn>("bCancel").onClick = [&](Control&) { pressed.push_back("bCancel"); };
  bool swallow = false;
  // The key is passed by reference, so the handler can replace it, and writing 0 swallows it.
  ledLeft.onKeyPress = [&](Control&, char& key) {
    if (swallow) key = 0;
    else if (key == 'a') key = 'b';
  };
  // Without the focus the keys would not pass through this edit's handler.
  ledLeft.SetFocus();
  struct Case {
    bool swallow;
    char key;
    bool used;
    Strings pressed;
    int result;
  };
  // A swallowed Enter or Esc still counts as used although no button is pressed. The plain x
  // counts as unused, as no button answers to it.
  const Case cases[] = {
      {false, kEnterChar, true, {"bOk"}, mrOk},
      {false, kEscapeChar, true, {"bCancel"}, mrCancel},
      {true, kEnterChar, true, {}, mrNone},
      {true, kEscapeChar, true, {}, mrNone},
      {false, 'x', false, {}, mrNone},
  };
  for (const Case& c : cases) {
    swallow = c.swallow;
    pressed.clear();
    // A pressed button leaves its result on the form, so it is cleared before each case.
    form.SetModalResult(mrNone);
    EXPECT_EQ(form.DialogKey(c.key), c.used) << int(c.key) << " swallow " << c.swallow;
    EXPECT_EQ(pressed, c.pressed) << int(c.key) << " swallow " << c.swallow;
    EXPECT_EQ(form.ModalResult(), c.result) << int(c.key) << " swallow " << c.swallow;
  }
  swallow = false;
  // KeyPress returns the key as the handler left it: b for a, or 0 once swallowed.
  EXPECT_EQ(ledLeft.KeyPress('a'), 'b');
  swallow = true;
  EXPECT_EQ(ledLeft.KeyPress('a'), 0);
}

TEST_F(EditsTest, BitBtnKeepsTheButtonsRules) {
  auto& bOk = form.Find<BitBtn>("bOk");
  auto& bCancel = form.Find<BitBtn>("bCancel");
  EXPECT_EQ(bOk.Caption(), "Ок");
  EXPECT_TRUE(bOk.Font().bold);
  EXPECT_TRUE(bOk.Default());
  EXPECT_TRUE(bCancel.Cancel());
  // The form's peer here runs no loop: the result is read where it is set.
  bOk.Click();
  EXPECT_EQ(form.ModalResult(), mrOk);
  form.SetModalResult(mrNone);
  EXPECT_TRUE(form.DialogKey(kEscapeChar));
  EXPECT_EQ(form.ModalResult(), mrCancel);
  // A disabled default button is not pressed by Enter.
  bOk.SetEnabled(false);
  form.SetModalResult(mrNone);
  // bOk is the only default button in the layout, so with it disabled the key is reported as
  // unused.
  EXPECT_FALSE(form.DialogKey(kEnterChar));
  EXPECT_EQ(form.ModalResult(), mrNone);
}

TEST_F(EditsTest, ADisabledButtonShowsItsGlyphGreyed) {
  auto& bOk = form.Find<BitBtn>("bOk");
  auto& sb = form.Find<SpeedButton>("sbBrowseDir");
  PicturePtr glyph = SolidGlyph(0xFF0000FFu);  // opaque blue
  bOk.SetGlyph(glyph);
  sb.SetGlyph(glyph);
  // While enabled, the button shows the very picture it was given, so pointers are compared. The
  // greyed one is compared by its pixels.
  EXPECT_EQ(bOk.ShownGlyph(), glyph);
  EXPECT_EQ(sb.ShownGlyph(), glyph);
  EXPECT_EQ(backend.Take(), (Strings{"bOk.glyph", "sbBrowseDir.glyph"}));

  bOk.SetEnabled(false);
  sb.SetEnabled(false);
  // Disabling changes the picture shown as well, so a glyph entry follows each enabled entry.
  EXPECT_EQ(backend.Take(), (Strings{"bOk.enabled", "bOk.glyph", "sbBrowseDir.enabled", "sbBrowseDir.glyph"}));
  EXPECT_EQ(bOk.ShownGlyph()->pixels, DisabledGlyph(glyph)->pixels);
  EXPECT_EQ(sb.ShownGlyph()->pixels, DisabledGlyph(glyph)->pixels);
  // The original is kept beside the greyed picture, and enabling the button brings it back.
  EXPECT_EQ(bOk.Glyph(), glyph);

  // A new glyph while disabled is greyed in its turn.
  PicturePtr red = SolidGlyph(0xFFFF0000u);
  bOk.SetGlyph(red);
  EXPECT_EQ(bOk.ShownGlyph()->pixels, DisabledGlyph(red)->pixels);
  bOk.SetEnabled(true);
  EXPECT_EQ(bOk.ShownGlyph(), red);
}

// The expected greys lie halfway between the pixel's brightness and white: black gives 255 / 2 =
// 127, or 7F, and white stays 255. Colours are held multiplied by alpha, so black at alpha 80
// gives 127 * 128 / 255, rounded to 40.
TEST(DisabledGlyph, GreysByBrightnessKeepingTransparency) {
  using imaging::Transparency;
  struct Case {
    const char* what;
    std::uint32_t pixel;
    Transparency transparency;
    std::uint32_t greyed;
    Transparency after;
  };
  const Case cases[] = {
      {"black turns mid grey", 0xFF000000u, Transparency::Opaque, 0xFF7F7F7Fu, Transparency::Opaque},
      {"white stays white", 0xFFFFFFFFu, Transparency::Opaque, 0xFFFFFFFFu, Transparency::Opaque},
      {"pure blue by its brightness", 0xFF0000FFu, Transparency::Alpha, 0xFF8D8D8Du, Transparency::Alpha},
      {"see-through stays see-through", 0x00000000u, Transparency::Alpha, 0x00000000u, Transparency::Alpha},
      {"half alpha stays within its alpha", 0x80000000u, Transparency::Alpha, 0x80404040u, Transparency::Alpha},
      {"a bitmap's key colour turns see-through", 0xFFFF00FFu, Transparency::ColorKey, 0x00000000u,
       Transparency::Alpha},
  };
  for (const Case& c : cases) {
    PicturePtr glyph = SolidGlyph(c.pixel, c.transparency);
    auto keyed = std::make_shared<imaging::Picture>(*glyph);
    keyed->keyColor = 0xFFFF00FFu;
    // Black beside the key colour must come out as 7F7F7F, which shows that only pixels of the key
    // colour turn see-through.
    if (c.transparency == Transparency::ColorKey) keyed->pixels[1] = 0xFF000000u;  // a pixel that is not the key
    PicturePtr grey = DisabledGlyph(keyed);
    EXPECT_EQ(grey->pixels[0], c.greyed) << c.what;
    EXPECT_EQ(grey->transparency, c.after) << c.what;
    EXPECT_EQ(grey->pixels[1], c.transparency == Transparency::ColorKey ? 0xFF7F7F7Fu : c.greyed) << c.what;
  }
  // A null glyph gives null back instead of an error.
  EXPECT_EQ(DisabledGlyph(nullptr), nullptr);
}

TEST_F(EditsTest, SpeedButtonClicksAndShowsItsHint) {
  auto& sb = form.Find<SpeedButton>("sbBrowseDir");
  EXPECT_EQ(sb.Hint(), "Выбрать папку");
  EXPECT_EQ(sb.Anchors(), akTop | akRight);
  int clicks = 0;
  sb.onClick = [&](Control&) { ++clicks; };
  sb.Click();
  EXPECT_EQ(clicks, 1);
  // An exception from the click handler ends in a message box, so Click returns normally.
  sb.onClick = [](Control&) { throw Error("no folder"); };
  sb.Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "no folder");
}

}  // namespace
}  // namespace orvella::ui

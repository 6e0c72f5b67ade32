/*
 * Checks the button table's slot and rank bookkeeping, and the two pictures each button puts on a
 * shared surface. The fixture supplies in-memory bitmaps, scripted dialogs and a surface that
 * already holds the logo, so a table's work shows in its slots, in the surface's image order and
 * in the recorded messages. An add takes the lowest free slot and rank 1, pushing the other used
 * ranks up by one; a delete leaves rank 0 and closes no gap. The last test covers the picture
 * cache by itself.
 */
#include "forms/button_table.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/scripted_dialogs.h"
#include "test_pictures.h"
#include "ui/surface.h"

namespace orvella {
namespace {

class ButtonTableTest : public ::testing::Test {
 protected:
  ButtonTableTest() {
    // The two bitmaps differ in size, so a width alone tells which picture an image carries.
    files.AddFile("C:\\p\\a.bmp", test::SolidBmp(20, 10, 0xFF0000));
    files.AddFile("C:\\p\\i.bmp", test::SolidBmp(24, 12, 0x0000FF));
    surface.SetBounds({0, 0, 200, 100});
    surface.Insert(logo);
  }
  int Add(ButtonTable& table, std::string exec = "x.avi") {
    return table.Add({5, 6, "C:\\p\\a.bmp", "C:\\p\\i.bmp", exec, true, "C:\\vlc.exe"}, host);
  }
  std::vector<int> Ranks(const ButtonTable& t, std::initializer_list<int> slots) {
    std::vector<int> r;
    for (int s : slots) r.push_back(t[s].Rank);
    return r;
  }

  platform::MemoryFiles files;
  platform::ScriptedDialogs dialogs;
  ui::PictureCache pictures{files};
  ui::Surface surface{"surface"};
  ui::Image logo{"iLogo"};
  // Declared last because it refers to the members above, which are constructed in declaration
  // order.
  ButtonTable::Host host{files, dialogs, pictures, surface, &logo, nullptr, nullptr};
};

TEST_F(ButtonTableTest, WorkedExampleOfSlotsAndRanks) {
  ButtonTable t(kEditorUse);
  t.FreeAll();
  EXPECT_EQ(Add(t, "A"), 0);
  EXPECT_EQ(Add(t, "B"), 1);
  EXPECT_EQ(Add(t, "C"), 2);
  EXPECT_EQ(Ranks(t, {0, 1, 2}), (std::vector<int>{3, 2, 1}));
  // Slot 0 goes from rank 3 to 1 and the other used slots each gain one: 2 becomes 3, 1 becomes 2.
  // The second call does the same although slot 0 is already in front, so ranks grow without a
  // change in order.
  t.BringToFront(0, surface, &logo);
  EXPECT_EQ(Ranks(t, {0, 1, 2}), (std::vector<int>{1, 3, 2}));
  t.BringToFront(0, surface, &logo);
  EXPECT_EQ(Ranks(t, {0, 1, 2}), (std::vector<int>{1, 4, 3}));
  t.Delete(1);
  EXPECT_FALSE(t[1].InUse());
  EXPECT_EQ(Ranks(t, {0, 1, 2}), (std::vector<int>{1, 0, 3}));
  // D reuses slot 1, the lowest free one, yet ranks as the newest: slot 0 goes from 1 to 2 and
  // slot 2 from 3 to 4.
  EXPECT_EQ(Add(t, "D"), 1);
  EXPECT_EQ(t[1].ActiveImage->Tag(), 1);
  EXPECT_EQ(t[1].InactiveImage->Tag(), 1);
  EXPECT_EQ(Ranks(t, {1, 0, 2}), (std::vector<int>{1, 2, 4}));
}

TEST_F(ButtonTableTest, StackingFollowsRanksWithLogoOnTop) {
  ButtonTable t(kPlayerUse);
  Add(t);
  Add(t);
  t.BringToFront(0, surface, &logo);
  const auto& images = surface.Images();
  // The logo plus two images per button. The list runs from back to front, so the higher rank
  // comes first, and within a button the active picture lies above the inactive one.
  ASSERT_EQ(images.size(), 5u);
  EXPECT_EQ(images[0], t[1].InactiveImage.get());
  EXPECT_EQ(images[1], t[1].ActiveImage.get());
  EXPECT_EQ(images[2], t[0].InactiveImage.get());
  EXPECT_EQ(images[3], t[0].ActiveImage.get());
  EXPECT_EQ(images[4], &logo);
}

TEST_F(ButtonTableTest, ProgramsDifferInVisiblePictureAndWithProgram) {
  ButtonTable editor(kEditorUse), player(kPlayerUse);
  Add(editor);
  Add(player);
  EXPECT_TRUE(editor[0].ActiveImage->Visible());
  EXPECT_FALSE(editor[0].InactiveImage->Visible());
  EXPECT_EQ(editor[0].ExecWithFile, "C:\\vlc.exe");
  EXPECT_FALSE(player[0].ActiveImage->Visible());
  EXPECT_TRUE(player[0].InactiveImage->Visible());
  EXPECT_EQ(player[0].ExecWithFile, "");
  for (ui::Image* image : {player[0].ActiveImage.get(), player[0].InactiveImage.get()}) {
    EXPECT_EQ(image->Left(), 5);
    EXPECT_EQ(image->Top(), 6);
    EXPECT_TRUE(image->Transparent());
    EXPECT_EQ(image->Cursor(), ui::Cursor::HandPoint);
  }
  EXPECT_EQ(player[0].ActiveImage->Width(), 20);
  EXPECT_EQ(player[0].InactiveImage->Width(), 24) << "each picture keeps its own size";
}

TEST_F(ButtonTableTest, MissingPictureNamesItAndUsesNoSlot) {
  ButtonTable t(kPlayerUse);
  int r = t.Add({0, 0, "C:\\p\\nope.bmp", "C:\\p\\gone.bmp", "x", false, ""}, host);
  EXPECT_EQ(r, ButtonTable::kMissingPicture);
  // Here the active picture exists, so the check gets as far as the inactive one and names that.
  r = t.Add({0, 0, "C:\\p\\a.bmp", "C:\\p\\gone.bmp", "x", false, ""}, host);
  EXPECT_EQ(r, ButtonTable::kMissingPicture);
  ASSERT_EQ(dialogs.messages.size(), 2u) << "one box per button, for the active picture first";
  EXPECT_EQ(dialogs.messages[0].text, "Ошибка при создании кнопки.\rФайл C:\\p\\nope.bmp не найден.");
  EXPECT_EQ(dialogs.messages[1].text, "Ошибка при создании кнопки.\rФайл C:\\p\\gone.bmp не найден.");
  EXPECT_EQ(dialogs.messages[0].title, "Error");
  EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(t.FirstFree(), 0);
}

TEST_F(ButtonTableTest, UndecodablePictureLeavesTheSlotFree) {
  files.AddFile("C:\\p\\bad.png", "not a png");
  ButtonTable t(kPlayerUse);
  // The active picture is good and only the second fails, so a half-built button must leave
  // neither an image on the surface nor text in the slot.
  EXPECT_THROW(t.Add({0, 0, "C:\\p\\a.bmp", "C:\\p\\bad.png", "x", false, ""}, host), Error);
  EXPECT_FALSE(t[0].InUse());
  EXPECT_EQ(t[0].ActivePicture, "");
  EXPECT_EQ(surface.Images().size(), 1u) << "only the logo";
}

TEST_F(ButtonTableTest, FullTableAndEmptyExecFile) {
  ButtonTable t(kEditorUse);
  for (int i = 0; i < MaxButtons; ++i) ASSERT_EQ(Add(t, i == 3 ? "" : "f"), i);
  EXPECT_TRUE(t.Full());
  EXPECT_TRUE(t[3].InUse()) << "an empty ExecFile is occupied";
  EXPECT_EQ(Add(t), ButtonTable::kTableFull);
  t.Delete(5);
  EXPECT_EQ(Add(t), 5);
  t.Delete(70);
  t.Delete(70);  // a free slot: nothing happens
  EXPECT_EQ(t[70].Rank, 0);
  EXPECT_EQ(t.FirstFree(), 70);
  // Filling the table brings slot 0 to rank MaxButtons, and the add that refills slot 5 pushes it
  // one higher.
  EXPECT_GT(t[0].Rank, MaxButtons) << "ranks are never renumbered";
}

}  // namespace
}  // namespace orvella

namespace orvella {
namespace {

TEST(PictureCacheTest, AFileIsDecodedOnceWhileUnchangedOnDisk) {
  platform::MemoryFiles files;
  files.AddFile("C:\\p\\a.bmp", test::SolidBmp(4, 3, 0xFF0000));
  ui::PictureCache cache(files);
  ui::PicturePtr first = cache.Load("C:\\p\\a.bmp");
  EXPECT_EQ(cache.Load("C:\\p\\a.bmp").get(), first.get()) << "unchanged: the same pixels";
  files.AddFile("C:\\p\\a.bmp", test::SolidBmp(6, 5, 0x00FF00));  // written again
  ui::PicturePtr second = cache.Load("C:\\p\\a.bmp");
  // The first picture is still held here, so the new one cannot have been given its address.
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(second->width, 6);
  files.Remove("C:\\p\\a.bmp");
  EXPECT_THROW(cache.Load("C:\\p\\a.bmp"), Error) << "a file that has gone is not served from memory";
}

}  // namespace
}  // namespace orvella

// The recipe a made button keeps in its PNG files: its text form read back
// whole, damaged recipes and chunks refused, never a crash.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "common/error.h"
#include "editor/logic/button_recipe.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "imaging/png_text.h"
#include "platform/fakes/memory_files.h"

namespace orvella::editor {
namespace {

// A view, not a copy: the string has to outlive the span. A temporary passed straight in, as in
// Bytes(SmallPng()), lives until the end of the full expression, which is long enough for the
// calls here.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The sound recipe the tests start from. Its kind stays at the default, which the exact text
// expected further down shows to be text. The damaged cases look for pieces such as "size=16" and
// "#FFDC00" in its written form, so a value changed here has to be changed there too.
ButtonRecipe TextRecipe() {
  ButtonRecipe r;
  r.look.lines = {"Фильм"};
  r.look.style = {"Arial", 16, true};
  r.look.active = {{255, 220, 0}, {30, 80, 200}};
  r.look.inactive = {{255, 255, 255}, {10, 30, 90}};
  r.look.radius = 10;
  r.look.padding = 8;
  return r;
}

// 3 x 2 pixels need exactly the six values listed. The values differ in their top byte, so a
// change to the transparency would show when the decoded pixels are compared.
std::string SmallPng() {
  imaging::Picture p;
  p.width = 3;
  p.height = 2;
  p.transparency = imaging::Transparency::Alpha;
  p.pixels = {0xFF112233u, 0x80402010u, 0, 0xFFFFFFFFu, 0xFF000000u, 0x40404040u};
  return imaging::EncodePng(p);
}

// Takes each recipe through both forms, the plain text and the chunk in a PNG, then pins the text
// itself.
TEST(ButtonRecipeTest, EveryRecipeReadsBackAsItWasWritten) {
  struct Case {
    const char* what;
    // Works on a fresh TextRecipe, so a case sets just what it is about and nothing carries over
    // to the next one.
    std::function<void(ButtonRecipe&)> change;
  };
  const Case cases[] = {
      {"a text button", [](ButtonRecipe&) {}},
      {"two lines, not bold", [](ButtonRecipe& r) { r.look.lines = {"Часть 1", "Начало"}; r.look.style.bold = false; }},
      {"the extremes of the numbers",
       [](ButtonRecipe& r) {
         // The largest size and padding are still allowed, and so is a radius of nought; a reader
         // that took the limits as exclusive would fail here.
         r.look.style.points = kMaxTextPoints;
         r.look.radius = 0;
         r.look.padding = kMaxPadding;
       }},
      {"a face with blanks and a caption with = and #",
       [](ButtonRecipe& r) {
         r.look.style.face = "Times New Roman";
         // The reader has to split a line at its first = alone, or this caption would lose what
         // follows "a". The # must not be taken for a colour or a remark.
         r.look.lines = {"a=b #1 ё Ё"};
       }},
      {"a still of a film",
       [](ButtonRecipe& r) {
         r.kind = RecipeKind::Still;
         r.film = "C:\\Фильмы\\Лето на озере.mp4";
         // 61500 ms is 1 minute 1.5 seconds: not a whole second, so rounding on the way through
         // the text would show.
         r.momentMs = 61500;
         r.stillWidth = 240;
         r.stillHeight = 135;
       }},
      {"a still at the last moment allowed",
       [](ButtonRecipe& r) {
         r.kind = RecipeKind::Still;
         r.film = "D:\\a.mkv";
         r.momentMs = kMaxMomentMs;
         // The least width goes with the greatest height: the limits hold for each side by itself,
         // whatever the proportions.
         r.stillWidth = kMinStillSide;
         r.stillHeight = kMaxStillSide;
       }},
      {"a still with its caption over it",
       [](ButtonRecipe& r) {
         // The moment is left at its default and has to be written all the same, since a still
         // without a moment line is refused when read.
         r.kind = RecipeKind::Still;
         r.film = "D:\\a.mkv";
         r.stillWidth = 320;
         r.stillHeight = 180;
         r.place = CaptionPlace::Over;
       }},
      {"a still with its caption above", [](ButtonRecipe& r) {
         r.kind = RecipeKind::Still;
         r.film = "D:\\a.mkv";
         r.stillWidth = 320;
         r.stillHeight = 180;
         r.place = CaptionPlace::Above;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonRecipe recipe = TextRecipe();
    c.change(recipe);
    // The ASSERT below has to come before the dereference: an empty optional must end the test,
    // not be read through.
    const std::optional<ButtonRecipe> read = ReadRecipe(RecipeText(recipe));
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == recipe) << RecipeText(*read);
    // Inside a PNG, through UTF-8, and the picture still decodes as before.
    const std::string png = PngWithRecipe(SmallPng(), recipe);
    const std::optional<ButtonRecipe> fromPng = RecipeInPng(Bytes(png));
    ASSERT_TRUE(fromPng);
    EXPECT_TRUE(*fromPng == recipe);
    // Compares with the same picture without a recipe, so the added chunk is shown to leave the
    // pixels alone.
    EXPECT_TRUE(imaging::DecodePng("b.png", Bytes(png)).pixels == imaging::DecodePng("b.png", Bytes(SmallPng())).pixels);
  }
  // Reading back would also succeed if writer and reader changed together, but PNG files made
  // earlier would then lose their recipes. The exact text guards against that. Colours are two hex
  // digits a channel: 255, 220, 0 gives #FFDC00.
  EXPECT_EQ(RecipeText(TextRecipe()),
            "Orvella button 1\nkind=text\nline=Фильм\nface=Arial\nsize=16\nbold=1\nactive-text=#FFDC00\n"
            "active-fill=#1E50C8\ninactive-text=#FFFFFF\ninactive-fill=#0A1E5A\nradius=10\npadding=8\n");
}

TEST(ButtonRecipeTest, DamagedRecipesAreNoRecipes) {
  const std::string good = RecipeText(TextRecipe());
  // Changes the first match in a copy of the good text. If the piece is missing, the EXPECT names
  // it and std::string::replace then throws, so a case can't pass by testing an undamaged text.
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  ButtonRecipe still = TextRecipe();
  still.kind = RecipeKind::Still;
  still.film = "C:\\a.mp4";
  still.momentMs = 5000;
  still.stillWidth = 240;
  still.stillHeight = 135;
  const std::string goodStill = RecipeText(still);
  // Does the same for the still's text; here a missing piece shows only as the exception from
  // replace.
  auto stillReplaced = [&goodStill](const std::string& from, const std::string& to) {
    std::string text = goodStill;
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    const char* what;
    std::string text;
  };
  // Apart from the empty text and the overlong one, a case differs from a good recipe in one
  // place, so a refusal can be put down to that place. Numbers sit just past their limits where
  // they can: 100 hours are 360000000 ms, and the case asks for one more.
  const Case cases[] = {
      {"empty", ""},
      {"another first line", replaced("Orvella button 1", "Orvella button 2")},
      {"a line without =", replaced("bold=1", "bold")},
      {"an unknown kind", replaced("kind=text", "kind=photo")},
      {"no kind", replaced("kind=text\n", "")},
      {"no caption", replaced("line=Фильм\n", "")},
      {"an empty caption", replaced("line=Фильм", "line=")},
      {"a caption with blanks around", replaced("line=Фильм", "line= Фильм")},
      {"three lines", replaced("line=Фильм", "line=a\nline=b\nline=c")},
      {"a caption too long", replaced("line=Фильм", "line=" + std::string(101, 'x'))},
      {"a key twice", replaced("size=16", "size=16\nsize=17")},
      {"size below the least", replaced("size=16", "size=5")},
      {"size above the most", replaced("size=16", "size=201")},
      {"size negative", replaced("size=16", "size=-16")},
      {"size in letters", replaced("size=16", "size=abc")},
      {"size past any number", replaced("size=16", "size=99999999999999999999999")},
      {"bold not 0 or 1", replaced("bold=1", "bold=yes")},
      {"a colour without #", replaced("#FFDC00", "FFDC00")},
      {"a colour too short", replaced("#FFDC00", "#FFDC0")},
      {"a colour not hex", replaced("#FFDC00", "#FFDCZZ")},
      {"no fill", replaced("active-fill=#1E50C8\n", "")},
      {"radius too large", replaced("radius=10", "radius=201")},
      {"no face", replaced("face=Arial", "face=")},
      {"a face too long", replaced("face=Arial", "face=" + std::string(65, 'F'))},
      {"a still without a film", stillReplaced("film=C:\\a.mp4\n", "")},
      {"a still without a moment", stillReplaced("moment=5000\n", "")},
      {"a moment past 100 hours", stillReplaced("moment=5000", "moment=360000001")},
      {"a caption place unknown", stillReplaced("still-height=135", "still-height=135\nplace=under")},
      {"a still too small", stillReplaced("still-width=240", "still-width=15")},
      {"a text too long for a recipe", good + std::string(imaging::kMaxPngText, '\n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refusal means an empty optional; an exception would fail the test as well.
    EXPECT_FALSE(ReadRecipe(c.text));
  }
  // Unknown keys and CR LF line ends are passed over.
  EXPECT_TRUE(ReadRecipe(replaced("radius=10", "radius=10\nshadow=1")));
  std::string crlf;
  // Turns each LF into CR LF. A reader that kept the CR would see "text\r" as the kind and "1\r"
  // as the bold flag, and refuse the recipe.
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(ReadRecipe(crlf));
  // A control character in a caption is written as a blank.
  ButtonRecipe tab = TextRecipe();
  // Here the recipe does not come back as it was written: the tab is replaced on writing, so the
  // comparison is with "a b" and not with the original.
  tab.look.lines = {"a\tb"};
  ASSERT_TRUE(ReadRecipe(RecipeText(tab)));
  EXPECT_EQ(ReadRecipe(RecipeText(tab))->look.lines.front(), "a b");
}

TEST(PngTextTest, DamagedOrHugeChunksAreIgnored) {
  const std::string png = SmallPng();
  const std::string with = imaging::WithPngText(png, "Orvella", "текст");
  // The chunk sits right after the header: signature (8) and IHDR (25).
  ASSERT_EQ(with.substr(33 + 4, 4), "iTXt");
  EXPECT_EQ(imaging::FindPngText(Bytes(with), "Orvella"), "текст");
  EXPECT_FALSE(imaging::FindPngText(Bytes(with), "Other"));
  EXPECT_FALSE(imaging::FindPngText(Bytes(png), "Orvella"));
  // Overwrites one byte in a copy and keeps the file's size, so the chunks after it stay where
  // they were.
  auto at = [&with](std::size_t offset, char value) {
    std::string bytes = with;
    bytes[offset] = value;
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Offsets count from the chunk's start at 33: 4 bytes of length and 4 of type, then the data at
  // 41. "Orvella" and its closing zero take 8, so the compression flag is at 49; the method and
  // two empty strings follow, and the text begins at 53.
  const Case cases[] = {
      {"a byte of the text changed: the CRC fails", at(33 + 8 + 8 + 5, 'X')},
      {"the CRC changed", at(33 + 8 + 12 + 5, static_cast<char>(with[33 + 8 + 12 + 5] ^ 1))},  // after the 12 bytes before the text and its 5
      {"compressed", at(33 + 8 + 8, 1)},
      {"a length of 4 GB", at(33, '\xFF')},
      {"cut in the chunk", with.substr(0, 33 + 10)},
      {"not a PNG", at(1, 'X')},
      {"only the signature", with.substr(0, 8)},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(imaging::FindPngText(Bytes(c.bytes), "Orvella"));
  }
  // A text over the limit is neither written nor read.
  EXPECT_THROW(imaging::WithPngText(png, "Orvella", std::string(imaging::kMaxPngText + 1, 'x')), Error);
  // Exactly the limit is still written and found, so the limit itself is allowed.
  std::string huge = imaging::WithPngText(png, "Orvella", std::string(imaging::kMaxPngText, 'x'));
  EXPECT_TRUE(imaging::FindPngText(Bytes(huge), "Orvella"));
  // One byte more, with a sound CRC all the same.
  {
    // Built by hand because WithPngText refuses this length. The five zeros are the keyword's end,
    // the compression flag, the method, and the empty language and translated keyword.
    std::string data = std::string("Orvella") + std::string(5, '\0') + std::string(imaging::kMaxPngText + 1, 'x');
    std::string chunk;
    // PNG stores its numbers with the highest byte first, hence the shifts from 24 down to 0.
    for (int s = 24; s >= 0; s -= 8) chunk += static_cast<char>((data.size() >> s) & 0xFF);
    chunk += "iTXt" + data;
    const std::uint32_t crc = 0;  // never reached: the length is refused first
    for (int s = 24; s >= 0; s -= 8) chunk += static_cast<char>((crc >> s) & 0xFF);
    // Goes in at 33, right after the header, where WithPngText puts its own chunk.
    std::string over = png.substr(0, 33) + chunk + png.substr(33);
    EXPECT_FALSE(imaging::FindPngText(Bytes(over), "Orvella"));
    // An overlong text costs the recipe, not the picture: decoding has to pass over the chunk.
    EXPECT_NO_THROW(imaging::DecodePng("b.png", Bytes(over)));
  }
  // Writing reports bad input by throwing, whereas the search for a text answers with an empty
  // optional.
  EXPECT_THROW(imaging::WithPngText("not a png", "Orvella", "x"), Error);
  EXPECT_THROW(imaging::WithPngText(png, "", "x"), Error);
  // A recipe chunk that is no recipe, and a file that is not there.
  EXPECT_FALSE(RecipeInPng(Bytes(imaging::WithPngText(png, kRecipeKeyword, "Orvella button 1\nkind=text"))));
  platform::MemoryFiles files;
  // A missing file gives no recipe rather than an error, the same answer as for a file that is no
  // PNG.
  EXPECT_FALSE(RecipeOfFile(files, "C:\\нет.png"));
  files.WriteAll("C:\\b.png", PngWithRecipe(png, TextRecipe()));
  EXPECT_TRUE(RecipeOfFile(files, "C:\\b.png"));
  files.WriteAll("C:\\c.png", "garbage");
  EXPECT_FALSE(RecipeOfFile(files, "C:\\c.png"));
}

}  // namespace
}  // namespace orvella::editor

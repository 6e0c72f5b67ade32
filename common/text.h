#pragma once
// Windows-1251 text as both file formats store it, and the text-to-value
// conversions used when reading them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// Letter case of Windows-1251 text: Latin, Russian and the other Cyrillic
// letters of the code page (Ё/ё included); other bytes stay as they are.
char LowerCase1251(char c);
std::string LowerCase1251(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// Windows-1251 text in UTF-8 (the unassigned 0x98 as U+0098, as Windows
// maps it).
std::string Utf8FromCp1251(std::string_view text);
// UTF-8 in Windows-1251, for showing a name that may not fit: a character
// the code page lacks, or a broken sequence, becomes "?".
std::string Cp1251FromUtf8(std::string_view utf8);
// The characters of a UTF-8 text as UTF-16 counts them: two for one beyond
// U+FFFF.
std::size_t Utf16Length(std::string_view utf8);
// UTF-8 names with every letter in lower case as Windows compares file
// names, for the scripts a disc's names are written in: Latin (with its
// accented letters) and Cyrillic (with the Kazakh and other letters of
// Cyrillic's supplement). Other characters stay as they are.
std::string FoldUtf8Case(std::string_view utf8);

// Splits file bytes into lines. A line ends at CR LF, a lone CR or a lone LF;
// a byte 0 ends the text; a line end after the last line adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// The file bytes of lines, each ended by CR LF, the last one included.
std::string JoinLines(const std::vector<std::string>& lines);

// Decimal digits with an optional sign, leading blanks allowed, fitting
// 32 bits. Anything else throws Error: "'x' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Same rule, without throwing: false when the text is not a whole number.
bool TryStrToInt(std::string_view text, std::int32_t& value);

// "True"/"False" in any letter case, or a whole number (0 false, any other
// true). Anything else throws Error: "'x' is not a valid boolean value".
bool StrToBool(std::string_view text);

// "True" or "False", as the files store booleans.
const char* BoolToStr(bool value);

}  // namespace orvella

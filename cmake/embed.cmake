# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=Name -P embed.cmake
# Writes a C++ source holding the file's bytes, reached through
# orvella::resources::Name().
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Made from ${SYMBOL}'s file at build time.\n#include \"resources/resources.h\"\n\nnamespace orvella::resources {\nnamespace {\nconst std::uint8_t kBytes[${size}] = {\n${bytes}\n};\n}  // namespace\n\nstd::span<const std::uint8_t> ${SYMBOL}() { return kBytes; }\n\n}  // namespace orvella::resources\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

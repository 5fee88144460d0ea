# Writes a C++ source holding a file's bytes as a constant array:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=symbol -P embed.cmake
file(READ "${INPUT}" hex HEX)
file(SIZE "${INPUT}" size)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${NAME}'s source file; do not edit.\n#include \"embedded.h\"\n\nnamespace assets {\nnamespace {\nconst unsigned char data[${size}] = {\n${bytes}\n};\n}  // namespace\nstd::span<const unsigned char> ${NAME}() { return data; }\n}  // namespace assets\n")

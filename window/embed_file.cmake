# Turns a binary file into a C++ array: cmake -DINPUT= -DOUTPUT= -DNAME= -P
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
  "// Made from ${NAME}'s file at build time.\n#include <cstddef>\n"
  "namespace sumwick::artwork {\n"
  "extern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}Size;\n"
  "const unsigned char ${NAME}[] = {\n${bytes}};\n"
  "const std::size_t ${NAME}Size = sizeof(${NAME});\n}\n")

# Writes a C++ source holding the template documents as byte arrays, so the
# program carries them inside its executable.
# Usage: cmake -DOUTPUT=<file.cpp> -DDOCUMENTS=<dir> -P embed.cmake
set(body "// Generated from templates/*.doc at build time; edit the templates, not this.\n#include <cstddef>\n\nnamespace sumwick::carried {\n")
foreach(name doc d24 doc24 d30)
  file(READ "${DOCUMENTS}/${name}.doc" hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    message(FATAL_ERROR "${DOCUMENTS}/${name}.doc is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
  string(APPEND body "\nextern const unsigned char ${name}_doc[] = {\n${bytes}\n};\n")
  string(APPEND body "extern const std::size_t ${name}_doc_size = sizeof ${name}_doc;\n")
endforeach()
string(APPEND body "\n}  // namespace sumwick::carried\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

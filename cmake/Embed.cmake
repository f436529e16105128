# sumwick_embed(<list var> <namespace> <name> <file>): adds to <list var> a
# generated source that carries <file> as the byte array <namespace>::<name>.
function(sumwick_embed sources namespace name file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DNAMESPACE=${namespace} -DNAME=${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    VERBATIM)
  set(${sources} ${${sources}} ${out} PARENT_SCOPE)
endfunction()

# qlx_setup_data_block(LIBRARY lib SOURCE data.s CHECKSUM_NAME name HEADER header
#   SOURCES cpp... [INCLUDE_DIRS dirs...] [DEPENDS files or targets...])
#
# A setup program's or uninstaller's built-in data: SOURCE (in the current
# source folder) assembled with INCLUDE_DIRS into generated/<stem>.obj, whose
# .qlxdata section is the block, and the block's checksum computed by
# setup/checksum-block into the constant CHECKSUM_NAME declared in HEADER. The
# static library LIBRARY holds both with SOURCES.
function(qlx_setup_data_block)
  cmake_parse_arguments(B "" "LIBRARY;SOURCE;CHECKSUM_NAME;HEADER" "SOURCES;INCLUDE_DIRS;DEPENDS" ${ARGN})
  get_filename_component(stem ${B_SOURCE} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(object ${generated}/${stem}.obj)
  set(checksum_source ${generated}/${stem}_checksum.cpp)
  set(checksum_block ${PROJECT_SOURCE_DIR}/setup/checksum-block)
  set(includes "")
  foreach(dir IN LISTS B_INCLUDE_DIRS)
    list(APPEND includes -Wa,-I${dir})
  endforeach()
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_C_COMPILER} -c -x assembler ${includes} -o ${object} ${CMAKE_CURRENT_SOURCE_DIR}/${B_SOURCE}
    DEPENDS ${B_SOURCE} ${B_DEPENDS}
    COMMENT "Packing ${B_LIBRARY}"
    VERBATIM)
  add_custom_command(OUTPUT ${checksum_source}
    COMMAND sh ${checksum_block} ${CMAKE_OBJCOPY} ${object} .qlxdata ${B_CHECKSUM_NAME} ${B_HEADER}
            ${checksum_source}
    DEPENDS ${object} ${checksum_block}
    VERBATIM)
  set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  qlx_library(${B_LIBRARY} ${B_SOURCES} ${checksum_source} ${object})
endfunction()

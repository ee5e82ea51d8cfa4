# Reading a setup manifest (setup/installer_manifest.txt) and generating from
# it the archive's assembler records, the uninstaller's file list and the
# installer tests' expectations. Also read by the manifest check
# (setup/check_installer_manifest.cmake) in script mode.

# qlx_parse_setup_manifest(MANIFEST OUT): the manifest's records as a list of
# "folder|{F0}", "folder|NAME", "end", "program|NAME|TARGET", "document|NAME"
# and "samples|NAME|COUNT" (Windows names hold no "|").
function(qlx_parse_setup_manifest manifest out)
  file(STRINGS ${manifest} lines ENCODING UTF-8)
  set(records "")
  set(depth 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *(#.*)?$")
      continue()
    elseif(line MATCHES "^ *folder +\\{F([0-9])\\} *$")
      list(APPEND records "folder|{F${CMAKE_MATCH_1}}")
      math(EXPR depth "${depth} + 1")
    elseif(line MATCHES "^ *folder +\"([^\"|;]+)\" *$")
      list(APPEND records "folder|${CMAKE_MATCH_1}")
      math(EXPR depth "${depth} + 1")
    elseif(line MATCHES "^ *end *$")
      list(APPEND records "end")
      math(EXPR depth "${depth} - 1")
    elseif(line MATCHES "^ *program +\"([^\"|;]+)\" +([A-Za-z0-9_]+) *$")
      list(APPEND records "program|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    elseif(line MATCHES "^ *document +\"([^\"|;]+)\" *$")
      list(APPEND records "document|${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ *samples +\"([^\"|;]+)\" +([0-9]+) *$")
      list(APPEND records "samples|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    else()
      message(FATAL_ERROR "${manifest}: cannot read the line \"${line}\"")
    endif()
    if(depth LESS 0)
      message(FATAL_ERROR "${manifest}: \"end\" without a folder")
    endif()
  endforeach()
  if(NOT depth EQUAL 0)
    message(FATAL_ERROR "${manifest}: a folder is not closed")
  endif()
  set(${out} "${records}" PARENT_SCOPE)
endfunction()

# qlx_sample_documents(FOLDER OUT): the documents of a sample folder of the
# source tree (*.qlx), in name order.
function(qlx_sample_documents folder out)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB documents LIST_DIRECTORIES false "${folder}/*.qlx")
  else()
    file(GLOB documents LIST_DIRECTORIES false CONFIGURE_DEPENDS "${folder}/*.qlx")
  endif()
  list(SORT documents)
  set(${out} "${documents}" PARENT_SCOPE)
endfunction()

# The bytes of a NAME for the assembler, terminator included.
function(qlx_name_bytes name out)
  if(name MATCHES "^{F([0-9])}$")
    set(${out} "0xFF, 0x0${CMAKE_MATCH_1}, 0" PARENT_SCOPE)
    return()
  endif()
  string(HEX "${name}" hex)
  string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hex}")
  set(${out} "${bytes}0" PARENT_SCOPE)
endfunction()

# A path as the assembler's .incbin reads it.
function(qlx_assembler_path path out)
  string(REPLACE "\\" "\\\\" path "${path}")
  string(REPLACE "\"" "\\\"" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Appends a file record to the caller's archive, removal and expectations
# texts.
function(qlx_append_file_record name source expectation)
  qlx_name_bytes("${name}" bytes)
  qlx_assembler_path("${source}" incbin)
  string(APPEND archive "        .byte 1, ${bytes}\n        .long 2f - 1f\n1:      .incbin \"${incbin}\"\n2:\n")
  string(APPEND removal "        .byte 1, ${bytes}\n")
  string(APPEND expectations "${expectation}\n")
  set(archive "${archive}" PARENT_SCOPE)
  set(removal "${removal}" PARENT_SCOPE)
  set(expectations "${expectations}" PARENT_SCOPE)
endfunction()

# The second of a pair in PAIRS (old new old new ...) whose first is VALUE,
# else VALUE.
function(qlx_substitute_pair value pairs out)
  set(result "${value}")
  list(LENGTH pairs count)
  set(index 0)
  while(index LESS count)
    list(GET pairs ${index} old)
    math(EXPR index "${index} + 1")
    list(GET pairs ${index} new)
    math(EXPR index "${index} + 1")
    if(value STREQUAL old)
      set(result "${new}")
    endif()
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# qlx_generate_setup_archive(MANIFEST m SAMPLES_SOURCE dir SAMPLES_BINARY dir
#   ARCHIVE out.s REMOVAL_LIST out.s EXPECTATIONS out.txt DEPENDS_VAR var
#   [RENAME old new ...] [RETARGET old new ...])
#
# ARCHIVE: the archive's records (folder, file with size and data by
# .incbin, end). REMOVAL_LIST: the same tree as a RemovalList (no sizes or
# data). EXPECTATIONS: one line per folder and file below the documents
# folder with where its bytes come from:
#   samples<TAB>present|absent
#   folder<TAB>RELATIVE PATH
#   program<TAB>RELATIVE PATH<TAB>SOURCE
#   document<TAB>RELATIVE PATH<TAB>BINARY SOURCE<TAB>ASCII SOURCE
# Programs are packed as stripped copies of their targets (qlx_stripped_copy),
# so that what users receive carries no debug information in any build type.
# Documents come from the samples tree as it is: a folder or document the
# tree lacks is packed without it. DEPENDS_VAR gets the files and targets the
# archive is made of. Only the outputs named are written. RENAME gives
# folders and programs of the manifest other names and RETARGET programs
# other build targets, in pairs (the viewer's archive is the installer's with
# its own folder and programs).
function(qlx_generate_setup_archive)
  cmake_parse_arguments(A "" "MANIFEST;SAMPLES_SOURCE;SAMPLES_BINARY;ARCHIVE;REMOVAL_LIST;EXPECTATIONS;DEPENDS_VAR"
                        "RENAME;RETARGET" ${ARGN})
  qlx_parse_setup_manifest(${A_MANIFEST} records)
  set(archive "# Generated from ${A_MANIFEST}.\n")
  set(removal "# Generated from ${A_MANIFEST}.\n")
  if(EXISTS ${A_SAMPLES_SOURCE})
    set(expectations "samples\tpresent\n")
  else()
    set(expectations "samples\tabsent\n")
  endif()
  set(inputs ${A_MANIFEST})
  set(stack "")
  set(relative "")

  foreach(record IN LISTS records)
    string(REPLACE "|" ";" fields "${record}")
    list(GET fields 0 kind)
    if(kind STREQUAL "end")
      string(APPEND archive "        .byte 0\n")
      string(APPEND removal "        .byte 0\n")
      list(POP_BACK stack relative)
      continue()
    endif()
    list(GET fields 1 name)
    if(kind STREQUAL "folder" OR kind STREQUAL "program")
      qlx_substitute_pair("${name}" "${A_RENAME}" name)
    endif()
    if(relative STREQUAL "")
      set(path "${name}")
    else()
      set(path "${relative}\\${name}")
    endif()
    if(kind STREQUAL "folder")
      qlx_name_bytes("${name}" bytes)
      string(APPEND archive "        .byte 3, ${bytes}\n")
      string(APPEND removal "        .byte 3, ${bytes}\n")
      list(APPEND stack "${relative}")
      if(name MATCHES "^{F")
        set(relative "")
      else()
        set(relative "${path}")
        string(APPEND expectations "folder\t${path}\n")
      endif()
    elseif(kind STREQUAL "program")
      list(GET fields 2 target)
      qlx_substitute_pair("${target}" "${A_RETARGET}" target)
      qlx_stripped_copy(${target} shipped)
      qlx_append_file_record("${name}" "${shipped}" "program\t${path}\t${shipped}")
      list(APPEND inputs ${shipped})
    elseif(kind STREQUAL "document")
      set(source "${A_SAMPLES_SOURCE}/${name}")
      if(EXISTS "${source}")
        set(binary "${A_SAMPLES_BINARY}/${name}")
        qlx_append_file_record("${name}" "${binary}" "document\t${path}\t${binary}\t${source}")
        list(APPEND inputs "${binary}")
      endif()
    elseif(kind STREQUAL "samples")
      qlx_name_bytes("${name}" bytes)
      string(APPEND archive "        .byte 3, ${bytes}\n")
      string(APPEND removal "        .byte 3, ${bytes}\n")
      string(APPEND expectations "folder\t${path}\n")
      qlx_sample_documents("${A_SAMPLES_SOURCE}/${name}" documents)
      foreach(source IN LISTS documents)
        get_filename_component(document "${source}" NAME)
        set(binary "${A_SAMPLES_BINARY}/${name}/${document}")
        qlx_append_file_record("${document}" "${binary}" "document\t${path}\\${document}\t${binary}\t${source}")
        list(APPEND inputs "${binary}")
      endforeach()
      string(APPEND archive "        .byte 0\n")
      string(APPEND removal "        .byte 0\n")
    endif()
  endforeach()
  string(APPEND archive "        .byte 0\n")
  string(APPEND removal "        .byte 0\n")

  if(A_ARCHIVE)
    file(GENERATE OUTPUT ${A_ARCHIVE} CONTENT "${archive}")
  endif()
  if(A_REMOVAL_LIST)
    file(GENERATE OUTPUT ${A_REMOVAL_LIST} CONTENT "${removal}")
  endif()
  if(A_EXPECTATIONS)
    file(GENERATE OUTPUT ${A_EXPECTATIONS} CONTENT "${expectations}")
  endif()
  set(${A_DEPENDS_VAR} "${inputs}" PARENT_SCOPE)
endfunction()

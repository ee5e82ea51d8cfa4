# qlx_samples: every sample document and the defaults document, converted to
# the binary form that the setup programs install. The ASCII sources live in
# samples/; the converted tree is ${CMAKE_BINARY_DIR}/samples/<folder>/<name>.qlx
# and ${CMAKE_BINARY_DIR}/samples/Defaults.qlx. Each file's seed comes from
# its path below samples/, so a build always gives the same bytes.
add_executable(convert_documents ${CMAKE_CURRENT_LIST_DIR}/convert_documents.cpp)
target_compile_options(convert_documents PRIVATE ${QLX_WARNINGS})
target_include_directories(convert_documents PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(convert_documents PRIVATE qlx_document_files qlx_shell)

set(QLX_SAMPLES_SOURCE_DIR ${PROJECT_SOURCE_DIR}/samples)
set(QLX_SAMPLES_BINARY_DIR ${CMAKE_BINARY_DIR}/samples)
file(GLOB_RECURSE qlx_sample_sources CONFIGURE_DEPENDS
  LIST_DIRECTORIES false RELATIVE ${QLX_SAMPLES_SOURCE_DIR} ${QLX_SAMPLES_SOURCE_DIR}/*)
list(SORT qlx_sample_sources)

set(qlx_sample_list "")
set(qlx_sample_inputs "")
set(qlx_sample_outputs "")
set(qlx_sample_folders "")
foreach(relative IN LISTS qlx_sample_sources)
  string(MD5 digest "${relative}")
  string(SUBSTRING "${digest}" 0 2 seed_hex)
  math(EXPR seed "0x${seed_hex}")
  # Wine sees the build machine's root as drive Z:.
  string(APPEND qlx_sample_list "${seed}\tZ:${QLX_SAMPLES_SOURCE_DIR}/${relative}\tZ:${QLX_SAMPLES_BINARY_DIR}/${relative}\n")
  list(APPEND qlx_sample_inputs ${QLX_SAMPLES_SOURCE_DIR}/${relative})
  list(APPEND qlx_sample_outputs ${QLX_SAMPLES_BINARY_DIR}/${relative})
  get_filename_component(folder ${QLX_SAMPLES_BINARY_DIR}/${relative} DIRECTORY)
  list(APPEND qlx_sample_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES qlx_sample_folders)
set(qlx_sample_list_file ${CMAKE_BINARY_DIR}/samples-list.txt)
file(CONFIGURE OUTPUT ${qlx_sample_list_file} CONTENT "${qlx_sample_list}")

add_custom_command(
  OUTPUT ${qlx_sample_outputs}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QLX_SAMPLES_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${qlx_sample_folders}
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine-session-run ${CMAKE_BINARY_DIR}
    ${PROJECT_SOURCE_DIR}/tests/harness/wine-run $<TARGET_FILE:convert_documents> ${qlx_sample_list_file}
  DEPENDS convert_documents ${qlx_sample_list_file} ${qlx_sample_inputs}
  COMMENT "Converting the sample documents to the binary form"
  VERBATIM)
add_custom_target(qlx_samples ALL DEPENDS ${qlx_sample_outputs})

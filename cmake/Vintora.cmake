# Shared settings of every Vintora target.

function(vintora_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    VINTORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(VINTORA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# vintora_add_library(name SOURCES... [DEPS libs...])
# A static library of one subsystem folder; its headers are included as "folder/file.h" from src/.
function(vintora_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vintora_target_settings(${name})
endfunction()

# vintora_add_test(name SOURCES... [DEPS libs...] [GUI])
# One Qt Test executable per test file, each its own CTest entry, run headless.
function(vintora_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  vintora_target_settings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    # What a test logs (refusals, failures) stays in the build tree, not in the user's data folder.
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VINTORA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;VINTORA_LOG_DIR=${CMAKE_BINARY_DIR}/test-logs"
    TIMEOUT 600)
endfunction()

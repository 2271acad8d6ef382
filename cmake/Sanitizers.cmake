# The asan preset turns ZB_SANITIZE on: every target of the tree gets
# AddressSanitizer and UndefinedBehaviorSanitizer, and UB aborts.
if(ZB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The runtime's default options (see the file) go into every target
  # defined after this point.
  add_library(zb_sanitizer_defaults OBJECT "${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp")
  link_libraries(zb_sanitizer_defaults)
endif()

# The test launcher judges how a sanitized test ended (see its header). Under
# the sanitizers every test runs through it: tests whose command is an
# executable target, and discovered gtest cases, through the emulator
# property; tests that start sanitized programs from a script put
# ${ZB_TEST_LAUNCHER} in front of their command (empty in other builds).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZB_TEST_LAUNCHER_PROGRAM "${PROJECT_SOURCE_DIR}/tools/testlaunch/zb-testlaunch")
set(ZB_TEST_LAUNCHER "")
if(ZB_SANITIZE)
  set(ZB_TEST_LAUNCHER "${ZB_TEST_LAUNCHER_PROGRAM}")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${ZB_TEST_LAUNCHER}")
endif()

# The browser build's end-to-end suite, run by the dev preset's tests: it
# builds the web preset (build/web), then plays it in headless Chromium and
# compares its dress-up frame with the headless host's. Label: web.
if(NOT ZB_TESTS OR ZB_SANITIZE OR NOT TARGET zimbarelle-headless)
  return()
endif()
add_test(NAME web.e2e
  COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/test/run-e2e" "${CMAKE_CURRENT_BINARY_DIR}/e2e"
          $<TARGET_FILE:zimbarelle-headless>)
set_tests_properties(web.e2e PROPERTIES LABELS web TIMEOUT 1800)
include("${CMAKE_CURRENT_LIST_DIR}/ServicesTests.cmake")

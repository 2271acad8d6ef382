# The suite of the browser's own services (label web). It builds the same
# web preset tree as web.e2e, so the two never run at once.
add_test(NAME web.services
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/run-services" "${CMAKE_CURRENT_BINARY_DIR}/services")
set_tests_properties(web.services web.e2e PROPERTIES RESOURCE_LOCK zb_web_build)
set_tests_properties(web.services PROPERTIES LABELS web TIMEOUT 1800)

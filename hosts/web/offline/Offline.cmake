# Play offline: the compressed asset package, the service worker, the loader
# with its progress bar, the app manifest and icons, made after every link.
find_program(ZB_NODE node REQUIRED)
add_custom_command(TARGET zimbarelle-web POST_BUILD
  COMMAND "${ZB_NODE}" "${CMAKE_CURRENT_LIST_DIR}/make-offline.js" "${zb_web_out}"
  VERBATIM)
set_property(TARGET zimbarelle-web APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/make-offline.js" "${CMAKE_CURRENT_LIST_DIR}/sw.js.in"
  "${CMAKE_CURRENT_LIST_DIR}/loader.js" "${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest")

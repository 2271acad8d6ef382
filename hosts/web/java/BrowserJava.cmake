# The browser's Java side: its C++ half joins the page's game, its page half
# (browser-java.js) runs before the game's own script.
target_sources(zimbarelle-web PRIVATE "${CMAKE_CURRENT_LIST_DIR}/BrowserJavaSide.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/BrowserCamera.cpp")
target_link_options(zimbarelle-web PRIVATE "--pre-js=${CMAKE_CURRENT_LIST_DIR}/browser-java.js")
set_property(TARGET zimbarelle-web APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/browser-java.js")

# The engine's audio on Web Audio: the C++ backend joins the page's game, its
# page half (web-audio.js) runs before the game's own script.
target_sources(zimbarelle-web PRIVATE "${CMAKE_CURRENT_LIST_DIR}/WebAudioBackend.cpp")
target_link_options(zimbarelle-web PRIVATE "--pre-js=${CMAKE_CURRENT_LIST_DIR}/web-audio.js")
set_property(TARGET zimbarelle-web APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/web-audio.js")

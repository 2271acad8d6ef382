# zb_character_headers(DIR PYTHON): writes the characters' description as C++
# headers ("characters/CharacterNames.h", "characters/CharacterDescriptions.h")
# below DIR, from the tables the asset generator draws the characters by, so
# that the game and its asset package come from one description.
#
# It runs while configuring, and configuring runs again by itself when one of
# the sources the headers come from changes. A header whose text stays the
# same is not rewritten, so nothing compiles again unless the description
# changed. The header writer reads gamedata.py alone; list here any module it
# comes to import.
function(zb_character_headers dir python)
  get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  set(generator "${root}/tools/assetgen")
  set(inputs "${generator}/character_headers.py" "${generator}/zbassets/__init__.py"
             "${generator}/zbassets/character_header.py" "${generator}/zbassets/gamedata.py")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
  execute_process(COMMAND "${python}" -B "${generator}/character_headers.py" --out "${dir}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the character headers could not be written (${status}):\n${output}")
  endif()
endfunction()

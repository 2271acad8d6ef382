# cmake -P script: fills the asset package folder OUT from a package shared by
# every build tree of this checkout, generating it only when no package of
# the generator's current sources exists. The generator's output depends on
# its sources alone (the assets.determinism test holds it to that), so the
# presets can share one copy of its bytes instead of making one each.
#
# Variables: PYTHON, GENERATOR (generate.py), SOURCES (the generator's folder),
# OUT (the package folder to fill), CACHE (the shared folder), STAMP (touched
# when OUT is complete); SCALE (optional, default 1): the density variant,
# 2 for the 2x pictures; BASE (optional): the 1x package a variant's menus
# are composed from. Each variant keeps its own entry, so building one never
# throws the other away.
foreach(variable PYTHON GENERATOR SOURCES OUT CACHE STAMP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "AssetPackageCache.cmake: ${variable} is not set")
  endif()
endforeach()

# The key: every generator source, by name and content.
file(GLOB_RECURSE sources RELATIVE "${SOURCES}" "${SOURCES}/*.py")
list(SORT sources)
set(key_text "")
foreach(source IN LISTS sources)
  file(SHA256 "${SOURCES}/${source}" digest)
  string(APPEND key_text "${source} ${digest}\n")
endforeach()
string(SHA256 key "${key_text}")
string(SUBSTRING "${key}" 0 16 key)
if(NOT DEFINED SCALE)
  set(SCALE 1)
endif()
set(entry "${CACHE}/${SCALE}x-${key}")

file(MAKE_DIRECTORY "${CACHE}")
# Build trees that build at once wait for one another here.
file(LOCK "${CACHE}/lock" GUARD PROCESS TIMEOUT 1800)
if(NOT EXISTS "${entry}/complete")
  # Packages of earlier sources are never read again: this variant's, and
  # entries named before variants existed (no "Nx-" prefix).
  file(GLOB stale LIST_DIRECTORIES true "${CACHE}/*")
  list(FILTER stale EXCLUDE REGEX "/lock$")
  list(FILTER stale EXCLUDE REGEX "/[0-9]+x-[^/]*$")
  file(GLOB stale_variant LIST_DIRECTORIES true "${CACHE}/${SCALE}x-*")
  list(APPEND stale ${stale_variant})
  if(stale)
    file(REMOVE_RECURSE ${stale})
  endif()
  # The generator's default worker count is every core of the machine, not
  # the cores this process may run on.
  execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(base_args "")
  if(DEFINED BASE)
    set(base_args --base "${BASE}")
  endif()
  execute_process(COMMAND "${PYTHON}" "${GENERATOR}" --out "${entry}/package" --jobs "${jobs}"
                  --scale "${SCALE}" ${base_args}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE "${entry}")
    message(FATAL_ERROR "the asset generator failed (${status})")
  endif()
  file(TOUCH "${entry}/complete")
else()
  message(STATUS "asset package of these generator sources reused from ${entry}")
endif()
# As the generator itself does, replace only a folder the generator made.
file(GLOB out_files "${OUT}/*")
if(out_files AND NOT EXISTS "${OUT}/.zimbarelle-assetgen")
  message(FATAL_ERROR "${OUT} exists and was not made by the asset generator; refusing to replace it")
endif()
file(REMOVE_RECURSE "${OUT}")
get_filename_component(out_parent "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_parent}")
file(COPY "${entry}/package/" DESTINATION "${OUT}")
file(LOCK "${CACHE}/lock" RELEASE)
file(TOUCH "${STAMP}")

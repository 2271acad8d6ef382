# The engine's C libraries for a WebAssembly build: built once per machine
# from their Debian sources by hosts/web/wasm-deps, which prints their prefix.
# Defines the same targets the native build gets from pkg-config and CMake's
# packages, so that the engine's lists stay the same for both.
execute_process(
  COMMAND "${PROJECT_SOURCE_DIR}/hosts/web/wasm-deps"
  OUTPUT_VARIABLE zb_wasm_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE zb_wasm_status)
if(NOT zb_wasm_status EQUAL 0)
  message(FATAL_ERROR "hosts/web/wasm-deps failed (${zb_wasm_status}): the wasm libraries are missing")
endif()
message(STATUS "wasm libraries: ${zb_wasm_prefix}")
set(ZB_WASM_PREFIX "${zb_wasm_prefix}" CACHE INTERNAL "")

add_library(PkgConfig::ZE_DEPS INTERFACE IMPORTED)
target_include_directories(PkgConfig::ZE_DEPS SYSTEM INTERFACE
  "${zb_wasm_prefix}/include" "${zb_wasm_prefix}/include/freetype2")
target_link_libraries(PkgConfig::ZE_DEPS INTERFACE
  "${zb_wasm_prefix}/lib/libpng16.a" "${zb_wasm_prefix}/lib/libfreetype.a"
  "${zb_wasm_prefix}/lib/libsqlite3.a" "${zb_wasm_prefix}/lib/libtinyxml2.a"
  "${zb_wasm_prefix}/lib/libz.a")
add_library(JPEG::JPEG INTERFACE IMPORTED)
target_link_libraries(JPEG::JPEG INTERFACE "${zb_wasm_prefix}/lib/libjpeg.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# jni.h for the JNI-typed exports: the JDK's headers serve, as no VM is linked.
file(GLOB zb_jdk_includes LIST_DIRECTORIES true /usr/lib/jvm/*/include)
find_path(ZB_WEB_JNI_H jni.h PATHS ${zb_jdk_includes} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(JNI_INCLUDE_DIRS "${ZB_WEB_JNI_H}" "${ZB_WEB_JNI_H}/linux" CACHE INTERNAL "")
set(JAVA_INCLUDE_PATH "${ZB_WEB_JNI_H}" CACHE INTERNAL "")
set(JAVA_INCLUDE_PATH2 "${ZB_WEB_JNI_H}/linux" CACHE INTERNAL "")

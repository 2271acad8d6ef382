# zb_warnings(target): our own code builds with warnings as errors. GCC 12's
# false -Wrestrict reports from inlined std::string code are switched off for
# that compiler (they arise wherever optimised code joins strings), so that
# every other report stays an error.
function(zb_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)
  # GCC 12 at -O2 reports impossible overlaps inside std::string's own
  # concatenation (a false -Wrestrict of the compiler, not of our code).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

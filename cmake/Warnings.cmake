# zb_warnings(target): our own code builds with warnings as errors. GCC 12's
# false -Wrestrict reports from inlined std::string code are silenced in the
# few functions where they arise, so that every other report stays an error.
function(zb_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)
endfunction()

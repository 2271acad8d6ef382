#pragma once
// Text conversion for Java strings made from native text.

#include <string>
#include <string_view>

namespace ze {

/// Converts UTF-8 text to the modified UTF-8 that Java's string constructor
/// from native bytes requires: U+0000 becomes C0 80, characters beyond U+FFFF
/// become a pair of three-byte surrogates, and bytes that are not valid UTF-8
/// become U+FFFD. Text that is already modified UTF-8 passes unchanged, and
/// ASCII and the rest of the basic plane are the same in both forms.
std::string toModifiedUtf8(std::string_view utf8);

/// The inverse, for text that comes from a Java string: C0 80 becomes U+0000
/// and a pair of three-byte surrogates becomes one four-byte character. A
/// surrogate without its partner becomes U+FFFD; everything else passes.
std::string fromModifiedUtf8(std::string_view modified);

} // namespace ze

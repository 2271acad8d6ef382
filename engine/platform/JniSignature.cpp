/*
 * Walks the text once with a single index, collecting argument types up to the closing
 * parenthesis, then compares the whole remainder with the supported results. A type outside the
 * set ends the parse with nothing.
 */
#include "engine/platform/JniSignature.h"

namespace ze {

std::optional<JniSignature> JniSignature::parse(std::string_view signature) {
    if (signature.empty() || signature[0] != '(')
        return std::nullopt;
    JniSignature parsed;
    std::size_t i = 1;
    constexpr std::string_view kString = "Ljava/lang/String;";
    while (i < signature.size() && signature[i] != ')') {
        if (signature[i] == 'I') {
            parsed.args.push_back(Arg::Int);
            ++i;
        } else if (signature[i] == 'Z') {
            parsed.args.push_back(Arg::Boolean);
            ++i;
        } else if (signature.substr(i, kString.size()) == kString) {
            parsed.args.push_back(Arg::String);
            i += kString.size();
        } else {
            return std::nullopt;
        }
    }
    // The loop also stops when the text runs out: "(I" gets here with i at 2, its size. Past this
    // check i is at ')', so substr(i + 1) is in range and merely empty for "()".
    if (i >= signature.size())
        return std::nullopt;
    std::string_view result = signature.substr(i + 1);
    if (result == "V")
        parsed.result = Result::Void;
    else if (result == "I")
        parsed.result = Result::Int;
    else if (result == "Z")
        parsed.result = Result::Boolean;
    else if (result == "[I")
        parsed.result = Result::IntArray;
    else
        return std::nullopt;
    return parsed;
}

} // namespace ze

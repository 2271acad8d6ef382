// Parsing the JNI signatures the bridge uses, and refusing the others.

#include <gtest/gtest.h>

#include "engine/platform/JniSignature.h"

namespace ze {
namespace {

using Arg = JniSignature::Arg;
using Result = JniSignature::Result;

// Each supported signature must parse into its exact argument list and result, and a malformed or
// unsupported one must yield no value.
TEST(JniSignature, SupportedForms) {
    struct Case {
        const char* text;
        std::vector<Arg> args;
        Result result;
    };
    const Case cases[] = {
        {"()V", {}, Result::Void},
        {"()I", {}, Result::Int},
        {"()[I", {}, Result::IntArray},
        {"()Z", {}, Result::Boolean},
        {"(Ljava/lang/String;)V", {Arg::String}, Result::Void},
        {"(IZLjava/lang/String;I)I", {Arg::Int, Arg::Boolean, Arg::String, Arg::Int}, Result::Int},
    };
    for (const Case& c : cases) {
        auto parsed = JniSignature::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->args, c.args) << c.text;
        EXPECT_EQ(parsed->result, c.result) << c.text;
    }
}

TEST(JniSignature, RefusedForms) {
    // Some types are accepted on one side only: String as a result and an int array as an argument
    // are both refused.
    for (const char* text : {"", "V", "()", "(I", "(J)V", "()J", "()Ljava/lang/String;",
                             "(Ljava/lang/Object;)V", "(Ljava/lang/String)V", "()VV", "([I)V"})
        EXPECT_FALSE(JniSignature::parse(text)) << text;
}

} // namespace
} // namespace ze

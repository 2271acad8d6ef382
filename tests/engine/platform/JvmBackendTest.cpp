// The JNI support against a real Java VM started by this test: look-ups by
// class path, name and signature; int, boolean, int-array and void results;
// text arguments; instance calls on new objects; methods that are missing or
// throw; calls from a second thread.

#include <climits>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/Jni.h"
#include "engine/platform/JvmBackend.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

constexpr const char* kTarget = "com/tavrino/zetest/Target";

// Counts of the Java side, read through the JNI support itself.
int javaCalls() {
    return Jni::callStaticIntMethod(kTarget, "calls", "()I");
}
int javaInstances() {
    return Jni::callStaticIntMethod(kTarget, "instances", "()I");
}

bool exceptionPending() {
    JNIEnv* env = Jni::getEnv();
    return env && env->ExceptionCheck();
}

class JvmBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(dynamic_cast<JvmBackend*>(&Jni::getBackend()), nullptr); }
    test::TraceCapture trace;
};

TEST_F(JvmBackendTest, StaticMethodsWithIntAndBooleanResults) {
    MethodInfo mi;
    ASSERT_TRUE(Jni::getStaticMethodInfo(mi, kTarget, "previewWidth", "()I"));
    EXPECT_EQ(Jni::callStaticInt(mi), 640);
    EXPECT_EQ(Jni::callStaticIntMethod(kTarget, "hasFlash", "()Z"), 1);
    EXPECT_EQ(Jni::callStaticIntMethod(kTarget, "sum", "(IIZ)I", 40, 2, true), -42);

    int before = javaCalls();
    EXPECT_TRUE(Jni::callStaticVoidMethod(kTarget, "bump", "(I)V", 5));
    EXPECT_EQ(javaCalls(), before + 5);
    EXPECT_TRUE(trace.lines.empty()) << trace.lines[0];
}

TEST_F(JvmBackendTest, IntArrayResultsAreCopiedOut) {
    auto data = Jni::callStaticIntArrayMethod(kTarget, "getCameraData", "()[I");
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, (std::vector<std::int32_t>{1, -2, INT_MAX, INT_MIN}));

    auto empty = Jni::callStaticIntArrayMethod(kTarget, "emptyData", "()[I");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(Jni::callStaticIntArrayMethod(kTarget, "nullData", "()[I"));
}

TEST_F(JvmBackendTest, NonAsciiTextArrivesIntact) {
    // The same text as the Java side's literal: accents, CJK, a character
    // beyond the basic plane (a surrogate pair in Java) and Cyrillic.
    const std::string text = "Zimbarelle \u00e9t\u00e9 \u4e2d\u6587 \U0001F600 \u0436";
    ASSERT_TRUE(Jni::callStaticVoidMethod(kTarget, "take", "(Ljava/lang/String;)V", text));
    EXPECT_EQ(Jni::callStaticIntMethod(kTarget, "lastTextIsExpected", "()I"), 1);

    // An embedded NUL reaches Java as a character, not as the end of the text.
    ASSERT_TRUE(Jni::callStaticVoidMethod(kTarget, "take", "(Ljava/lang/String;)V",
                                          std::string("a\0b", 3)));
    EXPECT_EQ(Jni::callStaticIntMethod(kTarget, "lastTextLength", "()I"), 3);
    EXPECT_EQ(Jni::callStaticIntMethod(kTarget, "lastTextUnit", "(I)I", 1), 0);
}

TEST_F(JvmBackendTest, JavaStringsReadBackAsText) {
    JNIEnv* env = Jni::getEnv();
    ASSERT_NE(env, nullptr);
    // "a", NUL, U+00E9, U+1F600 as UTF-16.
    const jchar units[] = {'a', 0, 0xe9, 0xd83d, 0xde00};
    jstring text = env->NewString(units, 5);
    EXPECT_EQ(Jni::toString(env, text), std::string("a\0\u00e9\U0001F600", 8));
    EXPECT_EQ(Jni::toString(text), std::string("a\0\u00e9\U0001F600", 8));
    env->DeleteLocalRef(text);
}

TEST_F(JvmBackendTest, InstanceMethodsRunOnANewObject) {
    int instances = javaInstances();
    EXPECT_TRUE(Jni::callInstanceVoidMethod(kTarget, "saveToGallry", "(Ljava/lang/String;)V",
                                            std::string("/data/shareImage.png")));
    EXPECT_EQ(javaInstances(), instances + 1);
    EXPECT_EQ(Jni::callStaticIntMethod(kTarget, "lastTextLength", "()I"), 20);

    MethodInfo add;
    ASSERT_TRUE(Jni::getMethodInfo(add, kTarget, "add", "(I)I"));
    JniObject object = Jni::newInstance(kTarget);
    ASSERT_TRUE(object);
    EXPECT_EQ(Jni::callInt(object, add, 3), 3);
    EXPECT_EQ(Jni::callInt(object, add, 4), 7); // the same object keeps its state
    JniObject other = Jni::newInstance(kTarget);
    EXPECT_EQ(Jni::callInt(other, add, 1), 1);
}

TEST_F(JvmBackendTest, MissingMethodsCallNothingAndLeaveNoException) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        bool isStatic;
    };
    const Case cases[] = {
        {kTarget, "getCameraDatta", "()[I", true},         // no such name
        {kTarget, "previewWidth", "()V", true},            // other signature
        {"com/tavrino/zetest/Absent", "run", "()V", true}, // no such class
        {kTarget, "add", "(I)I", true},                    // an instance method looked up as static
        {kTarget, "previewWidth", "()I", false}, // a static method looked up on an instance
    };
    int before = javaCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.name + " " + c.signature);
        trace.lines.clear();
        MethodInfo mi;
        bool found = c.isStatic ? Jni::getStaticMethodInfo(mi, c.classPath, c.name, c.signature)
                                : Jni::getMethodInfo(mi, c.classPath, c.name, c.signature);
        EXPECT_FALSE(found);
        EXPECT_FALSE(mi);
        EXPECT_FALSE(exceptionPending());
        EXPECT_EQ(trace.count("jni: no "), 1u);
        EXPECT_FALSE(Jni::callStaticVoid(mi)); // an empty info calls nothing
    }
    EXPECT_EQ(Jni::callStaticIntMethod(kTarget, "cameraNumber", "()I"), 0);
    EXPECT_FALSE(Jni::callStaticIntArrayMethod(kTarget, "getCameraDatta", "()[I"));
    EXPECT_FALSE(Jni::callInstanceVoidMethod("com/tavrino/zetest/NoDefault", "run", "()V"));
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(javaCalls(), before);
}

TEST_F(JvmBackendTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
    int before = javaCalls();
    MethodInfo mi;
    ASSERT_TRUE(Jni::getStaticMethodInfo(mi, kTarget, "bump", "(I)V"));
    EXPECT_FALSE(Jni::callStaticVoid(mi, "five")); // text for an int
    EXPECT_FALSE(Jni::callStaticVoid(mi));         // too few
    EXPECT_FALSE(Jni::callStaticVoid(mi, 1, 2));   // too many
    EXPECT_EQ(Jni::callStaticInt(mi, 1), 0);       // void method read as int
    EXPECT_EQ(trace.count("other arguments or result than its signature"), 4u);
    EXPECT_FALSE(Jni::getStaticMethodInfo(mi, kTarget, "x", "(J)V")); // long: not supported
    EXPECT_EQ(javaCalls(), before);
}

TEST_F(JvmBackendTest, AJavaExceptionIsClearedAndReported) {
    int before = javaCalls();
    EXPECT_FALSE(Jni::callStaticVoidMethod(kTarget, "thrower", "()V"));
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(javaCalls(), before + 1);
    EXPECT_EQ(trace.count("jni: com/tavrino/zetest/Target.thrower ()V threw an exception"), 1u);
}

TEST_F(JvmBackendTest, TheSameVmAgainKeepsTheBackendInUse) {
    // A second load entry with the same VM must not free the backend that a
    // call in progress (or a looked-up method) still refers to.
    JniBackend* before = &Jni::getBackend();
    MethodInfo info;
    ASSERT_TRUE(Jni::getStaticMethodInfo(info, kTarget, "calls", "()I"));
    Jni::setJavaVM(Jni::getJavaVM());
    EXPECT_EQ(&Jni::getBackend(), before);
    EXPECT_GE(Jni::callStaticInt(info), 0);
}

TEST_F(JvmBackendTest, ASecondThreadAttachesItselfAndDetachesAtItsEnd) {
    auto javaThreads = [] {
        return Jni::callStaticIntMethod("java/lang/Thread", "activeCount", "()I");
    };
    int threadsBefore = javaThreads();
    JNIEnv* mainEnv = Jni::getEnv();
    JNIEnv* threadEnv = nullptr;
    int width = 0;
    int threadsDuring = 0;
    std::thread worker([&] {
        threadEnv = Jni::getEnv();
        width = Jni::callStaticIntMethod(kTarget, "previewWidth", "()I");
        threadsDuring = javaThreads();
    });
    worker.join();
    EXPECT_EQ(width, 640);
    ASSERT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, mainEnv);
    EXPECT_EQ(threadsDuring, threadsBefore + 1);
    EXPECT_EQ(javaThreads(), threadsBefore);
}

} // namespace
} // namespace ze

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    JavaVM* vm = nullptr;
    std::string classPath = std::string("-Djava.class.path=") + ZB_TEST_CLASS_DIR;
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start a Java VM\n");
        return 1;
    }
    ze::Jni::setJavaVM(vm);
    int result = RUN_ALL_TESTS();
    ze::Jni::setJavaVM(nullptr);
    vm->DestroyJavaVM();
    return result;
}

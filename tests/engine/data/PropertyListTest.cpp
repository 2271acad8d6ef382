// The property-list reader and the text conversions the garment lists rely on.

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

// A garment list shaped like a character's: the index array, one garment
// dictionary whose keys use every scalar element kind, and a nested "pos".
constexpr std::string_view kGarmentList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>displayIndex</key>
  <array>
    <string>qunzi_01</string>
    <string>maozi_02</string>
  </array>
  <key>qunzi_01</key>
  <dict>
    <key>kind</key><string>gfx/dress/qunzi_01.png</string>
    <key>scanf</key><real>0.5</real>
    <key>layerIndex</key><integer>-3</integer>
    <key>mask</key><integer>96</integer>
    <key>actionindex</key><string>0</string>
    <key>canpaint</key><true/>
    <key>width</key><string>101</string>
    <key>height</key><real>80.0</real>
    <key>iconwidth</key><integer> 120 </integer>
    <key>iconheight</key><false/>
    <key>area</key><string>  two spaces kept  </string>
    <key>pos</key>
    <dict><key>x</key><integer>12</integer><key>y</key><integer>-240</integer></dict>
  </dict>
</dict>
</plist>
)";

// Gives each test a scratch directory and a trace, and drains the pool afterwards so that
// autoreleased containers do not pile up across tests.
class PropertyListTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
    test::ScratchDir dir;
    test::TraceCapture trace;
};

TEST_F(PropertyListTest, GarmentKeysConvertByTheirUse) {
    RefPtr<Dictionary> root =
        PropertyList::readFile(dir.write("Property_nvhai.plist", kGarmentList));
    ASSERT_TRUE(root);
    EXPECT_TRUE(trace.lines.empty());

    Array* keys = root->arrayForKey("displayIndex");
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->count(), 2u);
    EXPECT_EQ(keys->stringAt(1), "maozi_02");
    // An index past the end reads as empty text, so callers need no bounds check.
    EXPECT_EQ(keys->stringAt(2), "");
    EXPECT_EQ(root->keys(), (std::vector<std::string>{"displayIndex", "qunzi_01"}));

    Dictionary* garment = root->dictionaryForKey(keys->stringAt(0));
    ASSERT_NE(garment, nullptr);

    // One key with the four readings expected of it. Values are kept as text, and each getter
    // converts that text when asked.
    struct Case {
        const char* key;
        const char* text;
        int integer;
        float real;
        bool boolean;
    };
    // "0.5" gives integer 0 yet boolean true, since the two conversions look at the text
    // independently. <true/> is stored as the word "true", which is no number and so gives 0. The
    // spaces around 120 are dropped because it is an <integer>, while a <string> keeps its own.
    const Case cases[] = {
        {"kind", "gfx/dress/qunzi_01.png", 0, 0.0f, true},
        {"scanf", "0.5", 0, 0.5f, true},
        {"layerIndex", "-3", -3, -3.0f, true},
        {"mask", "96", 96, 96.0f, true},
        {"actionindex", "0", 0, 0.0f, false},
        {"canpaint", "true", 0, 0.0f, true},
        {"width", "101", 101, 101.0f, true},
        {"height", "80.0", 80, 80.0f, true},
        {"iconwidth", "120", 120, 120.0f, true},
        {"iconheight", "false", 0, 0.0f, false},
        {"area", "  two spaces kept  ", 0, 0.0f, true},
        {"shadow", "", 0, 0.0f, false}, // absent
        {"pos", "", 0, 0.0f, false},    // a container reads as empty text
    };
    for (const Case& c : cases) {
        // Names the key in any failure below, which would otherwise show only the loop's line.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(garment->valueForKey(c.key), c.text);
        EXPECT_EQ(garment->intValue(c.key), c.integer);
        EXPECT_FLOAT_EQ(garment->floatValue(c.key), c.real);
        EXPECT_EQ(garment->boolValue(c.key), c.boolean);
    }

    Dictionary* pos = garment->dictionaryForKey("pos");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->intValue("x"), 12);
    EXPECT_EQ(pos->intValue("y"), -240);
    // A getter for one container kind returns null when the key holds something else, just as for
    // an absent key.
    EXPECT_EQ(garment->dictionaryForKey("kind"), nullptr);
    EXPECT_EQ(garment->arrayForKey("pos"), nullptr);
    EXPECT_EQ(garment->objectForKey("shadow"), nullptr);
}

TEST_F(PropertyListTest, ContainersOutliveTheFrameThatReadThem) {
    RefPtr<Dictionary> root = PropertyList::readFile(dir.write("a.plist", kGarmentList));
    ASSERT_TRUE(root);
    // The drain gives up the pool's references. What remains is the one held by `root`, and the
    // nested containers live on through their parents.
    AutoreleasePool::current().drain();
    EXPECT_EQ(root->referenceCount(), 1u);
    // Two levels down the values are still there, so each container owns what it holds.
    EXPECT_EQ(root->dictionaryForKey("qunzi_01")->dictionaryForKey("pos")->intValue("x"), 12);
    root->removeAllObjects();
    EXPECT_EQ(root->count(), 0u);
    EXPECT_EQ(root->arrayForKey("displayIndex"), nullptr);
}

TEST_F(PropertyListTest, ArrayRootAndRepeatedKey) {
    // A root array needs readArray(); readFile() accepts only a dictionary. The inner dictionary
    // repeats the key "k".
    RefPtr<Array> list = PropertyList::readArray(dir.write(
        "list.plist", "<plist><array><string>a</string><dict><key>k</key><string>1</string>"
                      "<key>k</key><string>2</string></dict></array></plist>"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->stringAt(0), "a");
    ASSERT_NE(list->dictionaryAt(1), nullptr);
    // The second value replaced the first instead of adding an entry, so the last one wins.
    EXPECT_EQ(list->dictionaryAt(1)->count(), 1u);
    EXPECT_EQ(list->dictionaryAt(1)->valueForKey("k"), "2");
    // Element 0 is a string, so asking for a dictionary there gives null.
    EXPECT_EQ(list->dictionaryAt(0), nullptr);
}

TEST_F(PropertyListTest, DamagedFilesGiveNothingAndOneTraceLine) {
    // `why` is a fragment that the trace line must contain, so the full wording can change without
    // breaking the table.
    struct Case {
        const char* name;
        const char* content;
        const char* why;
    };
    const Case cases[] = {
        {"unclosed.plist", "<plist><dict><key>a</key><string>x</string></plist>", "line 1"},
        {"empty.plist", "", "cannot parse"},
        {"nokeyvalue.plist", "<plist><dict>\n<key>a</key>\n</dict></plist>", "line 2: key 'a'"},
        {"valuefirst.plist", "<plist><dict><string>a</string></dict></plist>", "<key> is expected"},
        {"unknown.plist", "<plist><dict><key>a</key><float>1</float></dict></plist>",
         "unknown element <float>"},
        {"root.plist", "<dict><key>a</key><string>x</string></dict>", "is not <plist>"},
        {"two.plist", "<plist><dict/><dict/></plist>", "more than one value"},
        {"novalue.plist", "<plist> </plist>", "holds no value"},
        {"stray.plist", "<plist><dict>stray<key>a</key><true/></dict></plist>", "text where"},
        {"nested.plist", "<plist><dict><key>a</key><string><b/></string></dict></plist>",
         "element inside <string>"},
        {"filledtrue.plist", "<plist><dict><key>a</key><true>yes</true></dict></plist>",
         "must be empty"},
        {"arrayroot.plist", "<plist><array/></plist>", "not a <dict>"},
        {"binary.plist", "bplist00\xd1\x01\x02", "cannot parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trace gathers across the loop, so it is emptied to count this file's lines alone.
        trace.lines.clear();
        EXPECT_FALSE(PropertyList::readFile(dir.write(c.name, c.content)));
        // ASSERT, because the checks below index the first line. Exactly one also means that a
        // failure is not reported again further up.
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_NE(trace.lines[0].find("plist: "), std::string::npos) << trace.lines[0];
        EXPECT_NE(trace.lines[0].find(c.name), std::string::npos) << trace.lines[0];
        EXPECT_NE(trace.lines[0].find(c.why), std::string::npos) << trace.lines[0];
    }
}

TEST_F(PropertyListTest, MissingFileGivesNothingAndOneTraceLine) {
    // The path is absolute, so no search root can supply the file by accident.
    EXPECT_FALSE(PropertyList::readFile(dir.path() + "absent.plist"));
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("absent.plist"), std::string::npos);
}

TEST_F(PropertyListTest, DeepNestingIsRefusedNotOverflowed) {
    // The document is well-formed, so only its depth can be the reason for refusal. A parser that
    // recursed through all 5,000 levels could run out of stack.
    std::string deep = "<plist>";
    for (int i = 0; i < 5000; ++i)
        deep += "<array>";
    for (int i = 0; i < 5000; ++i)
        deep += "</array>";
    deep += "</plist>";
    // parse() takes bytes. The span only views `deep`, which therefore has to stay alive and
    // unchanged during the call.
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size());
    // The second argument is the name that appears in the trace, as there is no file here.
    EXPECT_FALSE(PropertyList::parse(bytes, "deep"));
    EXPECT_EQ(trace.count("plist: cannot parse 'deep'"), 1u);
}

TEST(ValueConversion, IntegerParsing) {
    // Leading spaces and one sign are accepted, and reading stops at the first character that is
    // no digit: "12abc" gives 12, "-1.9" gives -1 and "0x10" gives 0. Text without leading digits
    // gives 0. Values beyond the range of int are clamped to its ends instead of wrapping.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"42", 42},
        {"  -7", -7},
        {"+3", 3},
        {"12abc", 12},
        {"1.9", 1},
        {"-1.9", -1},
        {"abc", 0},
        {"0x10", 0},
        {"true", 0},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(Value::parseInt(text), expected) << '"' << text << '"';
}

TEST(ValueConversion, FloatParsing) {
    // Reading stops at the first character that cannot continue the number: "1.5e2x" gives 150,
    // and "3,5" gives 3 because only a dot separates decimals. A lone dot has no digits and gives
    // 0. A number too small to represent becomes 0.
    const std::pair<const char*, double> cases[] = {
        {"", 0.0},    {"0.5", 0.5}, {" -.25", -0.25}, {"+2", 2.0},     {"1.5e2x", 150.0},
        {"abc", 0.0}, {".", 0.0},   {"3,5", 3.0},     {"1e-999", 0.0},
    };
    for (auto [text, expected] : cases)
        EXPECT_DOUBLE_EQ(Value::parseDouble(text), expected) << '"' << text << '"';
    // Too large a number becomes infinity, where parseInt() would clamp.
    EXPECT_TRUE(std::isinf(Value::parseDouble("1e999")));
}

TEST(ValueConversion, BooleanParsing) {
    // Only the empty text, "0" and "false" read as false, compared exactly. Letter case and spaces
    // count, so "False" and " 0" are true, and so is "0.0" although its number is zero.
    const std::pair<const char*, bool> cases[] = {
        {"", false},   {"0", false},    {"false", false}, {"true", true}, {"1", true},
        {"0.0", true}, {"False", true}, {"no", true},     {" 0", true},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(Value::parseBool(text), expected) << '"' << text << '"';
}

} // namespace
} // namespace ze

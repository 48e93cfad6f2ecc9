// Strict record reading: missing members keep defaults, wrong types are refused.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/Enums.h"
#include "foundation/Json.h"

namespace {
// Reads JSON objects into records whose FromJson hands the members one by one to JsonRead::Value.
// A strict read throws JsonTypeError at a wrong type or an integer out of range. A tolerant read
// passes a Problems list down through nested records, leaves a wrong member at its default and
// notes the path to it. The initialisers in the structs are the defaults the tests compare with.
struct Inner {
    int a = 1;
    void FromJson(const Json& j) { JsonRead::Value(j, "a", a); }
};
// Defaults such as 7, true and {1, 2} differ from zero or empty, so a reader that cleared a
// missing member would be noticed.
struct Record {
    int count = 7;
    std::int64_t stamp = 0;
    bool flag = true;
    std::string name = "x";
    CommodityType type = CommodityType::ENERGY;
    std::vector<int> list{1, 2};
    Inner inner;
    std::vector<Inner> inners;
    void FromJson(const Json& j) {
        JsonRead::Value(j, "count", count);
        JsonRead::Value(j, "stamp", stamp);
        JsonRead::Value(j, "flag", flag);
        JsonRead::Value(j, "name", name);
        JsonRead::Value(j, "type", type);
        JsonRead::Value(j, "list", list);
        JsonRead::Value(j, "inner", inner);
        JsonRead::Value(j, "inners", inners);
    }
};
}  // namespace

TEST(JsonRead, MissingMembersKeepDefaultsAndUnknownAreIgnored) {
    Record r;
    // The stamp needs more than 32 bits, type is given as its number, and the empty object in
    // inners still makes an element, with a left at 1.
    r.FromJson(JsonRead::ParseObject(
        R"({"name":"y","other":5,"type":4,"stamp":1766448000123,"inners":[{"a":3},{}]})"));
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.name, "y");
    EXPECT_EQ(r.type, CommodityType::COIN);
    EXPECT_EQ(r.stamp, 1766448000123);
    ASSERT_EQ(r.inners.size(), 2u);
    EXPECT_EQ(r.inners[0].a, 3);
    EXPECT_EQ(r.inners[1].a, 1);
    EXPECT_EQ(r.list, (std::vector<int>{1, 2}));
}

TEST(JsonRead, WrongTypesThrow) {
    // Nothing is converted: 7.5 is not truncated and 1 is not taken for true. 4294967297 is 2^32 +
    // 1 and would pass as 1 if cut to 32 bits, while -2147483649 lies just below the lowest int.
    for (const char* text : {R"({"count":"7"})", R"({"count":7.5})", R"({"flag":1})", R"({"name":3})",
                             R"({"list":{}})", R"({"list":["a"]})", R"({"inner":[]})", R"({"type":"COIN"})",
                             R"({"count":4294967297})", R"({"count":-2147483649})", R"({"type":2147483648})",
                             R"({"stamp":9223372036854775808})", R"({"list":[1,4294967296]})"}) {
        Record r;
        EXPECT_THROW(r.FromJson(JsonRead::ParseObject(text)), JsonTypeError) << text;
    }
    // The lowest value of either width is still in range, so the bounds are inclusive.
    Record edge;
    edge.FromJson(JsonRead::ParseObject(R"({"count":-2147483648,"stamp":-9223372036854775808})"));
    EXPECT_EQ(edge.count, std::numeric_limits<int>::min());
    EXPECT_EQ(edge.stamp, std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(JsonRead::ParseObject("{not json"), JsonTypeError);
    EXPECT_THROW(JsonRead::ParseObject("[1,2]"), JsonTypeError);
}

namespace {
struct TolerantInner {
    int a = 1;
    std::string b = "b";
    // Without a problems list the same code reads strictly and throws.
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "a", a, problems);
        JsonRead::Value(j, "b", b, problems);
    }
};
struct TolerantRecord {
    int count = 7;
    bool flag = true;
    std::vector<int> list{1, 2};
    TolerantInner inner;
    std::vector<TolerantInner> inners;
    void FromJson(const Json& j, JsonRead::Problems* problems = nullptr) {
        JsonRead::Value(j, "count", count, problems);
        JsonRead::Value(j, "flag", flag, problems);
        JsonRead::Value(j, "list", list, problems);
        JsonRead::Value(j, "inner", inner, problems);
        JsonRead::Value(j, "inners", inners, problems);
    }
};
}  // namespace

TEST(JsonRead, ATolerantReadKeepsDefaultsForWrongMembersOnlyAndSaysWhere) {
    TolerantRecord r;
    JsonRead::Problems problems;
    r.FromJson(
        JsonRead::ParseObject(R"({"count":"8","flag":false,"list":[5,"x",6],"inner":{"a":"no","b":"c"},)"
                              R"("inners":[{"a":2},3,{"b":4,"a":9}]})"),
        &problems);
    EXPECT_EQ(r.count, 7);
    EXPECT_FALSE(r.flag);
    // A wrong element is dropped by itself; the good ones still replace the default {1, 2}.
    EXPECT_EQ(r.list, (std::vector<int>{5, 6}));
    EXPECT_EQ(r.inner.a, 1);
    EXPECT_EQ(r.inner.b, "c");
    ASSERT_EQ(r.inners.size(), 2u);
    EXPECT_EQ(r.inners[0].a, 2);
    // The bare 3 is dropped, so the third source element lands at index 1, though its problem is
    // reported as inners[2], the position in the document.
    EXPECT_EQ(r.inners[1].a, 9);
    EXPECT_EQ(r.inners[1].b, "b");
    EXPECT_EQ(problems.Lines(), (std::vector<std::string>{
                                    "member 'count' should be an integer, is string",
                                    "list[1]: member 'list' should be an integer, is string",
                                    "inner: member 'a' should be an integer, is string",
                                    "inners[1]: member 'inners' should be an object, is number",
                                    "inners[2]: member 'b' should be a text, is number",
                                }));

    // The same document read strictly is refused at the first wrong member.
    TolerantRecord strict;
    EXPECT_THROW(strict.FromJson(JsonRead::ParseObject(R"({"flag":false,"count":"8"})")), JsonTypeError);
}

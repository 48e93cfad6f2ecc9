// Strict record reading: missing members keep defaults, wrong types are refused.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/Enums.h"
#include "foundation/Json.h"

namespace {
struct Inner {
    int a = 1;
    void FromJson(const Json& j) { JsonRead::Value(j, "a", a); }
};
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
    for (const char* text : {R"({"count":"7"})", R"({"count":7.5})", R"({"flag":1})", R"({"name":3})",
                             R"({"list":{}})", R"({"list":["a"]})", R"({"inner":[]})", R"({"type":"COIN"})",
                             R"({"count":4294967297})", R"({"count":-2147483649})", R"({"type":2147483648})",
                             R"({"stamp":9223372036854775808})", R"({"list":[1,4294967296]})"}) {
        Record r;
        EXPECT_THROW(r.FromJson(JsonRead::ParseObject(text)), JsonTypeError) << text;
    }
    Record edge;
    edge.FromJson(JsonRead::ParseObject(R"({"count":-2147483648,"stamp":-9223372036854775808})"));
    EXPECT_EQ(edge.count, std::numeric_limits<int>::min());
    EXPECT_EQ(edge.stamp, std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(JsonRead::ParseObject("{not json"), JsonTypeError);
    EXPECT_THROW(JsonRead::ParseObject("[1,2]"), JsonTypeError);
}

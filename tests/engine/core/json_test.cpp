/*
 * Checks that ParseJson bounds how deep brackets may nest, and reports an excess either by
 * throwing or, when given false, by a discarded value.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>

TEST(BoundedJson, RefusesOnlyWhatNestsTooDeep) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_THROW(Engine::ParseJson(deep), nlohmann::json::parse_error);
    EXPECT_TRUE(Engine::ParseJson(deep, false).is_discarded());
    EXPECT_TRUE(Engine::ParseJson("{\"x\": " + deep + "}", false).is_discarded());

    // Brackets in strings, escaped quotes included, are text.
    const std::string text = std::string(200, '[') + R"(\"{)";
    EXPECT_EQ(Engine::ParseJson(R"({"a": ")" + text + R"("})").at("a"), std::string(200, '[') + "\"{");
    // The bound is inclusive: MaxJsonDepth nested arrays parse, and one more around them is
    // refused.
    const std::string limit = std::string(Engine::MaxJsonDepth, '[') + std::string(Engine::MaxJsonDepth, ']');
    EXPECT_NO_THROW(Engine::ParseJson(limit));
    EXPECT_THROW(Engine::ParseJson("[" + limit + "]"), nlohmann::json::parse_error);
}

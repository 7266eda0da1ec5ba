/*
 * Checks that tableMerge changes its target in place and returns a reference to it.
 */
#include "tovik/table_merge.h"

#include <gtest/gtest.h>

using nlohmann::json;

TEST(TableMerge, MergesMapsDeepAndReturnsTheTarget) {
    json target = {{"a", {{"x", 1}, {"y", 2}}}};
    // Only y is overwritten; x survives because both sides hold a map under "a".
    json& result = tovik::tableMerge(target, {{"a", {{"y", 3}}}, {"b", 4}});
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(target, json({{"a", {{"x", 1}, {"y", 3}}}, {"b", 4}}));
}

TEST(TableMerge, NonMapsReplaceOrAreIgnored) {
    json list = json::array({1});
    EXPECT_EQ(tovik::tableMerge(list, {{"k", 1}}), json({{"k", 1}}));
    json map = {{"k", 1}};
    // A source that is no map leaves a map target as it was.
    EXPECT_EQ(tovik::tableMerge(map, 5), json({{"k", 1}}));
    json nested = {{"k", {{"x", 1}}}};
    EXPECT_EQ(tovik::tableMerge(nested, {{"k", "flat"}}), json({{"k", "flat"}}));
    json flat = {{"k", "flat"}};
    EXPECT_EQ(tovik::tableMerge(flat, {{"k", {{"x", 1}}}}), json({{"k", {{"x", 1}}}}));
}

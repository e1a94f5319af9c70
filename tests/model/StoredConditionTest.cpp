// The condition a ship keeps in storage: taken from the hull left, given back
// to the hull boarded, and told in a short form.
#include "model/StoredCondition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/Ship.h"

namespace vk {
namespace {

// A type of 50 shield, 100 armor and 200 hull points.
ShipRow typeRow() {
    ShipRow row;
    row.Name = "Hull 1";
    row.SPoints = 50.0f;
    row.APoints = 100.0f;
    row.HPoints = 200.0f;
    return row;
}

Ship shipWith(float s, float a, float h) {
    Ship ship;
    ship.SPoints = s;
    ship.APoints = a;
    ship.HPoints = h;
    ship.MSPoints = 50.0f;
    ship.MAPoints = 100.0f;
    ship.MHPoints = 200.0f;
    return ship;
}

TEST(StoredConditionTest, TheHullLeftIsStoredWithThePointsBelowItsTypesMaxima) {
    struct Case {
        const char* what;
        float s, a, h;
        StoredCondition expected;
        const char* text;
    };
    const Case cases[] = {
        {"full strength", 50.0f, 100.0f, 200.0f, {}, ""},
        {"shields down", 0.0f, 100.0f, 200.0f, {0.0f, std::nullopt, std::nullopt}, "shields 0%"},
        {"every part worn", 12.5f, 40.0f, 120.0f, {12.5f, 40.0f, 120.0f}, "shields 25%, armor 40%, hull 60%"},
        // A percent is rounded down, so a hull just short of full never reads 100%.
        {"hull a fraction short", 50.0f, 100.0f, 199.9f, {std::nullopt, std::nullopt, 199.9f}, "hull 99%"},
        {"a sliver of hull", 50.0f, 100.0f, 1.5f, {std::nullopt, std::nullopt, 1.5f}, "hull 0%"},
        // Less than nothing is stored as nothing; above the maximum as full.
        {"hull below nothing", 50.0f, 100.0f, -20.0f, {std::nullopt, std::nullopt, 0.0f}, "hull 0%"},
        {"shields above the type's maximum", 50.004f, 100.0f, 200.0f, {}, ""},
    };
    for (const Case& c : cases) {
        const StoredCondition stored = storedConditionOf(shipWith(c.s, c.a, c.h), typeRow());
        EXPECT_EQ(stored, c.expected) << c.what;
        EXPECT_EQ(stored.belowFull(), c.expected.belowFull()) << c.what;
        EXPECT_EQ(conditionText(stored, typeRow()), c.text) << c.what;

        // The hull boarded from storage, built new at its maxima, gets the
        // stored points back and keeps the maxima.
        Ship boarded = shipWith(50.0f, 100.0f, 200.0f);
        restoreStoredCondition(boarded, stored);
        EXPECT_FLOAT_EQ(boarded.SPoints, c.expected.SPoints.value_or(50.0f)) << c.what;
        EXPECT_FLOAT_EQ(boarded.APoints, c.expected.APoints.value_or(100.0f)) << c.what;
        EXPECT_FLOAT_EQ(boarded.HPoints, c.expected.HPoints.value_or(200.0f)) << c.what;
        EXPECT_FLOAT_EQ(boarded.MHPoints, 200.0f) << c.what;
    }
}

TEST(StoredConditionTest, ALoadedValueAtOrAboveItsMaximumIsFullStrength) {
    const StoredCondition loaded{50.0f, 100.001f, 80.0f};
    EXPECT_EQ(settledCondition(loaded, typeRow()), (StoredCondition{std::nullopt, std::nullopt, 80.0f}));
    EXPECT_FALSE(settledCondition(StoredCondition{50.0f, 100.0f, 200.0f}, typeRow()).belowFull());
}

}  // namespace
}  // namespace vk

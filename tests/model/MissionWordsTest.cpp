/*
 * Pins down the words chosen for an affinity and for a mission state, including the edges where
 * one word gives way to the next.
 */
#include <gtest/gtest.h>

#include "model/Mission.h"

namespace vk {
namespace {

TEST(MissionWordsTest, AffinityWordAtEveryBandEdge) {
    struct Case {
        int affinity;
        const char* word;
    };
    // Neighbouring rows sit on both sides of an edge, such as 78 and 77. Only 0 is "Ambivalent",
    // and the far values show that the outer bands have no limit.
    const Case cases[] = {
        {1000, "Allies"},      {78, "Allies"},         {77, "Friendly"},     {52, "Friendly"},
        {51, "Warm"},          {26, "Warm"},           {25, "Acquaintances"}, {1, "Acquaintances"},
        {0, "Ambivalent"},     {-1, "Cool"},           {-22, "Cool"},        {-23, "Suspicious"},
        {-48, "Suspicious"},   {-49, "Paranoid"},      {-74, "Paranoid"},    {-75, "Enemies"},
        {-1000, "Enemies"},
    };
    for (const auto& c : cases) {
        Relation r{"X", c.affinity};
        EXPECT_EQ(affinityWord(r), c.word) << c.affinity;
    }
}

TEST(MissionWordsTest, StateWordsAndUnknownOutsideTheCodes) {
    const char* words[] = {"In Progress", "Partially Completed", "Completed", "Closed", "Failed"};
    // The position in the array is the state code, so the order of the words matters.
    for (int code = 0; code < 5; ++code) {
        Mission m;
        m.Mission_State = code;
        EXPECT_EQ(missionStateWord(m), words[code]);
    }
    EXPECT_EQ(missionStateWord(-1), "Unknown");
    EXPECT_EQ(missionStateWord(5), "Unknown");
}

}  // namespace
}  // namespace vk

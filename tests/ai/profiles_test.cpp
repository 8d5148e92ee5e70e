// The strategy file and the assignment of profiles and search settings to the players.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "files/coded_file.h"
#include "rules/rules.h"

namespace rw {
namespace {

TEST(StrategyFile, TheShippedFileHoldsTwentyNineDistinctPersonalities) {
    std::memset(&ai.profile, 0, sizeof ai.profile);
    Read_strategy_file();
    std::set<std::string> names;
    std::set<std::vector<int16_t>> profiles;
    for (int k = 0; k < kPersonalities; ++k) {
        const std::string name = ai.asgard_name[k];
        EXPECT_FALSE(name.empty()) << k;
        EXPECT_LE(name.size(), 18u) << name;
        names.insert(name);
        profiles.insert(std::vector<int16_t>(ai.profile[k], ai.profile[k] + kProfileSize));
    }
    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(profiles.size(), 29u);
    EXPECT_EQ(std::memcmp(ai.profile[kMidgardSlot], ai.profile[0], sizeof ai.profile[0]), 0);
}

// Writes the plain text as a coded file in data/ and returns its path.
std::string Coded(const std::string& plain) {
    make_data_dir();
    const std::string plain_path = "data/strategy_test.txt";
    const std::string coded_path = "data/strategy_test.cod";
    std::FILE* f = std::fopen(plain_path.c_str(), "wb");
    std::fwrite(plain.data(), 1, plain.size(), f);
    std::fclose(f);
    EXPECT_TRUE(Code_copy(plain_path, coded_path, true));
    std::remove(plain_path.c_str());
    return coded_path;
}

TEST(StrategyFile, ShortLinesKeepTheOldNumbersAndLineEndsAreRemoved) {
    std::string plain;
    for (int k = 0; k < kPersonalities; ++k) {
        plain += "Name " + std::to_string(k) + (k == 1 ? "\r\n" : "\n");
        plain += k == 2 ? "1 2 3\n" : "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 -17\n";
    }
    for (auto& profile : ai.profile) {
        for (auto& u : profile) {
            u = 99;
        }
    }
    const std::string path = Coded(plain);
    Read_strategy_file(path.c_str());
    std::remove(path.c_str());
    EXPECT_STREQ(ai.asgard_name[0], "Name 0");
    EXPECT_STREQ(ai.asgard_name[1], "Name 1");
    EXPECT_EQ(ai.profile[0][16], -17);
    EXPECT_EQ(ai.profile[2][2], 3);
    EXPECT_EQ(ai.profile[2][3], 99);  // missing numbers are left as they were
    EXPECT_EQ(ai.profile[kMidgardSlot][16], -17);
}

TEST(StrategyFile, EighteenCharacterNamesWithWindowsLineEndsStayInStep) {
    std::string plain;
    for (int k = 0; k < kPersonalities; ++k) {
        plain += "Eighteen letters " + std::to_string(k % 10) + "\r\n";
        plain += "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 " + std::to_string(k) + "\r\n";
    }
    const std::string path = Coded(plain);
    Read_strategy_file(path.c_str());
    std::remove(path.c_str());
    EXPECT_STREQ(ai.asgard_name[0], "Eighteen letters 0");
    EXPECT_STREQ(ai.asgard_name[28], "Eighteen letters 8");
    EXPECT_EQ(ai.profile[28][16], 28);
}

TEST(StrategyFile, LongLinesAndAShortFileReadSafely) {
    // A name line is read 19 characters at a time and loses its last character: a longer name
    // is cut to 18, and the rest of its line is taken as the numbers line, so the records
    // after it are out of step. The file ends early. Nothing is written outside the tables.
    std::string plain = "A name far longer than eighteen characters\n1 2 3\nShort\n";
    plain += std::string(200, '7') + "\n";
    const std::string path = Coded(plain);
    Read_strategy_file(path.c_str());
    std::remove(path.c_str());
    EXPECT_STREQ(ai.asgard_name[0], "A name far longer ");
    EXPECT_STREQ(ai.asgard_name[1], "1 2 3");
    EXPECT_EQ(std::string(ai.asgard_name[2]), std::string(18, '7'));
    EXPECT_EQ(ai.profile[2][0], 32767);  // a number too large is held to 16 bits
}

TEST(StrategyFile, AMissingFileIsFatal) {
    EXPECT_DEATH(Read_strategy_file("rsys/no_such_file.cod"),
                 "Can't open file: rsys/no_such_file.cod");
}

TEST(Profiles, ComputerSidesGetTheirPersonalityMidgardSidesSlotTwentyNine) {
    for (int k = 0; k <= kMidgardSlot; ++k) {
        for (int u = 0; u < kProfileSize; ++u) {
            ai.profile[k][u] = static_cast<int16_t>(k * 100 + u);
        }
    }
    players.black_personality = 3;
    players.white_personality = 7;
    Params& params = game.params;
    params.level[0] = params.level[1] = 3;

    params.game_type = 0;
    Apply_settings();
    EXPECT_EQ(ai.active_profile[0][0], 300);
    EXPECT_EQ(ai.active_profile[1][0], 700);

    params.game_type = 1;
    params.midgard_colour = -1;
    Set_profiles();
    EXPECT_EQ(ai.active_profile[0][0], 2900);
    EXPECT_EQ(ai.active_profile[1][0], 700);

    params.midgard_colour = 1;
    Set_profiles();
    EXPECT_EQ(ai.active_profile[0][0], 300);
    EXPECT_EQ(ai.active_profile[1][0], 2900);

    params.game_type = 2;
    Set_profiles();
    EXPECT_EQ(ai.active_profile[0][0], 2900);
    EXPECT_EQ(ai.active_profile[1][0], 2900);
}

TEST(Profiles, ApplySettingsSetsDepthsAndWinOffsets) {
    Params& params = game.params;
    params.game_type = 0;
    params.level[0] = 2;
    params.level[1] = 5;
    Apply_settings();
    EXPECT_EQ(ai.max_depth[0], 2);
    EXPECT_EQ(ai.max_depth[1], 5);
    EXPECT_EQ(ai.start_depth[0], 1);
    EXPECT_EQ(ai.start_depth[1], 1);
    EXPECT_EQ(game.win_offset[0], 13);  // 3 x white's level, at most 13
    EXPECT_EQ(game.win_offset[1], 13);
    params.level[1] = 3;
    Apply_settings();
    EXPECT_EQ(game.win_offset[0], 9);
}

}  // namespace
}  // namespace rw

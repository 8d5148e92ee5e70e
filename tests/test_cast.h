// Test helper: a known cast of 29 personality names, with titles for the name search to pass
// over, and stand-in information pages for them.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ai/ai_state.h"
#include "stand_in_rsys.h"

namespace rw::test {

inline constexpr const char* kTestCast[kPersonalities] = {
    "Allfather",
    "Earl Ragnvald",
    "Queen Sigrid",
    "Harald son of Gorm",
    "Sigurd the Stout",
    "Thorfinn",
    "Gudrun the Grey",
    "Ottar the Black",
    "King Olaf",
    "Astrid",
    "Bjorn Ironside",
    "Ivar the Boneless",
    "Ragnhild",
    "Halfdan the Black",
    "Eirik Bloodaxe",
    "Gunnhild",
    "Hakon the Good",
    "Egil",
    "Freydis",
    "Leif the Lucky",
    "Thorgils",
    "Snorri",
    "Aud the Deep-Minded",
    "Grettir the Strong",
    "Njal",
    "Hallgerd",
    "Kveldulf",
    "Skallagrim",
    "Thora",
};

// Puts the test cast into the personality names.
inline void Use_test_cast() {
    for (int i = 0; i < kPersonalities; ++i) {
        std::snprintf(ai.asgard_name[i], sizeof ai.asgard_name[i], "%s", kTestCast[i]);
    }
    // The strong player's name is the program's own, after the cast's.
    std::snprintf(ai.asgard_name[kStrongPlayer], sizeof ai.asgard_name[kStrongPlayer], "%s",
                  kStrongPlayerName);
}

// Writes information file number's pages a, b, ... (count of them) into rsys/, each page
// saying which it is: "Information N page P" and a second line.
// The pages beyond count are removed.
inline void Write_info_pages(int number, int count) {
    for (int p = 0; p < 5; ++p) {
        const std::string path =
            "rsys/skras" + std::to_string(number) + static_cast<char>('a' + p) + ".cod";
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (p >= count) {
            continue;
        }
        Write_coded_text(path, "Information " + std::to_string(number) + " page " +
                                   std::to_string(p + 1) + "\nOf the hall and the siege.\n");
    }
}

}  // namespace rw::test

// Choosing the players of the settings screen: a person's (Midgard) name, a computer
// personality (Asgard) found by a typed, even misspelt, name, and a personality's information
// pages.
#pragma once

#include <cstdint>
#include <string>

namespace rw {

// A typed name is compared on its first 19 characters; a match needs 40 percent or less.
inline constexpr int kNameCompareLength = 19;
inline constexpr int kMatchThreshold = 40;

// Asks for a Midgard player's name. buffer (20 bytes) gets the first 19 characters, zero-filled,
// or "You" for an empty text. side -1 is black, anything else white. 1 when cancelled (buffer
// untouched), else 0.
int16_t get_midgard_name(int16_t x, int16_t y, char* buffer, int16_t side, const char* proposed);

// Asks for a computer personality by name (the cast, and outside the classic mode the strong
// player after it): an exact name (any case) is taken at once, a misspelt one is blinked and
// replaced by the closest name for a second OK, INFO shows the personality's pages; outside the
// classic mode Up and Down step through the offered names. On a confirmed choice *index is
// set. 1 when cancelled, else 0.
int16_t get_asgard_player(int16_t x, int16_t y, int16_t* index, int16_t side, const char* proposed);

// The paged information window of personality index at (x, y), 395 x 270; the area is grey
// afterwards.
void asgard_info(int16_t x, int16_t y, int16_t index, const char* name);

// The name's first word that is not a title ("king", "earl", "son", "of", "the", "queen", or
// the beginning of one), with the separator that directly follows it; empty when the name holds
// only titles and separators.
std::string main_word(const std::string& name);

// The edit distance of the two names (case ignored) as a percentage of the longer one; 100
// when both are empty.
int16_t name_distance(const std::string& a, const std::string& b);

// The offered player whose name is nearest the typed one (its first 19 characters): by whole
// names, or by main words where the whole names are more than 40 percent apart; the first in
// list order wins a tie. *distance gets the percentage.
int16_t nearest_personality(const std::string& typed, int16_t* distance);

// The information page file of personality index, page 0 ... 4 ("rsys/skras15a.cod").
std::string info_page_name(int16_t index, int16_t page);

}  // namespace rw

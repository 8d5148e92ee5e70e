// The rules as a value: rules strings read and written, refusals, and the rule sets by name.
#include "rules/rule_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rules/rules.h"
#include "rules/tafl_text.h"

namespace rw {
namespace {

RuleSet read(const std::string& text) {
    RuleSet rules;
    std::string reason;
    EXPECT_TRUE(Read_rule_set(text, &rules, &reason)) << text << ": " << reason;
    return rules;
}

TEST(RuleSetText, EveryKnownRuleSetReadsAndWritesItsOwnString) {
    for (const RuleSetId id : kRuleSetIds) {
        for (int16_t n : {5, 7, 9, 11, 13}) {
            if (id != RuleSetId::kRuneward && n != 5) {
                continue;  // one board of their own
            }
            const std::string text = Rule_set_string(id, n);
            SCOPED_TRACE(text);
            const RuleSet rules = read(text);
            EXPECT_EQ(Rule_set_text(rules), text);
            EXPECT_EQ(read(Rule_set_text(rules)), rules);
            EXPECT_EQ(Rule_set_of(id, n), rules);
        }
    }
    // Our string is the one our records write.
    for (int16_t n : {5, 7, 9, 11, 13}) {
        EXPECT_EQ(Rule_set_string(RuleSetId::kRuneward, n), Tafl_rules(n));
    }
}

TEST(RuleSetText, OurStringSaysOurRulesIncludingWhatItCannotSpell) {
    for (int16_t n : {5, 7, 9, 11, 13}) {
        SCOPED_TRACE(n);
        const RuleSet r = Runeward_rule_set(n);
        EXPECT_EQ(r.size, n);
        int16_t layout[kMaxBoard][kMaxBoard];
        Initial_layout(n, layout);
        EXPECT_EQ(std::memcmp(r.layout, layout, sizeof layout), 0);
        EXPECT_EQ(r.escape, Escape::kEdge);
        EXPECT_TRUE(r.attackers_first);
        EXPECT_EQ(r.repetition, Repetition::kDraw);
        EXPECT_FALSE(r.surround);
        EXPECT_TRUE(r.king_armed);
        EXPECT_EQ(r.king_strength, KingStrength::kStrong);
        EXPECT_TRUE(r.corners.squares.empty());
        ASSERT_EQ(r.throne.squares.size(), 1u);
        EXPECT_EQ(r.throne.squares[0], (Square{Centre_of(n), Centre_of(n)}));
        // All pass over the throne, only the king stops there and may come back.
        EXPECT_EQ(r.throne.pass & (kAttackerBit | kDefenderBit | kKingBit),
                  kAttackerBit | kDefenderBit | kKingBit);
        EXPECT_EQ(r.throne.stop & r.throne.reenter & (kAttackerBit | kDefenderBit | kKingBit),
                  kKingBit);
        // The string says the empty throne is hostile to nobody; our own rules make it hostile
        // to the king alone.
        EXPECT_EQ(r.throne.hostile_empty, 0);
        EXPECT_TRUE(r.own.empty_throne_hostile_to_king);
        EXPECT_TRUE(r.own.king_taken_after_any_move);
        EXPECT_TRUE(r.own.no_move_draws);
        EXPECT_EQ(r.own.move_limit, kHistorySize);
        EXPECT_EQ(r.shieldwall, Shieldwall::kNone);
        EXPECT_FALSE(r.edge_fort);
        EXPECT_FALSE(r.linnaean);
    }
}

TEST(RuleSetText, OurOwnRulesFollowTheEntriesAlone) {
    const RuleSet ours = Runeward_rule_set(7);
    // Another order, the defaults left out, a name and another layout: still our rules.
    const RuleSet reordered =
        read("dim:7 name:Mine cenhe: cor: atkf:y surf:n esc:e start:/t5K/7/7/7/7/7/7/");
    EXPECT_EQ(reordered.own, ours.own);
    // One entry other: the notation's rules alone.
    for (const char* entries :
         {"esc:e surf:n atkf:y cor: cenhe: tfr:w", "esc:e surf:n atkf:y cor: cenhe: ka:n",
          "esc:e surf:n cor: cenhe:K",
          "esc:e surf:n atkf:y cor: cenhe: cenh:", "esc:e surf:n atkf:y cor: cenhe: sw:w",
          "esc:e surf:n cor:a1 cenhe:", "esc:e surf:n atkf:n cor: cenhe:"}) {
        const RuleSet other = read(std::string("dim:7 ") + entries + " start:/t5K/7/7/7/7/7/7/");
        EXPECT_EQ(other.own, RuleSet::Own{}) << entries;
    }
}

TEST(RuleSetText, DefaultsOtherOrdersAndStartiReadToTheSameValue) {
    // Fetlar says little: the notation's defaults fill the rest.
    const RuleSet fetlar = Rule_set_of(RuleSetId::kFetlar);
    EXPECT_EQ(fetlar.escape, Escape::kCorner);
    EXPECT_TRUE(fetlar.surround);
    EXPECT_EQ(fetlar.corners.squares, (std::vector<Square>{{0, 0}, {0, 10}, {10, 0}, {10, 10}}));
    EXPECT_EQ(fetlar.corners.hostile, kAllPieceLetters);
    EXPECT_EQ(fetlar.corners.stop, kKingBit);
    EXPECT_EQ(fetlar.throne.hostile, kAttackerBit);
    EXPECT_EQ(fetlar.throne.hostile_empty, kAllPieceLetters);
    EXPECT_EQ(fetlar.own, RuleSet::Own{});
    // Tablut's lists keep the letters of pieces not played here, to write them back.
    const RuleSet tablut = Rule_set_of(RuleSetId::kTablut);
    EXPECT_EQ(tablut.king_strength, KingStrength::kStrongAtThrone);
    EXPECT_EQ(tablut.throne.stop, 0);
    EXPECT_TRUE(tablut.linnaean);
    EXPECT_NE(Rule_set_text(tablut).find("cenp:tcnkTCNK"), std::string::npos);

    // The same rules in another order, top row first, squares without commas: one value, which
    // writes in the writer's order.
    const std::string given =
        "name:Mine starti:/1tt4/7/7/3K3/7/7/7/ dim:7 linc:y cor:a1g7 ks:w esc:c sw:s swf:n";
    const RuleSet rules = read(given);
    EXPECT_EQ(rules.layout[6][1], kBlack);  // b7
    EXPECT_EQ(rules.layout[3][3], kKing);
    EXPECT_EQ(rules.corners.squares, (std::vector<Square>{{0, 0}, {6, 6}}));
    const std::string written = Rule_set_text(rules);
    EXPECT_EQ(written,
              "dim:7 name:Mine esc:c ks:w cor:a1,g7 sw:s swf:n linc:y "
              "start:/7/7/7/3K3/7/7/1tt4/");
    EXPECT_EQ(read(written), rules);
    // An entry changed in the value is written though not given.
    RuleSet changed = rules;
    changed.edge_fort = true;
    EXPECT_NE(Rule_set_text(changed).find(" efe:y "), std::string::npos);
    EXPECT_EQ(read(Rule_set_text(changed)).edge_fort, true);
}

TEST(RuleSetText, RefusalsNameTheEntry) {
    const std::string start = " start:/3t3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/";
    struct Case {
        std::string text;
        const char* reason_part;
    };
    const Case cases[] = {
        {"dim:7 nj:y" + start, "nj:y"},
        {"dim:7 cj:s" + start, "cj:s"},
        {"dim:7 spd:2" + start, "spd:2"},
        {"dim:7 ber:y" + start, "ber:y"},
        {"dim:7 efo:y" + start, "efo:y"},
        {"dim:7 start:/3t3/3t3/3T3/ttTKTtc/3T3/3t3/3t3/", "commanders (c)"},
        {"dim:7 start:/3t3/3N3/3T3/ttTKTtt/3T3/3t3/3t3/", "knights (N)"},
        {"dim:7 start:/3m3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/", "mercenaries (m)"},
        {"dim:7 start:/3t3/3t3/3G3/ttTKTtt/3T3/3t3/3t3/", "guards (G)"},
        {"dim:7 esc:x" + start, "esc:x"},
        {"dim:7 ks:" + start, "ks:"},
        {"dim:7 tfr:dw" + start, "tfr:dw"},
        {"dim:7 sw:y" + start, "sw:y"},
        {"dim:7 cor:h1" + start, "cor:h1"},
        {"dim:7 cen:d4x" + start, "cen:d4x"},
        {"dim:7 cenp:tX" + start, "cenp:tX"},
        {"dim:7 cen:a1" + start, "a1 both a corner"},
        {"dim:8" + start, "dim:8"},
        {"dim:15" + start, "dim:15"},
        {"esc:c" + start, "dim:N"},
        {"dim:7 esc:c", "start: or starti:"},
        {"dim:7 esc:c esc:e" + start, "esc twice"},
        {"dim:7 starti:/7/7/7/3K3/7/7/7/" + start, "both start: and starti:"},
        {"dim:7 start:/3t3/3t3/3T3/ttTTTtt/3T3/3t3/3t3/", "0 kings"},
        {"dim:7 start:/3K3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/", "2 kings"},
        {"dim:9" + start, "not dim:9"},
        {"dim:7 start:/3t3/", "start:/3t3/"},
        {"dim:7 esc" + start, "\"esc\" is not key:value"},
    };
    for (const Case& c : cases) {
        RuleSet rules = Runeward_rule_set(5);
        const RuleSet before = rules;
        std::string reason;
        EXPECT_FALSE(Read_rule_set(c.text, &rules, &reason)) << c.text;
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << c.text << ": " << reason;
        EXPECT_EQ(rules, before) << c.text;
    }
    // The jumps of pieces none of our layouts has are read and change nothing.
    const RuleSet plain = read("dim:7" + start);
    RuleSet with_jumps = read("dim:7 nj:n cj:n" + start);
    EXPECT_NE(with_jumps.given, plain.given);
    with_jumps.given = plain.given;
    EXPECT_EQ(with_jumps, plain);
}

TEST(RuleSetNames, EveryRuleSetIsFoundByItsNameAndItsStringsName) {
    for (const RuleSetId id : kRuleSetIds) {
        RuleSetId found = RuleSetId::kRuneward;
        EXPECT_TRUE(Find_rule_set(Rule_set_name(id), &found)) << Rule_set_name(id);
        EXPECT_EQ(found, id);
    }
    RuleSetId found = RuleSetId::kRuneward;
    EXPECT_TRUE(Find_rule_set("sea_battle", &found));
    EXPECT_EQ(found, RuleSetId::kSeaBattle);
    EXPECT_TRUE(Find_rule_set("BRANDUB", &found));
    EXPECT_EQ(found, RuleSetId::kBrandubh);
    EXPECT_FALSE(Find_rule_set("Hnefatafl", &found));
    EXPECT_FALSE(Find_rule_set("", &found));
    EXPECT_EQ(Rule_set_of(RuleSetId::kSeaBattle).name, "Sea_Battle");
}

}  // namespace
}  // namespace rw

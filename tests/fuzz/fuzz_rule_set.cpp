// Fuzz target: a rules string on the first line, then bytes that choose moves. A rule set read
// is written and read again to the same value and string; its game is played by the referee,
// which must offer a move whenever the game goes on, take only enemy pieces, and take back
// exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_set.h"
#include "rules/rule_set_play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t line_end = std::min(input.find('\n'), input.size());
    const std::string_view text = input.substr(0, line_end);
    rw::RuleSet rules;
    std::string reason;
    if (!rw::Read_rule_set(text, &rules, &reason)) {
        if (reason.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    const std::string written = rw::Rule_set_text(rules);
    rw::RuleSet again;
    if (!rw::Read_rule_set(written, &again, &reason) || !(again == rules) ||
        rw::Rule_set_text(again) != written) {
        std::abort();  // what the writer writes, the reader reads to the same value
    }
    rw::RuleGame game(rules);
    for (size_t i = line_end + 1; i < size; ++i) {
        const std::vector<rw::Move> moves = game.Legal_moves();
        if (moves.empty()) {
            if (!game.Outcome().Over()) {
                std::abort();  // a side without a move has ended the game
            }
            return 0;
        }
        const rw::Move m = moves[data[i] % moves.size()];
        const int16_t side = game.Side();
        int16_t before[rw::kMaxBoard][rw::kMaxBoard];
        for (int r = 0; r < rw::kMaxBoard; ++r) {
            for (int c = 0; c < rw::kMaxBoard; ++c) {
                before[r][c] = r < rules.size && c < rules.size ? game.Cell(r, c) : 0;
            }
        }
        const std::optional<rw::RulePlay> play = game.Play(m);
        if (!play.has_value()) {
            std::abort();  // every move offered is played
        }
        for (const rw::Square& s : play->captures) {
            if (before[s.row][s.col] != -side || game.Cell(s.row, s.col) != rw::kEmpty) {
                std::abort();  // only enemies, and the king never, leave the board
            }
        }
        if (data[i] % 7 == 0) {
            const rw::RuleOutcome outcome = game.Outcome();
            if (!game.Take_back() || game.Side() != side || game.Legal_moves() != moves) {
                std::abort();
            }
            for (int r = 0; r < rules.size; ++r) {
                for (int c = 0; c < rules.size; ++c) {
                    if (game.Cell(r, c) != before[r][c]) {
                        std::abort();  // taken back exactly
                    }
                }
            }
            if (!(game.Play(m)->outcome == outcome)) {
                std::abort();
            }
        }
    }
    return 0;
}

// Fuzz target: the tafl record reader on any text. A record it accepts (of any rule set) is
// written again from its rules, start and moves, and that record must read back to the same
// rules, moves and result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/tafl_record.h"
#include "rules/checked_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static auto record = std::make_unique<rw::TaflRecord>();
    static auto again = std::make_unique<rw::TaflRecord>();
    std::string reason;
    if (!rw::Read_tafl_record(text, record.get(), &reason)) {
        if (reason.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    rw::TaflRecordTags tags;
    tags.attackers = record->attackers;
    tags.defenders = record->defenders;
    if (!record->ended_by_rules && record->result != rw::TaflResult::kUnfinished) {
        tags.result = record->result;
        tags.termination = record->ending;
    }
    std::vector<rw::Move> moves;
    for (const rw::TaflMove& m : record->moves) {
        moves.push_back(m.move);
    }
    const std::string written =
        rw::Tafl_record_text(tags, record->rules, record->start, record->first_side, moves);
    if (!rw::Read_tafl_record(written, again.get(), &reason)) {
        std::abort();  // what the writer writes, the reader reads
    }
    if (again->moves.size() != record->moves.size() || again->result != record->result ||
        again->ended_by_rules != record->ended_by_rules || again->size != record->size ||
        rw::Is_our_rule_set(again->rules) != rw::Is_our_rule_set(record->rules) ||
        (!rw::Is_our_rule_set(record->rules) &&
         rw::Rule_set_text(again->rules) != rw::Rule_set_text(record->rules))) {
        std::abort();
    }
    for (size_t i = 0; i < record->moves.size(); ++i) {
        if (!(again->moves[i].move == record->moves[i].move)) {
            std::abort();
        }
    }
    return 0;
}

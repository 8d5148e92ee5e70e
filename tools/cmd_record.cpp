// runeward-tool record: a saved game written as a record in tafl notation, and a record read,
// checked and turned into a saved game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ai/profiles.h"
#include "files/coded_file.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/safe_file.h"
#include "game/saved_game.h"
#include "game/tafl_record.h"
#include "private_data_folder.h"
#include "rules/checked_game.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

constexpr const char* kUsage = "FILE.rwg [--out FILE] | --read FILE [--save OUT.rwg]";

int usage(const char* why) {
    std::fprintf(stderr, "%s\nusage: runeward-tool record %s\n", why, kUsage);
    return 2;
}

// Writes text to path whole or not at all, or to standard output when path is empty.
bool write_out(const std::string& path, const std::string& text) {
    if (path.empty()) {
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
               std::fflush(stdout) == 0;
    }
    SafeFile file;
    return file.Begin(path) && Write_bytes(file.stream(), text.data(), text.size()) &&
           file.Finish();
}

int write_record(const std::string& path, const std::string& out) {
    std::string reason;
    const auto saved = Read_saved_game_file(path, &reason);
    if (saved == nullptr) {
        std::fprintf(stderr, "%s is refused: %s\n", path.c_str(), reason.c_str());
        return 1;
    }
    if (saved->no_game == 1) {
        std::fprintf(stderr, "%s holds no game\n", path.c_str());
        return 1;
    }
    Install_saved_game(*saved);
    TaflRecordTags tags;
    tags.attackers = saved->black_name;
    tags.defenders = saved->white_name;
    tags.date = Tafl_date_of_record_line(saved->record_lines[0]);
    // A result the rules did not give (a forfeit, a resignation), kept in the record's lines.
    for (const std::string& line : saved->record_lines) {
        TaflResult result = TaflResult::kUnfinished;
        std::string how;
        if (Read_decided_line(line, &result, &how)) {
            tags.result = result;
            tags.termination = how;
        }
    }
    if (!write_out(out, Tafl_record_text(tags))) {
        std::fprintf(stderr, "cannot write %s\n", out.empty() ? "the record" : out.c_str());
        return 1;
    }
    return 0;
}

// The record's rule set by its name and board.
std::string rules_named(const TaflRecord& r) {
    const std::string variant = Rule_set_variant(r.rules);
    return variant.empty() ? "a rule set without a name" : variant;
}

void print_summary(const TaflRecord& r) {
    std::printf("Attackers: %s\n", r.attackers.c_str());
    std::printf("Defenders: %s\n", r.defenders.c_str());
    if (!Is_our_rule_set(r.rules)) {
        std::printf("Rules: %s\n", rules_named(r).c_str());
    }
    std::printf("Board size: %d\n", r.size);
    if (!r.from_layout) {
        std::printf("Start: a position set up\n");
    }
    std::printf("Half-moves: %zu\n", r.moves.size());
    const char* words = r.result == TaflResult::kBlackWon   ? "black won"
                        : r.result == TaflResult::kWhiteWon ? "white won"
                        : r.result == TaflResult::kDraw     ? "a draw"
                                                            : "unfinished";
    std::string result = words;
    if (!r.ending.empty() && r.ending != words) {
        result += ": " + r.ending;
    }
    if (!r.ended_by_rules && r.result != TaflResult::kUnfinished) {
        result += " (as the record says; by the rules the game goes on)";
    }
    std::printf("Result: %s\n", result.c_str());
    if (!r.ignored_tags.empty()) {
        std::string keys;
        for (const std::string& key : r.ignored_tags) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
        std::printf("Tags not read: %s\n", keys.c_str());
    }
}

// The record's game saved as a game between two players at the board.
int save_game(const TaflRecord& r, const std::string& path) {
    // The game evaluates every move of its record with the Midgard players' profile.
    if (!std::ifstream(kStrategyFile)) {
        std::fprintf(stderr,
                     "--save needs the game's %s in this folder: the record lines of the "
                     "saved game carry the evaluations made with it\n",
                     kStrategyFile);
        return 1;
    }
    Read_strategy_file();
    const PrivateDataFolder folder;
    if (!folder.Made()) {
        return 1;
    }
    Play_tafl_record(r);
    return Save_played_game(path);
}

int read_record(const std::string& path, const std::string& save) {
    std::error_code error;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in && !std::filesystem::is_directory(path, error)) {
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (!in || in.bad() || std::filesystem::is_directory(path, error)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    TaflRecord record;
    std::string reason;
    if (!Read_tafl_record(text, &record, &reason)) {
        std::fprintf(stderr, "%s is refused: %s\n", path.c_str(), reason.c_str());
        return 1;
    }
    print_summary(record);
    // A saved game holds a game of the rule sets the game offers.
    if (RuleSetId id{}; !save.empty() && !Named_rule_set(record.rules, &id)) {
        std::fprintf(stderr, "%s is a game of %s, not a rule set the game offers: not saved\n",
                     path.c_str(), rules_named(record).c_str());
        return 1;
    }
    return save.empty() ? 0 : save_game(record, save);
}

// Whether the two names name the same file (the same file under another name, a link to it,
// "./x" for "x"); false when the second does not exist yet.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

int run_record(const std::vector<std::string>& args) {
    std::string file, out, read, save;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--out" || a == "--read" || a == "--save") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                return usage((a + " needs a file name").c_str());
            }
            std::string& value = a == "--out" ? out : a == "--read" ? read : save;
            if (!value.empty()) {
                return usage((a + " is given twice").c_str());
            }
            value = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usage(("unknown option " + a).c_str());
        } else if (!file.empty()) {
            return usage("one saved game at a time");
        } else {
            file = a;
        }
    }
    if (!read.empty()) {
        if (!file.empty() || !out.empty()) {
            return usage("--read takes no saved game and no --out");
        }
        if (save == read || same_file(read, save)) {
            return usage(("--save " + save + " would write over the record it reads").c_str());
        }
        return read_record(read, save);
    }
    if (file.empty()) {
        return usage("which saved game?");
    }
    if (!save.empty()) {
        return usage("--save goes with --read");
    }
    if (out == file || same_file(file, out)) {
        return usage(("--out " + out + " would write over the saved game it reads").c_str());
    }
    return write_record(file, out);
}

const RegisterCommand record_command({"record", kUsage, run_record});

}  // namespace
}  // namespace rw::tool

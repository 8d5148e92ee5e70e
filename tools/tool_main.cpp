// runeward-tool: developer commands (coded files, perft, the engine, matches, records ...).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/command_line.h"
#include "files/game_folders.h"
#include "rules/checked_game.h"
#include "tool_command.h"

namespace rw::tool {

namespace {
// A function-local static, so the static RegisterCommand objects in the cmd_*.cpp files can add to
// it during static initialisation whatever order their files are initialised in.
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}
}  // namespace

RegisterCommand::RegisterCommand(const Command& command) {
    // Names are not checked for duplicates; main runs the first registered command whose name
    // matches.
    registry().push_back(command);
}

const std::vector<Command>& commands() {
    return registry();
}

const std::string* option(const std::vector<std::string>& args, const char* name) {
    // Stopping at i + 1 keeps a trailing "--name" with no value from counting: {"--depth", "5"}
    // gives "5", and {"--depth"} alone gives nullptr. The first occurrence wins.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) {
            return &args[i + 1];
        }
    }
    return nullptr;
}

bool int_option(const std::vector<std::string>& args, const char* name, long fallback,
                long* value) {
    const std::string* text = option(args, name);
    if (text == nullptr) {
        *value = fallback;
        return true;
    }
    char* end = nullptr;
    *value = std::strtol(text->c_str(), &end, 10);
    // strtol stops at the first character that is not a digit, so "12x" leaves end at 'x' and is
    // refused. An empty value would leave end at '\0', so it is refused separately.
    if (text->empty() || *end != '\0') {
        std::fprintf(stderr, "%s needs a number, not \"%s\"\n", name, text->c_str());
        return false;
    }
    return true;
}

bool rules_option(const std::vector<std::string>& args, const char* command, int16_t size,
                  RuleSet* rules) {
    const std::string* text = option(args, "--rules");
    // Without --rules, our own rules are played on the size x size board.
    if (text == nullptr) {
        *rules = Runeward_rule_set(size);
        return true;
    }
    std::string reason;
    if (!Rule_set_from(*text, size, rules, &reason)) {
        std::fprintf(stderr, "%s --rules: %s\n", command, reason.c_str());
        return false;
    }
    // A rule set recognised as ours must have the standard layout for its board size, which is
    // compared byte by byte.
    if (Is_our_rule_set(*rules) && std::memcmp(rules->layout, Runeward_rule_set(rules->size).layout,
                                               sizeof rules->layout) != 0) {
        std::fprintf(stderr, "%s --rules: our own rules are played from their own layout\n",
                     command);
        return false;
    }
    RuleSetId id{};
    // --size is accepted only when the --rules text is found by name as the Runeward set. A rule
    // string with --size therefore fails here even when it describes our rules.
    if (option(args, "--size") != nullptr &&
        !(Find_rule_set(*text, &id) && id == RuleSetId::kRuneward)) {
        std::fprintf(stderr,
                     "%s: --size goes with our own rules (--rules Runeward or none); the rule "
                     "set gives its own board\n",
                     command);
        return false;
    }
    return true;
}

int check_signature(const std::string& signature, const std::string* expected_path,
                    const char* whose) {
    if (expected_path == nullptr) {
        return 0;
    }
    // A missing or unreadable file leaves in failed, so it is reported as a difference, along with
    // the full new signature.
    std::ifstream in(*expected_path, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    if (!in || expected.str() != signature) {
        std::fprintf(stderr, "%s signature differs from %s. It is now:\n%s", whose,
                     expected_path->c_str(), signature.c_str());
        return 1;
    }
    std::printf("%s signature matches %s.\n", whose, expected_path->c_str());
    return 0;
}

}  // namespace rw::tool

namespace {

// The usage of every command: on standard output with status 0 when asked for, on standard
// error with status 2 after a mistake.
int usage(std::FILE* to, int status) {
    std::fprintf(to, "usage: runeward-tool COMMAND [ARGS]  (COMMAND --help: its usage alone)\n");
    for (const auto& command : rw::tool::commands()) {
        std::fprintf(to, "  %s %s\n", command.name, command.usage);
    }
    return status;
}

bool asks_for_help(const char* word) {
    return std::strcmp(word, "--help") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no command given, the usage goes to standard error with status 2.
    if (argc < 2) {
        return usage(stderr, 2);
    }
    if (std::strcmp(argv[1], "help") == 0 || asks_for_help(argv[1])) {
        return usage(stdout, 0);
    }
    // The command's arguments start after the program name and the command name.
    std::vector<std::string> args(argv + 2, argv + argc);
    // A command followed by --help (anywhere among its arguments) gives its usage and does
    // nothing else.
    for (const auto& command : rw::tool::commands()) {
        // Only a known command name gets its own usage. An unknown command with --help falls
        // through to the "unknown command" message.
        if (std::strcmp(command.name, argv[1]) == 0 &&
            std::any_of(argv + 2, argv + argc, asks_for_help)) {
            std::printf("usage: runeward-tool %s %s\n", command.name, command.usage);
            return 0;
        }
    }
    // Away from a checkout (an installed tool started by another program, say), the game's data
    // files are read where the game finds them; the tool still writes into data/ where it runs.
    if (!std::filesystem::is_directory("rsys")) {
        // The data folder is saved before Find_game_folders and restored after it, so only the
        // data files' location moves while writes still go to data/ here.
        const std::string data = rw::game_folders.data;
        std::string where;
        rw::Find_game_folders(argv[0], RUNEWARD_RSYS_FROM_EXECUTABLE, RUNEWARD_INSTALLED_RSYS,
                              &where);
        rw::game_folders.data = data;
    }
    for (const auto& command : rw::tool::commands()) {
        if (std::strcmp(command.name, argv[1]) == 0) {
            // The command's return value becomes the tool's exit status.
            return command.run(args);
        }
    }
    std::fprintf(stderr, "unknown command \"%s\"\n", argv[1]);
    return usage(stderr, 2);
}

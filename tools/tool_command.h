// Subcommands of runeward-tool: each source file cmd_*.cpp registers its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/rule_set.h"

namespace rw::tool {

struct Command {
    const char* name;
    const char* usage;  // the arguments, shown by "runeward-tool help"
    int (*run)(const std::vector<std::string>& args);
};

// Registers a subcommand; used through a static RegisterCommand object in its file.
struct RegisterCommand {
    explicit RegisterCommand(const Command& command);
};

const std::vector<Command>& commands();

// Reads the value of "--name VALUE" from args (nullptr when absent).
const std::string* option(const std::vector<std::string>& args, const char* name);

// Reads an integer option; fallback when absent; false (with a message) when not a number.
bool int_option(const std::vector<std::string>& args, const char* name, long fallback, long* value);

// The rule set of "--rules NAME|STRING" (Rule_set_from; Runeward on the size x size board), or
// our own rules on that board without it. False, with the reason on the error output after the
// command's name, for a name or string it does not know, our own rules from another layout, or
// --size given with another rule set (which gives its own board).
bool rules_option(const std::vector<std::string>& args, const char* command, int16_t size,
                  RuleSet* rules);

// Compares a bench's signature with the file at expected_path (nothing to do when null): 0 when
// they match, 1 with the new signature on stderr when they differ or the file cannot be read.
// whose: the search the messages name ("The search's", "The strong search's").
int check_signature(const std::string& signature, const std::string* expected_path,
                    const char* whose);

}  // namespace rw::tool

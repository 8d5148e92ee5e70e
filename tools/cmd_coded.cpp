// runeward-tool encode / decode: turn plain text into a coded file and back.
#include <cstdio>

#include "files/coded_file.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// Gives exit status 2 when the argument count is not two and 1 when Code_copy fails. Otherwise it
// gives 0. The encode flag sets the direction passed to Code_copy and the command name shown in
// the usage line.
int code(const std::vector<std::string>& args, bool encode) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: runeward-tool %s IN OUT\n", encode ? "encode" : "decode");
        return 2;
    }
    if (!Code_copy(args[0], args[1], encode)) {
        std::fprintf(stderr, "cannot read %s or write %s\n", args[0].c_str(), args[1].c_str());
        return 1;
    }
    return 0;
}

int run_encode(const std::vector<std::string>& args) {
    return code(args, true);
}
int run_decode(const std::vector<std::string>& args) {
    return code(args, false);
}

// Each registration pairs a command name and its argument summary with the handler that runs it.
const RegisterCommand encode_command({"encode", "IN OUT", run_encode});
const RegisterCommand decode_command({"decode", "IN OUT", run_decode});

}  // namespace
}  // namespace rw::tool

// Fuzz target: the coded-text reader. The input, coded into a file, reads back decoded byte for
// byte; read line by line it gives lines no longer than asked and no more than it holds; and read
// as the strategy file (names and numbers of the personalities) it is taken without a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ai/profiles.h"
#include "files/coded_file.h"

namespace {

const std::string& file_name() {
    static const std::string name = "/tmp/fuzz-coded-" + std::to_string(getpid()) + ".txt";
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!rw::Write_coded_file(file_name(), text)) {
        return 0;
    }
    std::string decoded;
    if (!rw::Read_coded_file(file_name(), &decoded) || decoded != text) {
        std::abort();
    }
    // Line by line, with a count taken from the first byte: the bytes come back in order, each
    // line without its line end.
    const int count = size > 0 ? 2 + data[0] % 100 : 80;
    rw::TextLines lines(decoded);
    std::string joined;
    char buffer[128];
    int read = 0;
    while ((read = lines.Read_line(buffer, count)) > 0) {
        const size_t length = std::strlen(buffer);
        if (length > static_cast<size_t>(count)) {
            std::abort();
        }
        joined.append(buffer, length);
    }
    if (joined.size() > text.size()) {
        std::abort();
    }
    rw::Read_strategy_file(file_name().c_str());
    return 0;
}

// The counted file operations and their test-only fault.
#include "files/file_ops.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rw {

// The one state shared by every wrapper below, and the place where tests set fail_at, trace and
// after_change.
FileOpsState file_ops_state;

namespace {

FileOpsState& state = file_ops_state;

// Names are recorded only while trace is set, so a stream opened while it was unset shows as "?".
std::string stream_name(std::FILE* stream) {
    for (const auto& [open, name] : state.stream_names) {
        if (open == stream) {
            return name;
        }
    }
    return "?";
}

// Counts the operation; true when it is the one to fail. Costs an increment and a comparison
// while no test is looking.
bool fails(const char* what, const std::string& path) {
    // Every call is counted, a faulted one too, so the numbers in the trace are the ones fail_at
    // is compared with.
    ++state.count;
    if (state.trace != nullptr) {
        state.trace->push_back(std::to_string(state.count) + " " + what + " " + path);
    }
    // count is at least 1 here, so fail_at 0 never matches; a match happens once, since count only
    // grows past it.
    if (state.count != state.fail_at) {
        return false;
    }
    // The fault sets errno as a failing device would, for callers that report it.
    errno = EIO;
    return true;
}

bool fails(const char* what, std::FILE* stream) {
    // The linear search for the name is made only while tracing; otherwise an empty path is
    // passed.
    return fails(what, state.trace != nullptr ? stream_name(stream) : std::string());
}

void mark_failed(std::FILE* stream) {
    // The stream stays listed until Close, so Has_failed keeps reporting the fault although ferror
    // is clear.
    state.failed_streams.push_back(stream);
}

// A mode that can change the file: writing, appending, updating or creating it.
bool writes(const char* mode) {
    // Example: "wb", "a", "wbx" and "r+b" count as writing; "r" and "rb" do not.
    return std::strpbrk(mode, "wax+") != nullptr;
}

void changed() {
    if (state.after_change != nullptr) {
        state.after_change();
    }
}

}  // namespace

namespace file_ops {

// A faulted open never reaches fopen, so no file is created or truncated.
std::FILE* Open(const std::string& path, const char* mode) {
    if (fails((std::string("open(") + mode + ")").c_str(), path)) {
        return nullptr;
    }
    std::FILE* stream = std::fopen(path.c_str(), mode);
    if (stream != nullptr && state.trace != nullptr) {
        state.stream_names.emplace_back(stream, path);
    }
    // Only a successful open in a writing mode is listed; its Close later calls after_change.
    if (stream != nullptr && writes(mode)) {
        state.writers.push_back(stream);
    }
    return stream;
}

bool Write(std::FILE* stream, const void* bytes, size_t count) {
    if (fails("write", stream)) {
        mark_failed(stream);
        return false;
    }
    return std::fwrite(bytes, 1, count, stream) == count;
}

bool Write_text(std::FILE* stream, const std::string& text) {
    return Write(stream, text.data(), text.size());
}

bool Flush(std::FILE* stream) {
    if (fails("flush", stream)) {
        mark_failed(stream);
        return false;
    }
    return std::fflush(stream) == 0;
}

bool Close(std::FILE* stream) {
    // The close is counted first but the stream is still closed whatever the fault says, so a
    // test's failed close leaks no stream.
    const bool fault = fails("close", stream);
    if (!state.failed_streams.empty()) {
        std::erase(state.failed_streams, stream);
    }
    if (!state.stream_names.empty()) {
        std::erase_if(state.stream_names,
                      [stream](const auto& entry) { return entry.first == stream; });
    }
    const auto writer = std::find(state.writers.begin(), state.writers.end(), stream);
    const bool was_writer = writer != state.writers.end();
    if (was_writer) {
        state.writers.erase(writer);
    }
    // False when fclose fails or the close was the faulted operation.
    const bool closed = std::fclose(stream) == 0 && !fault;
    // after_change runs once fclose has returned, even when the close reported a failure; a failed
    // rename or remove below returns before calling it.
    if (was_writer) {
        changed();
    }
    return closed;
}

bool Rename(const std::string& from, const std::string& to) {
    if (fails("rename", from + " " + to)) {
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    changed();
    return true;
}

bool Remove(const std::string& path) {
    if (fails("remove", path)) {
        return false;
    }
    if (std::remove(path.c_str()) != 0) {
        return false;
    }
    changed();
    return true;
}

bool Has_failed(std::FILE* stream) {
    return std::ferror(stream) != 0 ||
           std::find(state.failed_streams.begin(), state.failed_streams.end(), stream) !=
               state.failed_streams.end();
}

}  // namespace file_ops

uint64_t File_operations() {
    return state.count;
}

void Fail_file_operation(uint64_t k) {
    // Counted from the current total: with count 10, k = 3 sets fail_at 13, so the third operation
    // from now fails.
    state.fail_at = k == 0 ? 0 : state.count + k;
}

}  // namespace rw

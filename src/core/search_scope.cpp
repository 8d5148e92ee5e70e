// The count of the searches playing on the rules' state, and the hook called as the first begins.
#include "core/search_scope.h"

#include <utility>

namespace rw {

namespace {

int running = 0;
std::function<void()> begins_hook;

}  // namespace

SearchScope::SearchScope() {
    if (running == 0 && begins_hook) {
        begins_hook();
    }
    ++running;
}

SearchScope::~SearchScope() {
    --running;
}

bool Search_running() {
    return running > 0;
}

void Set_search_begins_hook(std::function<void()> hook) {
    begins_hook = std::move(hook);
}

}  // namespace rw

// The searches' scope: running while any scope is held, nested scopes counted, and the hook
// called once as the first begins, before the search has changed anything.
#include <gtest/gtest.h>

#include <optional>

#include "core/search_scope.h"

namespace rw {
namespace {

TEST(SearchScope, RunsWhileAnyIsHeldAndCallsTheHookAsTheFirstBegins) {
    int calls = 0;
    bool running_at_call = true;
    Set_search_begins_hook([&] {
        ++calls;
        running_at_call = Search_running();
    });
    EXPECT_FALSE(Search_running());
    {
        const SearchScope outer;
        EXPECT_TRUE(Search_running());
        {
            const SearchScope inner;
            EXPECT_TRUE(Search_running());
        }
        EXPECT_TRUE(Search_running());
    }
    EXPECT_FALSE(Search_running());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(running_at_call);
    // A second search calls it again; without a hook nothing is called.
    { const SearchScope again; }
    EXPECT_EQ(calls, 2);
    Set_search_begins_hook(nullptr);
    { const SearchScope quiet; }
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Search_running());
}

}  // namespace
}  // namespace rw

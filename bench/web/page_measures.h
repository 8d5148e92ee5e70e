// The developer's measures in the web page (make web-bench runs them through web_measures.mjs):
// the search's bench, what the input check costs the search, how soon a key pauses a search.
#pragma once

#include <string>

namespace rw {

// Runs the measure the page's address asked for: "--bench" (three rounds of the search's bench),
// "--bench-input-check" (what the input check costs the search) or "--pause-latency" (how soon a
// key pauses a search). Its exit status; 2 for a name that is no measure.
int Run_page_measure(const std::string& name);

}  // namespace rw

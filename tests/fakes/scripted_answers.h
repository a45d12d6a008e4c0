#pragma once
// The answers a recording window gives, from a test's script: each question takes the next answer
// of its kind. A question the script has no answer for fails the test, naming the last call, and
// is answered with none (a cancel).
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace vext::test {

template <class T> T takeScripted(std::deque<T>& script, T none, const std::vector<std::string>& calls) {
    if (script.empty()) {
        ADD_FAILURE() << "unscripted: " << (calls.empty() ? std::string("(no call)") : calls.back());
        return none;
    }
    T answer = std::move(script.front());
    script.pop_front();
    return answer;
}

} // namespace vext::test

// The message a failing call leaves for the error report, for tests that check it to the letter.
#pragma once

#include <string>
#include <utility>

#include "core/failure.h"

namespace velmora::test {

// The message of the TFailure that action throws; "(no failure)" when it throws none.
template <typename TAction>
std::string FailureOf(TAction&& action) {
    try {
        std::forward<TAction>(action)();
    } catch (const TFailure& failure) {
        return failure.what();
    }
    return "(no failure)";
}

}  // namespace velmora::test

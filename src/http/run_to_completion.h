// Runs one coroutine on an io_context until it completes: the client's requests, and the reading
// of canned bytes by tests and fuzzers.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <exception>
#include <optional>
#include <utility>

namespace velmora {

// Returns the coroutine's result or throws its exception. Other work left on io (a look-up
// abandoned at its deadline) does not keep it waiting.
template <typename T>
T RunToCompletion(boost::asio::io_context& io, boost::asio::awaitable<T> task) {
    std::optional<T> result;
    std::exception_ptr failure;
    boost::asio::co_spawn(io, std::move(task), [&](std::exception_ptr error, T value) {
        failure = error;
        result.emplace(std::move(value));
    });
    io.restart();
    while (!result && io.run_one()) {
    }
    if (failure) std::rethrow_exception(failure);
    return std::move(result).value();
}

}  // namespace velmora

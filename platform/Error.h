// The one exception type of the engine layer: a data file that cannot be used, or a misuse of the
// engine by the game (calling a method by a name that was never registered). Game logic never
// throws; these reach the command line or a test.
#pragma once

#include <stdexcept>
#include <string>

namespace fb {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

} // namespace fb

#pragma once
// An argument outside its valid range: what() is the message alone, paramName() the argument.
#include <stdexcept>
#include <string>

namespace loam::game {

class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}

    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace loam::game

// Test double of the message service for the units of this folder: every
// message is recorded; terminating letters throw FatalMessage, as the
// exception error modes do, so that a test can check the key and arguments.
#pragma once
#include <exception>
#include <string>
#include <vector>

#include "vb/types.h"

struct CapturedMessage {
    std::string typ;
    std::string key;
    std::vector<std::string> valk;
    std::vector<Int> vali;
    std::vector<double> valr;
};

struct FatalMessage : std::exception {
    std::string key;
    explicit FatalMessage(std::string k) : key(std::move(k)) {}
    const char* what() const noexcept override { return key.c_str(); }
};

std::vector<CapturedMessage>& captured_messages();
// Keys of the captured messages, in order, then clears the record.
std::vector<std::string> take_keys();

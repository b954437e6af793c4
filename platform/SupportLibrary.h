#pragma once

#include <cstdint>
#include <string>

namespace splash {

// The three calls of the support library that the language file loader relies on.
class SupportLibrary {
public:
    virtual ~SupportLibrary() = default;

    // -1 only for an existing ordinary file; any other value means it does not exist.
    virtual std::int32_t Exist(const std::string& path) = 0;
    // Transforms `text` in place, keeping its length; each call starts afresh.
    virtual void Encrypt2(std::string& text, const std::string& passPhrase) = 0;
    // -1: append the text line as a new entry without merging. The item may be rewritten.
    virtual std::int32_t CSNull(std::string& item) = 0;
};

}  // namespace splash

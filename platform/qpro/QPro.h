#pragma once

#include <cstdint>
#include <string>

#include "platform/FileSystem.h"
#include "platform/SupportLibrary.h"

namespace splash {

// Our own stand-in for the support library QPRO32.DLL, with the guarantees the language file
// loader relies on and nothing more.
class QPro : public SupportLibrary {
public:
    explicit QPro(const FileSystem& files) : files_(files) {}

    // -1 for an existing ordinary file (or a link to one); 0 for anything else, folders included.
    std::int32_t Exist(const std::string& path) override;
    // XORs every byte with a keystream that depends on every character of `passPhrase` and on
    // the byte's position in `text`. Length-preserving, its own inverse, and each call starts at
    // position 0, so the same call enciphers and deciphers, and a header and a body enciphered
    // in two calls are independent of each other.
    void Encrypt2(std::string& text, const std::string& passPhrase) override;
    // -1 for an empty item, 0 for any other; the item is left unchanged.
    std::int32_t CSNull(std::string& item) override;

private:
    const FileSystem& files_;
};

}  // namespace splash

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 of a byte sequence, fed in pieces; the programming record names the bytes a write
// sent by it, so that the same hash means the same programming whatever file held it.
class cmcSha256 {
public:
    cmcSha256();
    void Add(const uint8_t* data, size_t n);
    // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards.
    std::string Hex();

private:
    void Block(const uint8_t* p);
    uint32_t m_h[8];
    uint8_t m_buf[64];
    size_t m_used = 0;
    uint64_t m_bytes = 0;
};

/*
 * Checks the hash functions against fixed digests in hex. The hex() helpers turn raw bytes into
 * text, so a mismatch prints readably.
 */
#include "platform/store/sha256.h"

#include <gtest/gtest.h>

namespace rt::store {
namespace {

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes) s += digits[c >> 4], s += digits[c & 15];
    return s;
}
// Passes the size explicitly, since a digest may contain zero bytes.
std::string hex(const Sha256::Digest& d) { return hex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size())); }

// The inputs exercise the padding: the 56-byte one leaves no room for the length in its first
// 64-byte block and needs a second, and 1000 bytes make 15 full blocks and 40 over.
TEST(Sha256, KnownDigests) {
    const struct {
        std::string input, digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(Sha256::hash(c.input)), c.digest) << c.input.size();
}

TEST(Sha256, HmacAndPbkdf2) {
    EXPECT_EQ(hex(hmacSha256("key", "The quick brown fox jumps over the lazy dog")),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    // 64 bytes take two output blocks, so this case checks the block counter; the 4096-iteration
    // one checks the repeated XOR within a single block.
    EXPECT_EQ(hex(pbkdf2Sha256("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(hex(pbkdf2Sha256("password", "salt", 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

}  // namespace
}  // namespace rt::store

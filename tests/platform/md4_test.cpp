/*
 * Compares platform::md4Hex with known lower-case hex digests, first for the reference strings,
 * then for text holding NUL bytes.
 */
#include "platform/md4.h"

#include <gtest/gtest.h>

TEST(Md4, DigestsOfTheReferenceSuite) {
    // The inputs of 62 and 80 characters take two 64-byte blocks each, as padding adds at least
    // nine bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"", "31d6cfe0d16ae931b73c59d7e0c089c0"},
        {"a", "bde52cb31de33e46245e05fbdbd6fb24"},
        {"abc", "a448017aaf21d8525fc10ae87aa6729d"},
        {"message digest", "d9130a8164549fe818874806e1c7014b"},
        {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "043f8582f241db351ce627e153e7f0e4"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "e33b4ddc9c38f2199c3e7b164fcc0536"},
    };
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(platform::md4Hex(input), digest) << input;
    }
}

// Bytes after a NUL are digested too: the text is not cut at the first zero byte.
TEST(Md4, DigestsEveryBytePastANul) {
    // The explicit length keeps the NUL and what follows; from the literal alone the string would
    // be just "a".
    EXPECT_EQ(platform::md4Hex(std::string("a\0b", 3)), "a52ae77eebdaf052b969448174a2626c");
    EXPECT_EQ(platform::md4Hex(std::string("a\0", 2)), "186cb09181e2c2ecaac768c47c729904");
}

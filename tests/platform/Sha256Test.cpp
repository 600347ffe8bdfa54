// SHA-256 digests through libcrypto: the published test vectors, and a file read in pieces gives
// the digest of its whole text.
#include "platform/Sha256.h"

#include "ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(Sha256, GivesThePublishedDigests) {
    struct Case {
        const char* name;
        std::string text;
        const char* hex;
    };
    const Case cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a million a", std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sha256::OfText(c.text), c.hex);
    }
}

TEST(Sha256, FileDigestIsThatOfItsBytesWithItsSize) {
    ScratchFolder folder;
    const std::string path = (folder / "table.txt").string();
    // Larger than one piece of the reader, with bytes of every value.
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    std::ofstream(path, std::ios::binary) << bytes;
    const auto digest = Sha256::OfFile(path);
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(digest->size, bytes.size());
    EXPECT_EQ(digest->hex, Sha256::OfText(bytes));
    EXPECT_FALSE(Sha256::OfFile((folder / "no such file").string()).has_value());
}

} // namespace

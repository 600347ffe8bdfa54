/*
 * Turns arbitrary 8-bit text into UTF-8 XML character data. The text is first decoded as strict
 * UTF-8; if any sequence fails, the whole text is read again byte by byte through the Western
 * Windows code page table. The resulting code points are then escaped through MarkupEntity, which
 * the report's HTML shares, or re-encoded as UTF-8.
 */
#include "platform/XmlText.h"

#include <cstdint>
#include <optional>

namespace {

// Stands in both for code page bytes the table leaves unused and for characters XML cannot hold.
constexpr char32_t kReplacement = 0xFFFD;

// Bytes 0x80..0x9F of the Western Windows code page; 0 where the code page leaves a byte unused.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The code points of strictly valid UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF), or nothing when the text is not such.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t cp;
        char32_t minimum;
        if (lead < 0x80) {
            out += lead;
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // The last continuation byte sits at i + extra, so it must be below the size. A two-byte
        // lead as the final byte fails here instead of reading past the end.
        if (i + extra >= bytes.size())
            return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Rejects overlong forms, for example C0 80, which decodes to 0, below the minimum 0x80.
        // It also rejects surrogates and anything above U+10FFFF, so every decoded code point can
        // be re-encoded.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        out += cp;
        i += extra + 1;
    }
    return out;
}

std::u32string DecodeWindows1252(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char32_t cp = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b;
        // A table entry of 0 marks an unused byte: 0x81 gives U+FFFD. A real zero byte stays 0
        // here, and XmlText replaces it later as a control character.
        out += cp == 0 && b != 0 ? kReplacement : cp;
    }
    return out;
}

// Expects cp at most U+10FFFF, which both decoders guarantee. For example, U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string_view MarkupEntity(char32_t c, bool apostrophe) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        // Without apostrophe escaping the character stands for itself, like any character with no
        // entity.
        return apostrophe ? "&apos;" : "";
    default:
        return "";
    }
}

std::string XmlText(std::string_view bytes) {
    std::optional<std::u32string> utf8 = DecodeUtf8(bytes);
    // One invalid sequence anywhere switches the whole text to the code page, never a mix of the
    // two readings.
    const std::u32string text = utf8 ? std::move(*utf8) : DecodeWindows1252(bytes);
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Apostrophes are always escaped, so the output also fits single-quoted attributes.
        // Characters below U+0020 and U+FFFE or U+FFFF become U+FFFD.
        if (const std::string_view entity = MarkupEntity(cp, true); !entity.empty())
            out += entity;
        else
            AppendUtf8(out, cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF ? kReplacement : cp);
    }
    return out;
}

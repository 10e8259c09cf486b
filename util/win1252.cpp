/*
 * Converts between Windows-1252 bytes and QString, one character per byte. Bytes outside
 * 0x80..0x9F map to the same code point, and bytes in that range go through kHigh. Encoding
 * reverses this with byteFor, which returns -1 for a character the set lacks.
 */
#include "util/win1252.h"

namespace {
// 0x80..0x9F; 0 marks the five undefined positions (decoded as the C1 control of that code).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    // The reverse lookup scans all 32 entries; zero entries never match, since c is at least 0x80
    // here.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] == 0) return c; // undefined slots round-trip
    return -1;
}
} // namespace

namespace win1252 {

QString decode(const char* data, qsizetype size) {
    QString out;
    out.resize(size);
    QChar* d = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

std::optional<QByteArray> encode(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteFor(text[i].unicode());
        // One unencodable character fails the whole text; firstUnencodable finds it for a message.
        if (b < 0) return std::nullopt;
        out[i] = static_cast<char>(b);
    }
    return out;
}

QChar firstUnencodable(const QString& text) {
    for (QChar c : text)
        if (byteFor(c.unicode()) < 0) return c;
    return QChar();
}

} // namespace win1252

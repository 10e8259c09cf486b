/*
 * Holds a generated report as flat arrays. Primitives sit in items and are grouped into band
 * spans, and pageBands gives each page's first band. Texts, fonts and pictures are stored once and
 * referred to by index. Generation brackets each page with beginPage and endPage, so pageCount and
 * find see only finished pages. deserialize reads back the order serialize writes, rejects counts
 * and indexes that point outside the data, then rebuilds the string index.
 */
#include "reports/document.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <stdexcept>

namespace rpt {

namespace {

constexpr quint32 kMagic = 0x54535250; // "TSRP"
constexpr quint32 kVersion = 1;

[[noreturn]] void invalidFile() {
    throw std::runtime_error("invalid report file");
}

} // namespace

// The bands run from this page's entry in pageBands to the next page's, or to the end of bands for
// the last page.
std::pair<quint32, quint32> Document::bandRange(int page) const {
    const quint32 first = pageBands.at(size_t(page));
    const quint32 end =
        size_t(page) + 1 < pageBands.size() ? pageBands[size_t(page) + 1] : quint32(bands.size());
    return {first, end};
}

// Relies on a page's bands holding consecutive items: bands starting at items 40 (count 12) and 52
// (count 8) give [40, 60). A page without bands gives {0, 0}.
std::pair<quint32, quint32> Document::itemRange(int page) const {
    const auto [firstBand, endBand] = bandRange(page);
    if (firstBand == endBand) return {0, 0};
    const BandSpan& last = bands[endBand - 1];
    return {bands[firstBand].first, last.first + last.count};
}

// Decodes on first use and caches the result; a picture that fails to decode stays null and is
// tried again on the next call.
const QImage& Document::image(quint32 picture) const {
    if (m_images.size() != pictures.size()) m_images.resize(pictures.size());
    QImage& img = m_images[qsizetype(picture)];
    if (img.isNull()) img = QImage::fromData(pictures.at(qsizetype(picture)));
    return img;
}

// Picks the smallest power of two, at least 16, that keeps the table at most half full: 100 texts
// give 256 slots.
void StringIndex::reserve(qsizetype texts) {
    size_t size = 16;
    while (size < size_t(texts) * 2)
        size *= 2;
    if (size > m_slots.size()) resize(size);
}

// Slots keep their hashes, so growing never reads the strings again.
void StringIndex::resize(size_t size) {
    // Builds an empty table and swaps it in; the size must be a power of two for the masking in
    // place.
    std::vector<Slot> old(size, Slot{});
    old.swap(m_slots);
    for (const Slot& s : old)
        if (s.id) place(s);
}

void StringIndex::place(const Slot& slot) {
    const size_t mask = m_slots.size() - 1;
    size_t i = slot.hash & mask;
    while (m_slots[i].id)
        i = (i + 1) & mask;
    m_slots[i] = slot;
}

quint32 StringIndex::intern(QStringList& strings, const QString& text) {
    // Grows when one more entry would pass half the slots, so the probe below always reaches an
    // empty slot.
    if (m_slots.empty() || (m_count + 1) * 2 > m_slots.size())
        resize(std::max<size_t>(16, m_slots.size() * 2));
    const quint32 hash = quint32(qHash(text, 0));
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i].id) {
        // Hashes are compared first to skip most string comparisons. Ids are stored one higher, so
        // number 0 is kept as id 1.
        if (m_slots[i].hash == hash && strings[m_slots[i].id - 1] == text) return m_slots[i].id - 1;
        i = (i + 1) & mask;
    }
    strings.append(text);
    m_slots[i] = Slot{hash, quint32(strings.size())};
    ++m_count;
    return quint32(strings.size() - 1);
}

// Places every string without comparing them, so it relies on the list holding each text once, as
// intern leaves it.
void StringIndex::rebuild(const QStringList& strings) {
    m_slots.clear();
    reserve(strings.size());
    for (qsizetype n = 0; n < strings.size(); ++n)
        place(Slot{quint32(qHash(strings[n], 0)), quint32(n + 1)});
    m_count = size_t(strings.size());
}

quint32 Document::intern(const QString& text) {
    return m_stringIndex.intern(strings, text);
}

// A linear search by equality. deserialize accepts at most 0xFFFF fonts, whose indexes fit this
// quint16.
quint16 Document::fontIndex(const FontSpec& font) {
    const qsizetype i = fonts.indexOf(font);
    if (i >= 0) return quint16(i);
    fonts.append(font);
    return quint16(fonts.size() - 1);
}

// Keyed by source path, so a file named twice is read once; an unreadable file throws before
// anything is appended.
quint32 Document::pictureIndex(const QString& source) {
    auto it = m_pictureIndex.constFind(source);
    if (it != m_pictureIndex.cend()) return *it;
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("picture not found: " + source.toStdString());
    pictures.append(f.readAll());
    const quint32 id = quint32(pictures.size() - 1);
    m_pictureIndex.insert(source, id);
    return id;
}

QList<SearchHit> Document::find(const QString& needle) const {
    QList<SearchHit> hits;
    if (needle.isEmpty()) return hits;
    // Each distinct string is tested once, however many primitives print it; unfinished pages are
    // skipped.
    std::vector<bool> matches(size_t(strings.size()));
    for (qsizetype i = 0; i < strings.size(); ++i)
        matches[size_t(i)] = strings[i].contains(needle, Qt::CaseInsensitive);
    for (int page = 0; page < m_completePages; ++page) {
        const auto [first, end] = itemRange(page);
        for (quint32 i = first; i < end; ++i)
            if (items[i].kind == Primitive::Kind::Text && matches[items[i].ref])
                hits.append({page, i});
    }
    return hits;
}

QStringList Document::pageTexts(int page) const {
    QStringList texts;
    const auto [first, end] = itemRange(page);
    for (quint32 i = first; i < end; ++i)
        if (items[i].kind == Primitive::Kind::Text) texts.append(text(items[i]));
    return texts;
}

void Document::reserve(size_t itemCount, qsizetype texts) {
    items.reserve(itemCount);
    strings.reserve(texts);
    m_stringIndex.reserve(texts);
}

// Call this before the page's first band is added; endPage then counts the page.
void Document::beginPage() {
    pageBands.push_back(quint32(bands.size()));
}

void Document::endPage() {
    m_completePages = int(pageBands.size());
}

QByteArray Document::serialize() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << title << pageSize << qint32(orientation);
    out << qint32(fonts.size());
    for (const FontSpec& f : fonts)
        out << f.family << f.pointSize << f.bold;
    out << strings << pictures;
    // Floats become 4 bytes from here, giving the 36-byte primitive and 17-byte band records that
    // deserialize checks counts against.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint32(items.size());
    for (const Primitive& p : items)
        out << quint8(p.kind) << p.alignment << p.font << p.x << p.y << p.w << p.h << p.ref
            << p.color << p.fill << p.pen;
    out << quint32(bands.size());
    for (const BandSpan& b : bands)
        out << b.first << b.count << b.top << b.height << quint8(b.kind);
    out << quint32(pageBands.size());
    for (quint32 p : pageBands)
        out << p;
    return bytes;
}

Document Document::deserialize(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion) invalidFile();
    Document d;
    qint32 orientation = 0, fontCount = 0;
    in >> d.title >> d.pageSize >> orientation >> fontCount;
    if (in.status() != QDataStream::Ok || fontCount < 0 || fontCount > 0xFFFF) invalidFile();
    d.orientation =
        orientation == QPageLayout::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    for (qint32 i = 0; i < fontCount; ++i) {
        FontSpec f;
        in >> f.family >> f.pointSize >> f.bold;
        d.fonts.append(f);
    }
    in >> d.strings >> d.pictures;
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // Each count is checked against what the file can still hold before anything is reserved.
    const auto readCount = [&](auto& records, qint64 recordSize) {
        quint32 count = 0;
        in >> count;
        // For example, 1000 items need 36000 unread bytes, so a corrupt count fails before the
        // records are resized.
        if (in.status() != QDataStream::Ok ||
            qint64(count) * recordSize > in.device()->bytesAvailable())
            invalidFile();
        records.resize(count);
    };
    readCount(d.items, 36);
    for (Primitive& p : d.items) {
        quint8 kind = 0;
        in >> kind >> p.alignment >> p.font >> p.x >> p.y >> p.w >> p.h >> p.ref >> p.color >>
            p.fill >> p.pen;
        if (kind > quint8(Primitive::Kind::Picture) || p.font >= d.fonts.size()) invalidFile();
        p.kind = Primitive::Kind(kind);
        // For lines and rectangles the limit exceeds every quint32, so their ref is not checked.
        const qsizetype limit = p.kind == Primitive::Kind::Text      ? d.strings.size()
                                : p.kind == Primitive::Kind::Picture ? d.pictures.size()
                                                                     : qsizetype(1) << 32;
        if (qsizetype(p.ref) >= limit) invalidFile();
    }
    readCount(d.bands, 17);
    for (BandSpan& b : d.bands) {
        quint8 kind = 0;
        in >> b.first >> b.count >> b.top >> b.height >> kind;
        // The sum is taken in 64 bits so a large first plus count cannot wrap past the check.
        if (kind > quint8(BandKind::GroupFooter) || quint64(b.first) + b.count > d.items.size())
            invalidFile();
        b.kind = BandKind(kind);
    }
    readCount(d.pageBands, 4);
    quint32 previous = 0;
    for (quint32& p : d.pageBands) {
        in >> p;
        // Page starts must not decrease or pass the band count, so bandRange stays within bands.
        if (p < previous || p > d.bands.size()) invalidFile();
        previous = p;
    }
    if (in.status() != QDataStream::Ok || d.pageBands.empty()) invalidFile();
    d.m_stringIndex.rebuild(d.strings);
    d.m_completePages = int(d.pageBands.size());
    d.m_complete = true;
    return d;
}

bool Document::operator==(const Document& o) const {
    // Leaves out the string index, picture lookup, image cache and complete flag.
    return title == o.title && pageSize == o.pageSize && orientation == o.orientation &&
           fonts == o.fonts && strings == o.strings && pictures == o.pictures && items == o.items &&
           bands == o.bands && pageBands == o.pageBands && m_completePages == o.m_completePages;
}

} // namespace rpt

#pragma once

#include "reports/template.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// A generated report: pages of positioned primitives in millimetres from the paper's top
// left corner. Texts are interned (each distinct string is held once), pictures are held
// once as their encoded bytes. Painting, the exporters and the saved file all read this.
namespace rpt {

struct Primitive {
    enum class Kind : quint8 { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    quint8 alignment = 0; // Qt::Alignment bits (horizontal and vertical)
    quint16 font = 0;     // index into Document::fonts
    float x = 0, y = 0, w = 0, h = 0;
    quint32 ref = 0; // string of a text, picture of a picture
    QRgb color = 0;  // text or pen; alpha 0: none
    QRgb fill = 0;   // rectangle fill; alpha 0: none
    float pen = 0;   // pen width, mm
    bool operator==(const Primitive&) const = default;
};

// One printed band: its primitives are items[first, first + count).
struct BandSpan {
    quint32 first = 0;
    quint32 count = 0;
    float top = 0;
    float height = 0;
    BandKind kind = BandKind::Detail;
    bool operator==(const BandSpan&) const = default;
};

struct SearchHit {
    int page = 0;
    quint32 item = 0;
    bool operator==(const SearchHit&) const = default;
};

// Finds a text's number among a document's strings: open addressing over (hash, number)
// pairs, compact enough to stay in the cache for the hundreds of thousands of distinct
// texts of a long report.
class StringIndex {
public:
    void reserve(qsizetype texts);
    // The number of `text` in `strings`, appended when new.
    quint32 intern(QStringList& strings, const QString& text);
    void rebuild(const QStringList& strings);

private:
    struct Slot {
        quint32 hash = 0;
        quint32 id = 0; // number + 1; 0 marks an empty slot
    };
    void resize(size_t size);
    void place(const Slot& slot); // into the first free slot from its hash
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

class Document {
public:
    QString title;
    QSizeF pageSize; // mm
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QList<FontSpec> fonts;
    QStringList strings;
    QList<QByteArray> pictures; // encoded (JPEG, PNG)
    std::vector<Primitive> items;
    std::vector<BandSpan> bands;
    std::vector<quint32> pageBands; // index of each page's first band

    // Pages whose bands are all placed (a page being generated is not counted).
    int pageCount() const { return m_completePages; }
    bool isComplete() const { return m_complete; }
    // The bands and primitives of one complete page.
    std::pair<quint32, quint32> bandRange(int page) const;
    std::pair<quint32, quint32> itemRange(int page) const;
    const QString& text(const Primitive& p) const { return strings.at(qsizetype(p.ref)); }
    const QImage& image(quint32 picture) const;

    quint32 intern(const QString& text);
    quint16 fontIndex(const FontSpec& font);
    quint32 pictureIndex(const QString& source); // loads the file once; throws when unreadable

    // Every text that holds the needle (case-insensitive), in page order.
    QList<SearchHit> find(const QString& needle) const;
    // Every text of a page, in print order.
    QStringList pageTexts(int page) const;

    // Generation bookkeeping.
    void reserve(size_t items, qsizetype texts);
    void beginPage();
    void endPage();
    void finish() { m_complete = true; }

    // The engine's own file format, for saving from the preview and loading again.
    QByteArray serialize() const;
    static Document deserialize(const QByteArray& bytes); // throws std::runtime_error

    bool operator==(const Document& o) const;

private:
    StringIndex m_stringIndex;
    QHash<QString, quint32> m_pictureIndex;
    mutable QList<QImage> m_images;
    int m_completePages = 0;
    bool m_complete = false;
};

} // namespace rpt

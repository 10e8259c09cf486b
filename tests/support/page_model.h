#pragma once

// Reading a generated report's page model in tests: its bands and the texts printed in them.

#include "reports/document.h"

#include <QList>
#include <QStringList>

// The bands of one kind, on every page or on one.
inline QList<const rpt::BandSpan*> bandsOf(const rpt::Document& doc, rpt::BandKind kind,
                                           int page = -1) {
    QList<const rpt::BandSpan*> spans;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (page >= 0 && p != page) continue;
        const auto [first, end] = doc.bandRange(p);
        for (quint32 b = first; b < end; ++b)
            if (doc.bands[b].kind == kind) spans.append(&doc.bands[b]);
    }
    return spans;
}

// The texts a band prints, in order.
inline QStringList textsOf(const rpt::Document& doc, const rpt::BandSpan& band) {
    QStringList texts;
    for (quint32 i = band.first; i < band.first + band.count; ++i)
        if (doc.items[i].kind == rpt::Primitive::Kind::Text) texts << doc.text(doc.items[i]);
    return texts;
}

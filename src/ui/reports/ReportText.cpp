#include "reports/ReportText.h"

#include <QPainter>

namespace k417 {

ReportText::ReportText(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {
    ascent_ = raw_.isValid() ? raw_.ascent() : 0;
    run_.setRawFont(raw_);
}

const ReportText::Glyph& ReportText::glyph(QChar c) {
    auto at = glyphs_.find(c.unicode());
    if (at != glyphs_.end()) {
        return *at;
    }
    Glyph g;
    if (raw_.isValid() && raw_.supportsCharacter(c)) {
        const QList<quint32> index = raw_.glyphIndexesForString(QString(c));
        if (index.size() == 1 && index[0] != 0) {
            g.index = index[0];
            g.advance = raw_.advancesForGlyphIndexes(index).value(0).x();
            g.found = true;
        }
    }
    return *glyphs_.insert(c.unicode(), g);
}

void ReportText::draw(QPainter& painter, double x, double top, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    indexes_.clear();
    positions_.clear();
    double at = 0;
    for (const QChar c : text) {
        const Glyph& g = glyph(c);
        if (!g.found) {
            // Not one glyph per character: the ordinary way draws it right.
            painter.setFont(font_);
            painter.drawText(QRectF(x, top, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
            return;
        }
        if (c != QLatin1Char(' ')) {
            indexes_.append(g.index);
            positions_.append(QPointF(at, 0));
        }
        at += g.advance;
    }
    if (indexes_.isEmpty()) {
        return;
    }
    run_.setGlyphIndexes(indexes_);
    run_.setPositions(positions_);
    painter.drawGlyphRun(QPointF(x, top + ascent_), run_);
}

}  // namespace k417

/*
 * Caches the glyph index and advance of each character in one font and gathers the glyphs of many
 * cells into a single run. add takes a whole cell or refuses it. flush draws everything gathered
 * with one drawGlyphRun. draw is the ordinary path for cells that add refused. Gathered cells
 * appear only after flush.
 */
#include "reports/ReportText.h"

#include <QPainter>

namespace k417 {

ReportText::ReportText(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {
    // Without a valid raw font no glyph is ever found, so every add fails and draw is used.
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
        // Index 0 is the font's missing glyph. A character that maps to several glyphs, or to
        // none, is left to ordinary text drawing.
        if (index.size() == 1 && index[0] != 0) {
            g.index = index[0];
            g.advance = raw_.advancesForGlyphIndexes(index).value(0).x();
            g.found = true;
        }
    }
    // Misses are cached too, so a failing character is looked up only once.
    return *glyphs_.insert(c.unicode(), g);
}

bool ReportText::add(double x, double top, double width, const QString& text) {
    const qsizetype kept = indexes_.size();
    const double baseline = top + ascent_;
    double at = 0;
    for (const QChar c : text) {
        const Glyph& g = glyph(c);
        if (!g.found) {
            // Removes this cell's glyphs added so far, so the run holds only whole cells.
            indexes_.resize(kept);
            positions_.resize(kept);
            return false;  // not one glyph per character: the ordinary way draws it right
        }
        // Spaces move the pen forward but add no glyph.
        if (c != QLatin1Char(' ')) {
            indexes_.append(g.index);
            positions_.append(QPointF(x + at, baseline));
        }
        at += g.advance;
    }
    // The width is checked after the whole text; e.g. in a 60-unit cell, a text advancing 63 is
    // refused whole.
    if (at > width) {
        indexes_.resize(kept);
        positions_.resize(kept);
        return false;
    }
    return true;
}

void ReportText::flush(QPainter& painter) {
    if (!indexes_.isEmpty()) {
        run_.setGlyphIndexes(indexes_);
        run_.setPositions(positions_);
        // Positions are absolute page coordinates, so the run is drawn at the origin.
        painter.drawGlyphRun(QPointF(0, 0), run_);
    }
    indexes_.clear();
    positions_.clear();
}

void ReportText::draw(QPainter& painter, double x, double top, const QString& text) const {
    painter.setFont(font_);
    // The huge rectangle keeps the text from wrapping or being cut by the rectangle; only the
    // painter's clip limits it.
    painter.drawText(QRectF(x, top, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace k417

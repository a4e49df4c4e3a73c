#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QVector>

class QPainter;

namespace k417 {

// Short one-line texts of a table report (cells, numbers, times) drawn as glyph runs: each
// character's glyph and advance is looked up once, so a page of thousands of cells skips
// text layout and shaping. A character the font has no glyph for falls back to drawText.
class ReportText {
  public:
    explicit ReportText(const QFont& font);

    // The text from (x, top), its first line's top at top (as AlignLeft | AlignTop).
    void draw(QPainter& painter, double x, double top, const QString& text);

  private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0;
        bool found = false;
    };
    const Glyph& glyph(QChar c);

    QFont font_;
    QRawFont raw_;
    double ascent_ = 0;
    QHash<ushort, Glyph> glyphs_;
    QGlyphRun run_;
    QVector<quint32> indexes_;
    QVector<QPointF> positions_;
};

}  // namespace k417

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
// text layout and shaping, and the cells of a page gathered into one run cost the page
// description one text object instead of one per cell.
class ReportText {
  public:
    explicit ReportText(const QFont& font);

    // Gathers the text at (x, top), its top at top (as AlignLeft | AlignTop), when it ends
    // within width; false when it does not (it is then not gathered) or when the font has no
    // glyph of its own for one of its characters.
    bool add(double x, double top, double width, const QString& text);
    // Draws what was gathered and starts again.
    void flush(QPainter& painter);
    // The text at once, in the ordinary way (cut where the painter's clip says).
    void draw(QPainter& painter, double x, double top, const QString& text) const;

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

/*
 * Copies to the output every data record in which at least one chosen field's value passes the
 * mode's border test against that choice's min and max. SelectionFrame handles the output file and
 * progress around the visitor.
 */
#include "selection/ValueSelection.h"

#include "archive/RecordLayout.h"
#include "archive/RecordStatus.h"
#include "archive/ValueText.h"
#include "selection/SelectionFrame.h"

namespace k417 {

bool ValueSelection::modeFromName(const QString& name, Mode& mode) {
    if (name == QLatin1String("MIN")) {
        mode = Mode::Min;
    } else if (name == QLatin1String("MIN_MAX")) {
        mode = Mode::MinMax;
    } else if (name == QLatin1String("pozaMIN_MAX")) {
        mode = Mode::OutsideMinMax;
    } else if (name == QLatin1String("MAX")) {
        mode = Mode::Max;
    } else {
        return false;
    }
    return true;
}

// Item i maps to the i-th Mode value, so this list must follow the enumeration's order.
bool ValueSelection::modeFromItem(const QString& item, Mode& mode) {
    static const char* const items[] = {"MM_mniejsze", "MM_przedzial", "MM_poza_przedzial",
                                        "MM_wieksze"};
    for (int i = 0; i < 4; ++i) {
        if (item == QLatin1String(items[i])) {
            mode = static_cast<Mode>(i);
            return true;
        }
    }
    return false;
}

// The text is trimmed and converted as Latin-1; empty text, or text containing any 'a', is
// rejected before conversion.
bool ValueSelection::parseBorder(const QString& text, double& v) {
    const QByteArray t = text.trimmed().toLatin1();
    return !t.isEmpty() && !t.contains('a') && ValueText::toNumber(t, v);
}

// Min and Max test strictly and MinMax inclusively. With min 2 and max 5, a value of 5 qualifies
// for MinMax but not for Max or OutsideMinMax, and 1.9 qualifies for Min and OutsideMinMax.
bool ValueSelection::qualifies(Mode mode, double v, const Choice& c) {
    switch (mode) {
        case Mode::Min:
            return v < c.min;
        case Mode::MinMax:
            return c.min <= v && v <= c.max;
        case Mode::OutsideMinMax:
            return v < c.min || v > c.max;
        case Mode::Max:
            return v > c.max;
    }
    return false;
}

SelectionResult ValueSelection::run(const SelectionSource& source, Mode mode,
                                    const QList<Choice>& choices, const QString& target,
                                    Progress& progress) {
    SelectionFrame frame(source, progress,
                         QStringLiteral("Selecting data from archive file. Wait ..."),
                         QStringLiteral("Selecting data from archive file is complete."));
    const qint64 length = source.recordLength;
    // Choices are tried by ascending field index, and sorting a copy leaves the caller's list
    // untouched.
    QList<Choice> ordered = choices;
    std::sort(ordered.begin(), ordered.end(),
              [](const Choice& a, const Choice& b) { return a.index < b.index; });
    // Fields found by their separators whatever the kind: a main record whose fields have
    // moved is still read field by field.
    RecordLayout layout = RecordLayout::bySeparators(length);
    return frame.run(target, [&](const char* record, SelectionOutput& out) {
        // Records shorter than 21 characters or without data are skipped, not treated as
        // corrupted.
        if (length < 21 || !RecordStatus::hasData(record[RecordLayout::kStatus])) {
            return true;
        }
        layout.begin(record);
        for (const Choice& c : ordered) {
            const char* field = nullptr;
            int size = 0;
            if (!layout.field(c.index, field, size)) {
                continue;  // the record holds no such field
            }
            if (RecordLayout::noValue(field, size)) {
                continue;
            }
            double v = 0;
            // A field that is present and not marked as empty but does not convert stops the run
            // as corrupted.
            if (!ValueText::toNumber(field, size, v)) {
                return false;
            }
            if (qualifies(mode, v, c)) {
                // One qualifying choice is enough: the record is written once and the remaining
                // choices are not checked.
                out.writeRecord(record, length);
                break;
            }
        }
        return true;
    });
}

}  // namespace k417

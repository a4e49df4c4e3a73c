#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "readings/KN_WZ.h"

namespace k417 {

// The six tables of current readings (groups A, B, C, X, Y, Z) and the reading elements,
// built from the device's caption lists and filled from its value lists.
class ReadingTables {
  public:
    static constexpr int kGroups = 6;
    static constexpr int kColumns = 15;
    static const char* letters() { return "ABCXYZ"; }
    // The table of a group letter; -1 for none.
    static int groupOf(QChar letter);
    // The label columns of the four totalisers (3, 6, 9, 12) and their labels.
    static constexpr std::array<int, 4> kTotalColumns{3, 6, 9, 12};

    struct Row {
        std::array<QString, kColumns> cells;
        int element = -1;                           // the process value shown in column 1
        std::array<int, 4> totals{-1, -1, -1, -1};  // the totaliser of each label column
    };

    std::array<QList<Row>, kGroups> rows;
    // The process values in the order of their captions, then the totalisers.
    QList<KN_WZ> elements;
    int processCount = 0;
    // Values (process values and totalisers) whose group letter has no table.
    int ungrouped = 0;
    // What the status says of them: "2 values not shown: ...".
    static QString ungroupedText(int count);

    void clear();
    // One item per caption response (the text between its first and last ";").
    void addValueCaptions(const QList<QByteArray>& items);
    void addTotaliserCaptions(const QList<QByteArray>& items);
    int rowCount() const;

    // The fields of a value response after its six leading fields.
    struct Values {
        QString ep1, ep2, ep3, ep4, ep5;
        QList<QString> elementValues;  // one per element, as sent (untrimmed)
    };
    // Puts a tick's values into the tables (column 1 and the totaliser values) and gives
    // the texts of the data page. False, and nothing changed, when either list holds fewer
    // values than there are elements of its kind.
    bool fill(const QList<QByteArray>& values, const QList<QByteArray>& totals, Values& out);

    static QString clockText(const QByteArray& field);
    static QString statusText(const QByteArray& field);
    static constexpr int kLeadingFields = 6;
};

}  // namespace k417

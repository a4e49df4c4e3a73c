#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <memory>

#include "graphs/KanWyk.h"

class QCustomPlot;

namespace k417 {

class ArchiveFile;
class TFRMwykres;

// Draws the graph of the chosen values to a PNG or PDF file with the graph window's own code
// and the user's stored settings, for reports made without a screen.
class GraphExport {
  public:
    // values: indices in the list of available values. False with error set on failure;
    // writeFailed tells a failed write (error: the system's reason) from a wrong choice.
    // The picture is drawn aside and put in place only when it was written whole.
    // The graph window of the chosen values with the user's stored settings, read and drawn
    // off screen; null with error set for a wrong choice, or (unreadable set) for a file that
    // could not be read to its last record. values gets the chosen values.
    static std::unique_ptr<TFRMwykres> open(const ArchiveFile& file, const QList<int>& values,
                                            const QString& user, const QSize& size,
                                            QList<KanWyk>& chosen, QString& error,
                                            bool* unreadable = nullptr);
    // A legend of the shown values (symbol, unit and caption beside each colour) below the
    // plot, never over its data.
    static void addLegend(QCustomPlot* chart, const QList<KanWyk>& values);
    static bool write(const ArchiveFile& file, const QList<int>& values, const QString& user,
                      int page, const QSize& size, const QString& target, QString& error,
                      bool& writeFailed, bool* unreadable = nullptr);
};

}  // namespace k417

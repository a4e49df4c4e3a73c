#pragma once

#include <QString>

class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace k417 {

class StatusBar;

// The foot of every view that runs long work: EXECUTE ("Bstart") beside the gauge ("CG1"),
// then the status bar ("SBfunkcje") at the bottom.
struct RunControls {
    QPushButton* start = nullptr;
    QProgressBar* gauge = nullptr;
    StatusBar* status = nullptr;

    static RunControls add(QWidget* parent, QVBoxLayout* layout, const QString& statusPanel0);
};

}  // namespace k417

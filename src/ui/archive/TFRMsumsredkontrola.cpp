#include "archive/TFRMsumsredkontrola.h"

#include "archive/CLSpliksumsred.h"

namespace k417 {

namespace {

CheckView::Texts texts() {
    return {QStringLiteral("FRMsumsredkontrola"),
            QStringLiteral("Number of correct records:"),
            QStringLiteral("Number of invalid records:"),
            QStringLiteral("Number of discontinuity preriods:"),
            QStringLiteral("Check data encryption correctness"),
            QStringLiteral("Check data continuity"),
            QStringLiteral("Operation status"),
            QStringLiteral("Text files (*.txt);;All files (*.*)"),
            QStringLiteral(
                "The check counts the correct and the invalid records of the hourly archive file "
                "by their record code words; the correct or the invalid records can be saved to "
                "a new file. When all records of a file come out invalid, the file has been "
                "modified by a program and is not the hourly archive file as the device saved it "
                "on the MMC/SD card."),
            QStringLiteral(
                "The continuity check counts the periods in which records are missing; a file "
                "with the first and the last record of each period can be created. A device "
                "archive that has worked in continuous mode (eldest records replaced by the "
                "newest) shows exactly one discontinuity period. Any other case, or more than "
                "one period, means the hourly archive file is invalid.")};
}

}  // namespace

TFRMsumsredkontrola::TFRMsumsredkontrola(CLSpliksumsred& file, QWidget* parent)
    : CheckView(file, texts(), parent) {}

}  // namespace k417

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "selection/SelectionResult.h"
#include "selection/SelectionSource.h"

class QTemporaryDir;

namespace k417 {

class CLSplik_dolacz;
class Progress;

// Merges a second main archive into the open one in three steps through two work files in
// a folder of this run's own inside the program folder (another combine or collection may
// run meanwhile): sort the basic file, append all or only the newer records of the attached
// file, sort the result. save() then copies it to the file the user chose.
class Combiner {
  public:
    enum class Step { Done, Corrupted, AttachedCorrupted, NothingToAdd, Failed };

    Combiner(const SelectionSource& basic, const CLSplik_dolacz& attached, bool all,
             const QString& workFolder);
    ~Combiner();

    static QString lengthMessage() {
        return QStringLiteral(
            "Files cannot be combined:\nrecords of the selected file are not "
            "as long as\nrecords of the basic file.");
    }
    static QString incompatibleMessage() {
        return QStringLiteral(
            "You are trying to combine files\nwhich are not compatible!\n"
            "Confirm or cancel this operation.");
    }
    static QString incompatibleCaption() {
        return QStringLiteral("Archive files are not compatible.");
    }
    static QString attachedCorruptedMessage() {
        return QStringLiteral("Selected archive file\ncontains corrupted data records.\n");
    }
    static QString nothingToAddText() {
        return QStringLiteral("There is not data records to add to basic archive file.");
    }

    bool sameLength() const;
    bool compatible() const;
    // The combined file may replace the basic file (read in full before it is written),
    // never the attached one.
    bool allowsTarget(const QString& target) const;
    // The file the user chose, named by the messages of a failed step (the basic file until
    // one is chosen).
    void setTarget(const QString& target) { target_ = target; }
    // Steps 1 to 3; the work files are removed again unless the result is Done.
    Step prepare(Progress& progress);
    // Copies the combined file to target (which may be the basic file: it has been read).
    bool save(const QString& target, Progress& progress, QString* error = nullptr);
    // Removes both work files.
    void cleanup();

    qint64 appended() const { return appended_; }
    // After Failed: the write-failure message (file name and the system's reason).
    const QString& error() const { return error_; }
    // Work file n of this run (empty before prepare()).
    QString workFile(int n) const;

  private:
    Step failed(const QString& reason);
    Step unreadable(const QString& file);

    SelectionSource basic_;
    const CLSplik_dolacz& attached_;
    bool all_;
    QString folder_;
    QString target_;
    std::unique_ptr<QTemporaryDir> work_;
    qint64 appended_ = 0;
    QString error_;
};

}  // namespace k417

#pragma once

#include <QString>

namespace k417 {

// The file a write goes to before it is put in place: beside its target (a rename stays on
// one file system), under a name no other run can share, with the mode the target has (or
// a new file would get), and known to TempFiles until it is put in place or removed.
struct WorkFile {
    // An open descriptor of a new work file, or -1 with error set (also when something
    // other than a regular file stands at target).
    static int create(const QString& target, QString& work, QString& error);
    static QString notRegularText() { return QStringLiteral("Not a regular file"); }
    // Renames work over target; false with error set (the work file is then removed).
    static bool putInPlace(const QString& work, const QString& target, QString& error);
    static void discard(const QString& work);
};

}  // namespace k417

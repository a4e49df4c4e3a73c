#pragma once

#include <QString>

#include "archive/FileKind.h"

class QWidget;

namespace k417 {

// The save dialog for a file of a kind: it starts where the user's last file of that kind went
// or came from (the current folder without a user), and the folder chosen is remembered; a
// settings file that cannot be written is said. Empty when cancelled.
class RememberedSave {
  public:
    static QString ask(QWidget* parent, const QString& user, FileKind kind, const QString& title,
                       const QString& filter);
};

}  // namespace k417

#pragma once

#include <QWidget>

#include "archive/ArchiveCheck.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace k417 {

class ArchiveFile;
class StatusBar;

// The check view shared by the four file kinds: runs the record check of the open file,
// shows its counts and saves the correct, invalid or discontinuity records. The kinds differ
// only in their texts.
class CheckView : public QWidget {
    Q_OBJECT
  public:
    // The text shown when the code words fail: where the user can learn the code letters.
    void setLettersHint(const QString& text);
    // Whose remembered folders the save dialogs start in (none: the current folder).
    void setUser(const QString& user) { user_ = user; }
    // "12 records saved to /full/path": the status after a save.
    static QString savedText(const QString& target, qint64 records);
    struct Texts {
        QString formName;
        QString correctLabel;
        QString invalidLabel;
        QString gapLabel;
        QString encryptionGroup;
        QString continuityGroup;
        QString statusPanel0;
        QString saveFilter;
        QString encryptionMemo;
        QString continuityMemo;
    };

    CheckView(ArchiveFile& file, const Texts& texts, QWidget* parent = nullptr);

    // EXECUTE.
    void BstartClick();
    // The three save buttons, told apart by their names.
    void B_zapisz_wynik_kontroli(QPushButton* button);

  private:
    void showPlaces();

    ArchiveFile& file_;
    Texts texts_;
    ArchiveCheck check_;
    QLabel* LOKcrc_;
    QLabel* LERcrc_;
    QLabel* NClicz_;
    QPushButton* BOKScrc_;
    QPushButton* BERScrc_;
    QPushButton* NCBzap_;
    QLabel* L5crc_;
    QLabel* LOKFcrc_;
    QLabel* L6crc_;
    QLabel* LERFcrc_;
    QLabel* NCFop_;
    QLabel* NCFpl_;
    QLabel* LERpa_;
    QLabel* Lletters_;
    QLabel* Lcomputed_;
    QLabel* Lplaces_;
    QTableWidget* SGplaces_;
    QProgressBar* CG1_;
    QString user_;
    StatusBar* SBfunkcje_;
};

}  // namespace k417

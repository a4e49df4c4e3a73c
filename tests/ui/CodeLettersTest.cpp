// The code letters in the program settings, and the check's hint when every record fails.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "UiFixture.h"
#include "archive/CLSplik.h"
#include "archive/CodeLetters.h"
#include "archive/TFRMkontrola.h"
#include "shell/IniFile.h"
#include "shell/TFcodeletters.h"

using namespace k417;
using namespace k417::test;

class CodeLettersTest : public QObject {
    Q_OBJECT

  private slots:
    void learnedAndSaved() {
        UiFixture f;
        // Three hundred records with custom letters. The same spec, cut to 2 records, is written
        // afterwards, so only the second file is short.
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 300);
        spec.letters = "QWERTYUIOPASDFGH";
        const QString device = f.write("device.txt", spec);
        spec.records = 2;
        const QString few = f.write("few.txt", spec);
        TFcodeletters dialog;
        // Before any learning, Lcurrent ends with the letters in use by default.
        QVERIFY(dialog.findChild<QLabel*>("Lcurrent")->text().endsWith("KXBMDRTFHNPLSVWZ"));
        f.prompts.answerFile(few);
        dialog.BaddClick();
        // Two records alone do not show all sixteen letters, so the result names nibbles never
        // seen, and saving stays disabled.
        QVERIFY(dialog.result().startsWith("Nibbles never seen"));
        QVERIFY(!dialog.findChild<QPushButton*>("Bsave")->isEnabled());
        f.prompts.answerFile(device);
        dialog.BaddClick();
        // The short file agrees with the long one: together they show every letter.
        QCOMPARE(dialog.result(), QString("Letters learned from 302 records: QWERTYUIOPASDFGH"));
        // Saving writes the letters under Program/CodeLetters in the configuration file; the
        // queued Ok answers the box that follows.
        f.prompts.answerMessage(Prompts::Ok);
        dialog.findChild<QPushButton*>("Bsave")->click();
        QCOMPARE(IniFile(f.home.filePath("K417-RP.cfg")).readString("Program", "CodeLetters", ""),
                 QString("QWERTYUIOPASDFGH"));
        // The next file opened is checked with them.
        CLSplik file(device, CodeLetters::load());
        // CodeLetters::load returns the saved letters, and the device file's heading reads with
        // them.
        QCOMPARE(file.ReadHeading(), 0);
        QVERIFY(
            TFcodeletters().findChild<QLabel*>("Lcurrent")->text().endsWith("QWERTYUIOPASDFGH"));
        QVERIFY(f.prompts.allAnswered());
    }

    void theCheckHintsAtTheLetters() {
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 10);
        // All ten records fail their code word, the case that shows the Lletters hint; a clean
        // file of ten records keeps it hidden.
        spec.badCrc = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        CLSplik bad(f.write("bad.txt", spec));
        QCOMPARE(bad.ReadHeading(), 0);
        TFRMkontrola view(bad);
        view.BstartClick();
        QVERIFY(!view.findChild<QLabel*>("Lletters")->isHidden());
        CLSplik good(f.write("good.txt", UiFixture::spec(FileKind::Main, 10)));
        QCOMPARE(good.ReadHeading(), 0);
        TFRMkontrola fine(good);
        fine.BstartClick();
        QVERIFY(fine.findChild<QLabel*>("Lletters")->isHidden());
    }
};

QTEST_MAIN(CodeLettersTest)
#include "CodeLettersTest.moc"

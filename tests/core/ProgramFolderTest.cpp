/*
 * Checks where the program folder is found: an option path first, made absolute when relative,
 * then the K417RP_HOME variable, then the folder of the running executable, and that a folder once
 * set is joined with a file name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "shell/ProgramFolder.h"

using namespace k417;

TEST(ProgramFolder, CommandLineThenEnvironmentThenExecutableFolder) {
    const QByteArray saved = qgetenv("K417RP_HOME");
    qputenv("K417RP_HOME", "/tmp/from-env");
    EXPECT_EQ(ProgramFolder::resolve("/tmp/from-option"), "/tmp/from-option");
    EXPECT_EQ(ProgramFolder::resolve("relative"), QDir::current().absoluteFilePath("relative"));
    EXPECT_EQ(ProgramFolder::resolve(QString()), "/tmp/from-env");
    qunsetenv("K417RP_HOME");
    // On Linux, /proc/self/exe links to the running binary.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    EXPECT_EQ(ProgramFolder::resolve(QString()), QFileInfo(exe).absolutePath());
    if (!saved.isEmpty()) {
        qputenv("K417RP_HOME", saved);
    }
    ProgramFolder::set("/tmp/home");
    EXPECT_EQ(ProgramFolder::file("K417-RP.cfg"), "/tmp/home/K417-RP.cfg");
}

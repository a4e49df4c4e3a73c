#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "FixtureGenerator.h"
#include "ScriptedPrompts.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramFolder.h"

namespace k417::test {

// A fresh program folder and scripted prompts for one test function.
struct UiFixture {
    QTemporaryDir home;
    ScriptedPrompts prompts;

    UiFixture() {
        ProgramFolder::set(home.path());
        PasswordHash::setIterations(1000);
    }

    QString write(const QString& name, const FixtureSpec& spec) const {
        const QString path = home.filePath(name);
        FixtureGenerator(spec).write(path);
        return path;
    }

    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static FixtureSpec spec(FileKind kind, qint64 records) {
        FixtureSpec s;
        s.kind = kind;
        s.records = records;
        if (kind == FileKind::Hourly) {
            s.interval = 3600;
        }
        return s;
    }

    // With K417_SHOTS set, saves a picture of the widget there for a person to look at.
    static void shot(QWidget* w, const QString& name) { shot(w->grab().toImage(), name); }
    static void shot(const QImage& picture, const QString& name) {
        const QString dir = qEnvironmentVariable("K417_SHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            picture.save(dir + "/" + name + ".png");
        }
    }
};

}  // namespace k417::test

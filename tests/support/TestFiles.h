/*
 * Gives each test a temporary folder of its own, which QTemporaryDir removes when the object is
 * destroyed. path() names files inside that folder. The write() overloads fill those files from
 * raw bytes or from a FixtureGenerator spec and return the path. read() returns the whole contents
 * of any file.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "FixtureGenerator.h"

namespace k417::test {

// A fresh folder per test, and files written into it from a fixture spec or raw bytes.
class TestFiles {
  public:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path(name);
    }

    // The spec is turned into bytes by FixtureGenerator and then written like raw bytes.
    QString write(const QString& name, const FixtureSpec& spec) const {
        return write(name, FixtureGenerator(spec).bytes());
    }

    static QByteArray read(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Hourly specs get an interval of 3600 seconds. Other kinds keep FixtureSpec's default
    // interval.
    static FixtureSpec spec(FileKind kind, qint64 records = 10) {
        FixtureSpec s;
        s.kind = kind;
        s.records = records;
        if (kind == FileKind::Hourly) {
            s.interval = 3600;
        }
        return s;
    }

  private:
    QTemporaryDir dir_;
};

}  // namespace k417::test

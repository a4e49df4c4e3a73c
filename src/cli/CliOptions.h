#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace k417 {

// The arguments of one command, parsed one way for every command group: flags, options
// with a value (repeatable, kept in order), and positional arguments; and the two output
// streams every command writes to.
class CliOptions {
  public:
    // flags take no value; valued take one. Anything else starting with "-" is refused.
    bool parse(const QStringList& args, const QStringList& flags, const QStringList& valued);
    const QString& problem() const { return problem_; }

    QString value(const QString& name) const;
    QStringList values(const QString& name) const;
    bool has(const QString& name) const;

    QStringList positional;
    QList<QPair<QString, QString>> options;  // valued options, in command-line order
    QStringList flags;

    static void out(const QString& text);
    // A line on stderr.
    static void err(const QString& text);

  private:
    QString problem_;
};

}  // namespace k417

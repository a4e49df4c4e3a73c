/*
 * Splits one command's arguments in a single left-to-right pass into flags, valued options and
 * positional words, and stops at the first problem, whose text problem() then gives. The lookups
 * read only the parsed lists. out writes text to stdout exactly as given, while err adds a line
 * end and writes to stderr.
 */
#include "CliOptions.h"

#include <cstdio>

namespace k417 {

bool CliOptions::parse(const QStringList& args, const QStringList& flagNames,
                       const QStringList& valued) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (flagNames.contains(a)) {
            flags << a;
        } else if (valued.contains(a)) {
            // A valued option given as the last argument, such as "--into" alone, has no value to
            // take.
            if (i + 1 >= args.size()) {
                problem_ = QStringLiteral("missing value for ") + a;
                return false;
            }
            options.append({a, args[++i]});
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            problem_ = QStringLiteral("unknown option ") + a;
            return false;
        } else {
            positional << a;
        }
    }
    return true;
}

QString CliOptions::value(const QString& name) const {
    for (const auto& o : options) {
        if (o.first == name) {
            return o.second;
        }
    }
    return QString();
}

QStringList CliOptions::values(const QString& name) const {
    QStringList out;
    for (const auto& o : options) {
        if (o.first == name) {
            out << o.second;
        }
    }
    return out;
}

bool CliOptions::has(const QString& name) const {
    return flags.contains(name) || !value(name).isNull();
}

void CliOptions::out(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

void CliOptions::err(const QString& text) {
    std::fputs((text + QStringLiteral("\n")).toLocal8Bit().constData(), stderr);
}

}  // namespace k417

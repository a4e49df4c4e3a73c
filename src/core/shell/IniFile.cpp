/*
 * Keeps an INI file as a list of lines, each a section header, a key line or other text, with its
 * raw bytes, so save() writes untouched lines back byte for byte. Names are compared after
 * Windows-1250 decoding, without letter case. Reads and writes use the first matching section and
 * the first matching key inside it. Every change stays in memory until save() writes the whole
 * list in one step.
 */
#include "shell/IniFile.h"

#include <QFile>
#include "shell/SaveFile.h"

#include "shell/Cp1250.h"

namespace k417 {

namespace {

// Names of different byte length are taken as different without decoding either one.
bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() &&
           Cp1250::decode(a).compare(Cp1250::decode(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile::IniFile(const QString& path) : path_(path) {
    load();
}

bool IniFile::load() {
    lines_.clear();
    loadError_.clear();
    QFile file(path_);
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        loadError_ = file.errorString();
        return false;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        loadError_ = file.errorString();
        return false;
    }
    // A file ending in a line end splits into an empty last piece, dropped so save() adds no blank
    // line: "a=1\n" gives "a=1" and "", and only "a=1" is kept.
    QList<QByteArray> raw = all.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty()) {
        raw.removeLast();
    }
    for (QByteArray& text : raw) {
        if (text.endsWith('\r')) {
            text.chop(1);
        }
        const QByteArray t = text.trimmed();
        // A header needs a "]" after its "["; for "[Main] x" the name is "Main", and the text
        // after the bracket lives only in raw.
        if (t.startsWith('[') && t.indexOf(']') > 0) {
            lines_.append({Line::Section, text, t.mid(1, t.indexOf(']') - 1).trimmed(), {}});
        } else if (!t.startsWith(';') && t.indexOf('=') > 0) {
            const int eq = static_cast<int>(t.indexOf('='));
            lines_.append({Line::Key, text, t.left(eq).trimmed(), t.mid(eq + 1).trimmed()});
        } else {
            lines_.append({Line::Other, text, {}, {}});
        }
    }
    return true;
}

bool IniFile::save(QString* why) const {
    // What could not be read would be lost by writing what was understood of it.
    if (!loaded()) {
        if (why) {
            *why = QStringLiteral("The file could not be read: ") + loadError_;
        }
        return false;
    }
    QByteArray out;
    for (const Line& l : lines_) {
        switch (l.kind) {
            case Line::Section:
                // A line read from the file goes out as it was; a line added or changed by
                // writeString() has an empty raw and is rebuilt from name and value.
                out += l.raw.isEmpty() ? "[" + l.name + "]" : l.raw;
                break;
            case Line::Key:
                out += l.raw.isEmpty() ? l.name + "=" + l.value : l.raw;
                break;
            case Line::Other:
                out += l.raw;
                break;
        }
        // Every line, the last included, ends in CR LF, whatever line ends the file had when read.
        out += "\r\n";
    }
    SaveFile file(path_);
    if (file.open() && file.write(out) == out.size() && file.commit()) {
        return true;
    }
    if (why) {
        *why = file.errorString();
    }
    return false;
}

bool IniFile::writable(const QByteArray& key, const QByteArray& value) {
    // Such a key or value would turn into another line, section or key in the file.
    return !key.trimmed().isEmpty() && !key.contains('\r') && !key.contains('\n') &&
           !key.contains('=') && !key.trimmed().startsWith('[') && !key.trimmed().startsWith(';') &&
           !value.contains('\r') && !value.contains('\n');
}

int IniFile::findSection(const QByteArray& name) const {
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section && sameName(lines_[i].name, name)) {
            return i;
        }
    }
    return -1;
}

int IniFile::sectionEnd(int header) const {
    int i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section) {
        ++i;
    }
    return i;
}

int IniFile::findKey(int header, const QByteArray& key) const {
    if (header < 0) {
        return -1;
    }
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Line::Key && sameName(lines_[i].name, key)) {
            return i;
        }
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const int at = findKey(findSection(Cp1250::encode(section)), Cp1250::encode(key));
    return at < 0 ? def : Cp1250::decode(lines_[at].value);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    bool ok = false;
    // A missing key or a value that is not an integer gives def; readBool() treats any nonzero
    // integer as true.
    const int v = readString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QByteArray s = Cp1250::encode(section);
    const QByteArray k = Cp1250::encode(key);
    const QByteArray v = Cp1250::encode(value);
    // A section name holding "]" or a line end would read back as another name or as more lines.
    if (!writable(k, v) || s.contains('\r') || s.contains('\n') || s.contains(']')) {
        return false;
    }
    int header = findSection(s);
    // A new section goes at the end of the file, with the key as its only line.
    if (header < 0) {
        lines_.append({Line::Section, {}, s, {}});
        lines_.append({Line::Key, {}, k, v});
        return true;
    }
    const int at = findKey(header, k);
    if (at >= 0) {
        lines_[at].value = v;
        // With raw cleared, save() writes "name=value" anew, so the old line's spacing around "="
        // is not kept.
        lines_[at].raw.clear();
        return true;
    }
    // After the section's last key, before the blank lines that close it.
    int insert = sectionEnd(header);
    // Example: header at 0, keys at 1 and 2, blank lines at 3 and 4, next header at 5;
    // sectionEnd() gives 5, this loop steps back to 3 and the key goes in at 3. Stopping at header
    // + 1 puts the key right after the header of a section with no keys.
    while (insert > header + 1 && lines_[insert - 1].kind == Line::Other &&
           lines_[insert - 1].raw.trimmed().isEmpty()) {
        --insert;
    }
    lines_.insert(insert, {Line::Key, {}, k, v});
    return true;
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(Cp1250::encode(section)) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findKey(findSection(Cp1250::encode(section)), Cp1250::encode(key)) >= 0;
}

QStringList IniFile::readSections() const {
    QStringList out;
    for (const Line& l : lines_) {
        if (l.kind == Line::Section) {
            out.append(Cp1250::decode(l.name));
        }
    }
    return out;
}

QStringList IniFile::readSection(const QString& section) const {
    QStringList out;
    const int header = findSection(Cp1250::encode(section));
    if (header < 0) {
        return out;
    }
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Line::Key) {
            out.append(Cp1250::decode(lines_[i].name));
        }
    }
    return out;
}

void IniFile::eraseSection(const QString& section) {
    const QByteArray s = Cp1250::encode(section);
    // Sections repeated under the same name are all removed, one per pass; the search restarts
    // after each erase because the indices shift.
    for (int header = findSection(s); header >= 0; header = findSection(s)) {
        lines_.erase(lines_.begin() + header, lines_.begin() + sectionEnd(header));
    }
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    const int at = findKey(findSection(Cp1250::encode(section)), Cp1250::encode(key));
    if (at >= 0) {
        lines_.removeAt(at);
    }
}

}  // namespace k417

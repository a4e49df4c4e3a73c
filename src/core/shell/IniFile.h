#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace k417 {

// An INI file with Windows semantics: section and key names compared without letter case,
// values kept raw (";", "," and "@" inside a value are data), sections and keys in file
// order, lines it does not understand kept as they were. Reads CR LF and LF files, writes
// CR LF. Texts are Windows-1250 in the file.
class IniFile {
  public:
    explicit IniFile(const QString& path);

    // Reads the file again; a missing file is an empty one. A file that exists but cannot be
    // read makes the object refuse to save, so its contents are never replaced.
    bool load();
    bool loaded() const { return loadError_.isEmpty(); }
    const QString& loadError() const { return loadError_; }
    // Writes the file in one step (written aside, renamed into place); why gets the reason
    // of a failure.
    [[nodiscard]] bool save(QString* why = nullptr) const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    // False, and nothing written, for a key or value that would break the file's lines: CR,
    // LF, "=" in a key, or a key beginning with "[" or ";".
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSections() const;
    QStringList readSection(const QString& section) const;  // key names in file order
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    const QString& path() const { return path_; }

  private:
    struct Line {
        enum Kind { Section, Key, Other } kind;
        QByteArray raw;    // the line as read, without its line end (Other lines)
        QByteArray name;   // section or key name, trimmed
        QByteArray value;  // key value, trimmed
    };

    // Index of the section's header line, or -1.
    int findSection(const QByteArray& name) const;
    // Index just past the section's last line.
    int sectionEnd(int header) const;
    int findKey(int header, const QByteArray& key) const;

    static bool writable(const QByteArray& key, const QByteArray& value);

    QString path_;
    QString loadError_;
    QList<Line> lines_;
};

}  // namespace k417

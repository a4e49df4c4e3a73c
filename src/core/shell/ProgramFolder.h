#pragma once

#include <QString>

namespace k417 {

// The folder that holds the configuration, users and exchange files: the one given on
// the command line, else $K417RP_HOME, else the executable's folder.
class ProgramFolder {
  public:
    static QString resolve(const QString& fromCommandLine);
    static void set(const QString& folder);
    static QString path();
    // A file of the program folder.
    static QString file(const QString& name);
    // K417-RP.cfg: the transmission, graph and program settings.
    static QString configFile() { return file(QStringLiteral("K417-RP.cfg")); }

  private:
    static QString& current();
};

}  // namespace k417

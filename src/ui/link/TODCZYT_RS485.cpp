/*
 * Shows one chosen device, identified by the section "user address", with one function panel at a
 * time in a layout without margins. open closes the shown panel, builds the next one through
 * createPanel, and disables that function's menu action. closePanel enables the action again.
 * start opens the transmission settings instead of the requested function while the configuration
 * file lacks the USTodcz value for this section.
 */
#include "link/TODCZYT_RS485.h"

#include "link/DevicePanel.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

#include "link/DevicePanel.h"
#include "link/TRS485arch.h"
#include "link/TRS485archstat.h"
#include "link/TRS485archster.h"
#include "link/TRS485param.h"
#include "link/TRS485plik.h"
#include "link/TRS485rejcznaut.h"
#include "link/TRS485rejzdrz.h"
#include "readings/TRS485biez.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

TODCZYT_RS485::TODCZYT_RS485(const QString& user, const QString& address,
                             QMap<QString, QAction*> items, QWidget* parent, OpenFileHost* host)
    : QWidget(parent), user_(user), host_(host), address_(address), items_(std::move(items)) {
    setObjectName(QStringLiteral("RS485"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
}

TODCZYT_RS485::~TODCZYT_RS485() {
    closePanel();
}

QString TODCZYT_RS485::functionName(const QString& code) {
    static const QMap<QString, QString> names = {
        {"biez", "Read current values"},     {"arch", "Read archive"},
        {"plik", "Read other files"},        {"ster", "Archive control"},
        {"stat", "Archive and card status"}, {"zdrz", "Events log"},
        {"czat", "Autorization log"},        {"param", "Transmission settings"}};
    // A code missing from the map gives an empty name.
    return names.value(code);
}

// The one place that builds the function panels.
QWidget* TODCZYT_RS485::createPanel(const QString& code) {
    if (code == QLatin1String("param")) {
        return new TRS485param(section(), this);
    }
    if (code == QLatin1String("stat")) {
        return new TRS485archstat(section(), host_, this);
    }
    if (code == QLatin1String("biez")) {
        return new TRS485biez(section(), user_, host_, this);
    }
    if (code == QLatin1String("ster")) {
        return new TRS485archster(section(), host_, this);
    }
    if (code == QLatin1String("arch")) {
        return new TRS485arch(section(), host_, this);
    }
    if (code == QLatin1String("plik")) {
        return new TRS485plik(section(), host_, this);
    }
    if (code == QLatin1String("zdrz")) {
        return new TRS485rejzdrz(section(), host_, this);
    }
    if (code == QLatin1String("czat")) {
        return new TRS485rejcznaut(section(), host_, this);
    }
    // Any other code gets a placeholder panel titled with its function name, which is empty for
    // unknown codes.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("TRS485") + code);
    auto* l = new QVBoxLayout(panel);
    l->addWidget(Form::label(panel, functionName(code), QStringLiteral("Lfunction"), true));
    l->addStretch(1);
    return panel;
}

void TODCZYT_RS485::closePanel() {
    if (panel_) {
        if (auto* device = qobject_cast<DevicePanel*>(panel_)) {
            device->closeAfterRun();  // a read that waits ends first
        } else {
            delete panel_;
        }
        // panel_ is dropped in both branches, so a device panel that is still finishing its read
        // can no longer be reached from here.
        panel_ = nullptr;
        // value() gives null for a code with no menu action, such as an empty code_.
        if (QAction* item = items_.value(code_)) {
            item->setEnabled(true);
        }
        code_.clear();
    }
}

void TODCZYT_RS485::start(const QString& code) {
    const IniFile ini(ProgramFolder::configFile());
    // The presence of USTodcz in the section marks it as configured.
    open(ini.valueExists(section(), QStringLiteral("USTodcz")) ? code : QStringLiteral("param"));
}

void TODCZYT_RS485::open(const QString& code) {
    closePanel();
    panel_ = createPanel(code);
    // code_ must be set before the lookup below, and closePanel later uses it to enable the same
    // action again.
    code_ = code;
    layout_->addWidget(panel_);
    panel_->show();
    if (QAction* item = items_.value(code_)) {
        item->setEnabled(false);
    }
}

}  // namespace k417

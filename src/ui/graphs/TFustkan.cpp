/*
 * Shows a modal dialog with one TFRMust1kan row for each entry of the caller's value list, inside
 * a scroll area, with OK and Cancel below. The rows are looked up again by the object name
 * "FRMust1kan" plus their index. OK uses them to copy each row's shown flag and colour back into
 * the list the caller passed by reference, then writes every value to the given section of the
 * configuration file and saves it. Cancel changes neither the list nor the file.
 */
#include "graphs/TFustkan.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "graphs/TFRMust1kan.h"
#include "graphs/ValueSettings.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"

namespace k417 {

TFustkan::TFustkan(QList<KanWyk>& values, const QString& section, QWidget* parent)
    : QDialog(parent), values_(values), section_(section) {
    setObjectName(QStringLiteral("Fustkan"));
    setWindowTitle(QStringLiteral("Settings of values on graph"));
    // With only the title hint there is no close button, so the dialog ends only through OK or
    // Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(Form::label(this, QStringLiteral("show / hide"), QString(), true));
    header->addSpacing(10);
    header->addWidget(Form::label(this, QStringLiteral("line colour"), QString(), true));
    header->addSpacing(10);
    header->addWidget(Form::label(this, QStringLiteral("values caption"), QString(), true), 1);
    layout->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SCRLBkanaly"));
    scroll->setWidgetResizable(true);
    auto* box = new QWidget(scroll);
    auto* rows = new QVBoxLayout(box);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < values.size(); ++i) {
        rows->addWidget(new TFRMust1kan(values[i], i, box));
    }
    rows->addStretch(1);
    scroll->setWidget(box);
    // The minimum height is 22 px per value plus 10, capped at 400. For example, 5 values give 120
    // and 20 values would give 450, so they get 400.
    scroll->setMinimumSize(560, qMin(22 * int(values.size()) + 10, 400));
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Form::button(this, QStringLiteral("OK"), QStringLiteral("Bustaw"));
    QPushButton* cancel = Form::button(this, QStringLiteral("Cancel"), QStringLiteral("Bcancel"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Each button passes its own object name, and BustawClick tells OK from Cancel by that name.
    connect(ok, &QPushButton::clicked, this, [this] { BustawClick(QStringLiteral("Bustaw")); });
    connect(cancel, &QPushButton::clicked, this,
            [this] { BustawClick(QStringLiteral("Bcancel")); });
}

TFRMust1kan* TFustkan::row(int i) const {
    return findChild<TFRMust1kan*>(QStringLiteral("FRMust1kan%1").arg(i));
}

void TFustkan::BustawClick(const QString& sender) {
    const bool ok = sender == QLatin1String("Bustaw");
    if (ok) {
        IniFile ini(ProgramFolder::configFile());
        // Row i was built from values_[i], so the list must keep its size while the dialog is
        // open.
        for (int i = 0; i < values_.size(); ++i) {
            values_[i].onoff = row(i)->shown();
            values_[i].kolor = row(i)->colour();
            ValueSettings::store(ini, section_, values_[i]);
        }
        QString why;
        // The file is saved once after all values are stored. A failed save is only reported:
        // values_ keeps the new settings and the dialog still closes as accepted.
        if (!ini.save(&why)) {
            Prompts::instance().writeFailed(this, ini.path(), why,
                                            QStringLiteral("FILE ERROR !!!"));
        }
    }
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace k417

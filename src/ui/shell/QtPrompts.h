/*
 * Declares the Prompts implementation the desktop program installs: each override opens a modal Qt
 * dialog and returns the answer in the form the Prompts interface describes, so code that asks
 * through Prompts::instance() gets real dialogs.
 */
#pragma once

#include "shell/Prompts.h"

namespace k417 {

// The program's prompts: Qt's message boxes and file dialogs.
class QtPrompts : public Prompts {
  public:
    int message(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                int buttons, int defaultButton) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter, const QString& defaultSuffix) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter, const QString& defaultSuffix,
                         bool confirmOverwrite) override;
    QColor colour(QWidget* parent, const QColor& initial) override;
    QString input(QWidget* parent, const QString& caption, const QString& prompt,
                  const QString& initial, bool* ok) override;
};

}  // namespace k417

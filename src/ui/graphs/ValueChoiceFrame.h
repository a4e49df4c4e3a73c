#pragma once

#include <QMenuBar>
#include <QPointer>

#include <QStringList>
#include <QWidget>

#include "graphs/KanWyk.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QStackedLayout;

namespace k417 {

class ListaKanWyk;
class OpenFileHost;
class StatusBar;
class TFRMwykres;
class TTABdane;

// The selection frame of the graph, shared by the main archive (TFRMnawykres) and the
// hourly archive (TFRMnawykresSS): available and chosen values, their settings, and the
// graph window over it with its own menu.
class ValueChoiceFrame : public QWidget {
    Q_OBJECT
  public:
    struct Texts {
        QString formName;
        QString title;
        QString availableLabel;
        QString availableNote;
        QString chosenLabel;
        QString graphNote;
        QString addHint;
        QString graphButton;
        QString menuName;
    };

    ~ValueChoiceFrame() override;

    void Bkan_wybraneClick();
    void Bkan_usunClick();
    void BustkanClick();
    void BstartClick();
    void WKRpowrfiltrClick();
    void WKRlinieClick();
    void WKRwykresClick();
    void Raport1Click();
    void Tabeladanych1Click();
    TTABdane* dataTable() const { return table_; }

    TFRMwykres* graph() const { return graph_; }
    QMenuBar* menu() const { return menu_; }
    QString section() const { return section_; }

  protected:
    ValueChoiceFrame(OpenFileHost& host, ListaKanWyk& list, const Texts& texts,
                     const QStringList& available, const QString& deviceAddress, QWidget* parent);
    // A new chosen value for available item i.
    virtual KanWyk makeValue(int i, const QString& text) const = 0;

    OpenFileHost& host_;
    ListaKanWyk& list_;

  private:
    void buildMenu(const QString& name);
    void updateCount();
    void closeGraph();
    void closeTable();
    void printTable();

    QString section_;
    QListWidget* L_kan_dost_;
    QListWidget* L_kan_wybran_;
    QLabel* Lkanwyb_;
    QProgressBar* CG1_;
    StatusBar* SBfunkcje_;
    QStackedLayout* pages_;
    TFRMwykres* graph_ = nullptr;
    TTABdane* table_ = nullptr;
    // Shown in the main window, which takes it; deleted with this view if still there.
    QPointer<QMenuBar> menu_;
};

}  // namespace k417

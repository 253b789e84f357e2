#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace host {

class MainWindow;

// The scripted tour of the run command on a machine without a display: it
// works the program as a user would (menus, the plug-ins' windows and
// dialogs), saves a screenshot of each step and the files it exports to its
// folder, and returns 0 when every step worked.
class Tour
{
public:
    Tour(MainWindow& window, const QString& outDir);

    int Run();

private:
    struct Step
    {
        const char* title;
        std::function<void()> run;
    };

    // Saves a widget's picture as <outDir>/<NN>-<name>.png.
    void Screenshot(QWidget* widget, const QString& name);
    // The visible top-level window with that object name; throws when none.
    QWidget* TopLevel(const QString& objectName) const;
    QAbstractButton* ExportButton() const;
    // A button or check box of the order list, by its object name.
    QAbstractButton* ListButton(const QString& name) const;
    // Previews the certificate window's layout of that export and writes its pages to <outDir>/<name>.txt,
    // .png, .pdf.
    void Certificate(const QString& exportName, const QString& name);
    // Runs action; each modal window it opens, in turn, goes to the next of
    // answers, which must close it so that the action can go on.
    void WithModals(
        const std::function<void()>& action, const std::vector<std::function<void(QWidget*)>>& answers);
    // The answers of a user: a file name typed into a save dialog, a button
    // pressed in a message box, a window closed; each after a screenshot.
    std::function<void(QWidget*)> SaveAs(const QString& file);
    std::function<void(QWidget*)> Acknowledge(const QString& screenshot);
    // Takes the shot of the order detail and leaves it with "Sair",
    // answering "No" to a question about unsaved changes.
    std::function<void(QWidget*)> LeaveOrder(const QString& screenshot);
    // Searches the order by its number (the list opens a single hit at once)
    // and answers its windows in turn; by default it only leaves the detail.
    void OpenOrder(const QString& number, const QString& screenshot,
        std::vector<std::function<void(QWidget*)>> answers = {});
    // Clicks a button of a modal window once its handler has returned.
    static void ClickLater(QWidget* modal, const char* button);
    // A shown part of a window, by name, for a shot of that part alone.
    static QWidget* Part(QWidget* window, const char* name);
    // Types an order number into the list's search word and presses Enter.
    static void TypeOrderNumber(QLineEdit* word, const QString& number);
    // The order list's "Gerar Romaneio": every candidate of this month onto a
    // new load list, shown, then emptied again as the window closes.
    void LoadList();
    // Saves the head office's sales parameters, answers Yes to the shared
    // order-cancellation job's question (screenshot) and writes the job queue
    // to <outDir>/dba-jobs.txt.
    void SharedJobSave();
    // Prints the list's current order on the dot-matrix model and writes the
    // job to <outDir>/pedido-matricial.txt, .png, .pdf.
    void PrintedOrder();
    // The cancel and move dialogs of a closed order, left without a change.
    void CancelAndMove(const QString& number);
    // Opens the order, releases the price of its first item in the price-release
    // editor (screenshot) and leaves both windows without saving.
    void PriceRelease(const QString& number, const QString& screenshot);
    // The item window of an open order on its expedition-criterion tab.
    void ItemCriteria(const QString& number, const QString& screenshot);
    // The distributed demo order on its "Distribuição Rede" tab (screenshot),
    // closed, then opened again and reopened (screenshots), left without saving.
    void NetworkDistribution();
    // Opens the order (its credit panel in the screenshot), then the list of
    // its client's cuts (screenshot), and leaves both without changing anything.
    void Cuts(const QString& number);

    MainWindow& window_;
    QString outDir_;
    QStringList written_;
    int shot_ = 0;
};

} // namespace host
